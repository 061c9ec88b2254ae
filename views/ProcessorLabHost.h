#pragma once

#include "views/SongLabHost.h"

class TolvaneChordsProcessor;

// The Song Lab panel's host calls, bound to the processor: its generator and Song Lab
// state (under the state lock where the processor keeps them there), its parameters and
// its audition words. Message thread only.
class ProcessorLabHost final : public SongLabHost
{
public:
    explicit ProcessorLabHost (TolvaneChordsProcessor& p) : processor (p) {}

    bool makePart (int group, bool minor, int length, const tolvane::GenChord* const* locks, int number,
                   tolvane::GenProg& out) override;
    int typicalLen (int group, bool minor) override;
    std::mt19937& rng() override;
    std::vector<tolvane::LabSong>& history() override;
    int32_t& historyPos() override;
    int32_t madeCount() const override;
    void setMadeCount (int32_t count) override;
    int savedCount() const override;
    bool useLab (const tolvane::LabSong& song) override;
    bool saveLab (tolvane::LabSong song, const juce::String& name) override;
    SongFacts songFacts (int number) const override;
    bool verseOnDominant() const override;
    float value (Value which) const override;
    Audition audition() override;

private:
    TolvaneChordsProcessor& processor;
};
