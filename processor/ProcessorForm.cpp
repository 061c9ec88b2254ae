#include "processor/PluginProcessor.h"
#include "processor/ParameterIds.h"

#include "engine/form/FormText.h"
#include "engine/form/SectionStep.h"
#include "engine/harmony/PaletteChoice.h"
#include "engine/library/StyleGroups.h"
#include "engine/library/VerseSong.h"

#include <algorithm>

namespace
{
const juce::Identifier formProperty { "form" };

int plain (const std::atomic<float>* value) noexcept
{
    return value != nullptr ? (int) value->load() : 0;
}
} // namespace

void TolvaneChordsProcessor::setForm (const juce::String& text)
{
    // The step arrays, their count and version and the kept text change together.
    const juce::ScopedLock held (stateLock);
    const auto* utf8 = text.toRawUTF8();
    const auto steps = tolvane::decodeForm ({ utf8, text.getNumBytesAsUTF8() });
    tolvane::storeForm (*this, steps);
    // The tree tells its listeners only when the kept text changes. No form where
    // there was none adds no property, so a restored state saves back as it came.
    const juce::String kept (tolvane::writeForm (steps).text);
    if (kept.isNotEmpty() || apvts.state.hasProperty (formProperty))
        apvts.state.setProperty (formProperty, kept, nullptr);
}

juce::String TolvaneChordsProcessor::getForm() const
{
    const juce::ScopedLock held (stateLock);
    return apvts.state.getProperty (formProperty).toString();
}

const tolvane::Progression* TolvaneChordsProcessor::songRecord (int n) const noexcept
{
    return tolvane::songRecord (n, madeView);
}

int TolvaneChordsProcessor::chorusIndex() const noexcept
{
    const int chorus = plain (apvts.getRawParameterValue (tolvane::pid::chorusSong));
    const juce::ScopedLock held (stateLock);
    return tolvane::chorusIndex (chorus, plain (progressionParam), std::clamp (plain (styleParam), 0, 9), madeView);
}

bool TolvaneChordsProcessor::verseOnDominant() const noexcept
{
    const juce::ScopedLock held (stateLock);
    return tolvane::verseOnDominant (std::clamp (plain (progressionParam), 0, tolvane::kLastSongNumber), madeView);
}

void TolvaneChordsProcessor::stepSection (juce::juce_wchar letter)
{
    namespace p = tolvane::pid;
    const auto upper = juce::CharacterFunctions::toUpperCase (letter);
    if (upper == 'P' || upper == 'C')
    {
        const char* id = upper == 'P' ? p::preVariant : p::bridgeVariant;
        setPlainParameter (id, (float) ((plain (apvts.getRawParameterValue (id)) + 1) & 3));
        return;
    }

    // The made records are read under the state lock; the parameters are set after
    // it, as the host hears of them.
    const int verse = std::clamp (plain (progressionParam), 0, tolvane::kLastSongNumber);
    if (upper == 'A')
    {
        int next = 0, pinChorus = -1;
        {
            const juce::ScopedLock held (stateLock);
            int group = tolvane::groupForSound (std::clamp (plain (styleParam), 0, 9));
            bool minor = plain (modeParam) > 0;
            if (const auto* r = songRecord (verse))
            {
                group = r->group;
                minor = r->minor;
            }
            next = tolvane::nextVerseSong (verse, group, minor);
            // The chorus in force stays when the verse moves.
            if (plain (apvts.getRawParameterValue (p::chorusSong)) == 0)
                pinChorus = chorusIndex();
        }
        if (next <= 0)
            return;
        if (pinChorus >= 0)
            setPlainParameter (pinChorus);
        setPlainParameter (p::progression, (float) next);
    }
    else if (upper == 'B')
    {
        int next = 0;
        {
            const juce::ScopedLock held (stateLock);
            const int chorus = std::clamp (chorusIndex(), 0, tolvane::kLastSongNumber);
            const auto* r = songRecord (chorus);
            if (r == nullptr)
                return;
            const int avoid = verse >= 1 ? tolvane::firstPlayedRoot (songRecord (verse)) : -1;
            next = tolvane::nextChorusSong (chorus, verse, r->group, r->minor, avoid);
        }
        if (next > 0)
            setPlainParameter (next);
    }
}
