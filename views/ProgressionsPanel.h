#pragma once

#include "views/LibraryLink.h"
#include "views/SongLabHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TolvaneChordsProcessor;

// The SONG LAB tab: new verses and choruses in a style and colour from the generator,
// single parts renewed around locked chords, chords auditioned by holding a chip, the
// songs made since loading walked back and forth, the current song put on the keys and
// saved as a "+ song". The history lives in the processor (it outlives the window); the
// locks, hover and press live here. Message thread only; the audition reaches the audio
// thread through the host's atomics alone.
class ProgressionsPanel : public juce::Component,
                          public juce::SettableTooltipClient
{
public:
    // One chord chip of a part row. root and bass are semitones above the song's key.
    struct Chip
    {
        int root = 0;
        int quality = 0;
        int bass = -1;
        juce::String label;
    };

    // Works on the processor through its own binding of the host calls.
    explicit ProgressionsPanel (TolvaneChordsProcessor& processor);
    // Works on any host (tests: a seeded generator and a stand-in processor).
    explicit ProgressionsPanel (SongLabHost& host);
    ~ProgressionsPanel() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void (const juce::String& suggested, std::function<void (juce::String)> answer)> askName;
    std::function<void()> onOpenLibrary;
    LibraryLink libraryLink;

private:
    std::unique_ptr<SongLabHost> ownHost; // the processor's binding, when built from one

public:
    SongLabHost& processor;

    juce::Label styleLabel, colourLabel;
    juce::ComboBox styleBox, colourBox;
    juce::TextButton newSongButton, prevButton, nextButton, useButton, saveButton;
    std::array<juce::TextButton, 4> partButtons;
    bool verseLocks[8] {};
    bool chorusLocks[8] {};
    juce::String status;
    int hoverChip = -1, hoverPart = -1;
    int pressedChip = -1, pressedPart = -1;
    bool stylePicked = false;

    // The one-shot delay the retries of use wait on (juce::Timer::callAfterDelay; tests
    // put a queue of their own here).
    std::function<void (int ms, std::function<void()>)> callAfter;

    // Makes a song (15) or renews the parts of the mask (1 verse, 2 pre-chorus, 4 chorus, 8 bridge).
    void make (unsigned parts);
    void updateButtons();
    std::vector<Chip> chipsOf (const tolvane::LabSong& song, int part) const;
    void step (int delta);
    void use (int attempt);
    void save();

    // The current song, or null.
    const tolvane::LabSong* currentSong() const;
    tolvane::LabSong* currentSong();

    // The chip's name over the song's tonic: key and mode are the parameters, sound the
    // Sound (0..9). At most 23 bytes plus the slash bass.
    static juce::String chordName (const Chip& chip, int key, bool modeMinor, bool songMinor, int sound);
    juce::String chordName (const Chip& chip) const;
    // The song's tonic under the key and mode in force (its relative key when the modes differ).
    static int tonicFor (int key, bool modeMinor, bool songMinor) noexcept;

    // Chip geometry shared by painting and the hit tests; never a negative width.
    static float chipWidth (float panelWidth) noexcept;
    static float chipX (float panelWidth, int j) noexcept;
    static float rowY (int r) noexcept;

    // The style group's name for the save message (index clamped to 0..16).
    static const char* genGroupName (int group) noexcept;
    // True when a library song of the group opens on a dominant chord of the tonic.
    static bool groupHasDominant (int group) noexcept;

    // The retry limit of use: the first call and 20 more.
    static constexpr int kLastUseAttempt = 20;

    // A chord sounds through the host's audition words until endAudition (a chip's
    // press calls it with the chord over the song's tonic).
    void startAudition (int root, int quality, int bass);
    void endAudition();
    bool auditioning() const noexcept { return auditionOn; }

private:
    bool auditionOn = false;
    void audition (int part, int chip);
    void release();
    void clearLocks();
    bool hasStatusLink() const { return libraryLink.isVisible(); }
    juce::Rectangle<float> statusArea() const;
    void paintRow (juce::Graphics& g, const tolvane::LabSong* song, int r) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgressionsPanel)
};
