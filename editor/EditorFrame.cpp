#include "editor/PluginEditor.h"
#include "engine/harmony/ChordTables.h"
#include "music/MelodyGuide.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "shell/Colours.h"

// The per-frame update: the keyboards with their strike flashes, the chord name, the
// roman box, the melody guide and, in Thru, the journey. It reads only published
// words (each counter with acquire before the values it announces) and parameters.
namespace
{
constexpr uint32_t strikeFlashMs = 90;
constexpr uint32_t thruRepeatMs = 151; // the same Thru chord again sooner is not a new point

juce::Colour partColour (int part)
{
    static const juce::Colour parts[] = { juce::Colour (0xff4aa3df), juce::Colour (0xff53c7bd),
                                          juce::Colour (0xff7d8cff), juce::Colour (0xffe07aa8) };
    return part >= 0 && part < 4 ? parts[part] : colours::text;
}

int pitchClass (int n) noexcept { return ((n % 12) + 12) % 12; }

juce::String chordNameOf (int root, int quality, int sound, int key, bool minor, bool rootless = false)
{
    char name[24] {};
    tolvane::soundingChordLabel (root, quality, sound, rootless, name, (int) sizeof name, key, minor);
    return juce::String::fromUTF8 (name);
}
} // namespace

void TolvaneChordsEditor::onFrame() { fastUpdate(); }

void TolvaneChordsEditor::fastUpdate()
{
    auto& p = chordsProcessor;
    const bool thru = rawParam (tolvane::pid::bypass) > 0.5f;

    // 1. Entering or leaving Thru starts the journey afresh (not on the first frame).
    const int t = thru ? 1 : 0;
    if (t != fastThruState)
    {
        if (fastThruState != -1)
        {
            journey.clear();
            journeyLastRoot = journeyLastQuality = -1;
        }
        fastThruState = t;
    }

    // 2.
    const uint32_t now = nowMs();

    // 3. Sent keyboard: what sounds, plus a short flash for every new strike, so a
    // note whose on and off fell in one block still shows.
    uint64_t sent[2] = { p.soundingMask[0].load (tolvane::kRelaxed), p.soundingMask[1].load (tolvane::kRelaxed) };
    for (int i = 0; i < 128; ++i)
    {
        const int64_t s = p.noteOnStamp[i].load (tolvane::kRelaxed);
        if (s != noteStamps[i])
        {
            noteStamps[i] = s;
            noteStruckMs[i] = s > 0 && noteStampsPrimed ? (double) now : 0.0;
        }
        if (noteStruckMs[i] > 0.0 && now - (uint32_t) noteStruckMs[i] < strikeFlashMs)
            sent[i >> 6] |= uint64_t { 1 } << (i & 63);
    }
    noteStampsPrimed = true;
    sentRava.setSounding (sent[0], sent[1], 36);

    // 4. Played keyboard: the held keys, and in Thru the key of the followed chord.
    uint64_t played[2] = { p.inputMask[0].load (tolvane::kRelaxed), p.inputMask[1].load (tolvane::kRelaxed) };
    if (thru)
    {
        const int note = p.thruNote.load (tolvane::kRelaxed);
        if (note >= 0 && note < 128 && (p.soundingMask[0].load (tolvane::kRelaxed) | p.soundingMask[1].load (tolvane::kRelaxed)) != 0)
            played[note >> 6] |= uint64_t { 1 } << (note & 63);
    }
    playedRava.setSounding (played[0], played[1], 36);

    const int sound = (int) rawParam (tolvane::pid::style);
    if (thru)
    {
        // 5. The followed chord, when a new one is announced.
        const int version = p.thruVersion.load (tolvane::kAcquire);
        const int root = p.thruRoot.load (tolvane::kRelaxed);
        if (version == fastSeenThruCount || root < 0)
            return;
        fastSeenThruCount = version;
        const int quality = p.thruQuality.load (tolvane::kRelaxed);
        const int key = p.thruKey.load (tolvane::kRelaxed);
        const bool minor = p.thruMinor.load (tolvane::kRelaxed) != 0;
        const auto name = chordNameOf (root, quality, sound, key, minor);
        showChordName (name);
        if (romanBox.text.isNotEmpty())
        {
            romanBox.text.clear();
            romanBox.repaint();
        }
        showMelodyGuide (key, minor, root, quality, name, root >= 0);
        lastChordMs = (int) now;
        const bool repeat = root == journeyLastRoot && quality == journeyLastQuality
                         && now - (uint32_t) journeyLastMs < thruRepeatMs;
        if (! repeat)
            journey.push (pitchClass (root - key), quality, minor, partColour (p.thruPart.load (tolvane::kRelaxed)));
        journeyLastRoot = root;
        journeyLastQuality = quality;
        journeyLastMs = (int) now;
        return;
    }

    // The chord a Song Lab audition sounds is named too; it is no step of the song, so
    // the journey, the way home and the suggestions do not move for it.
    const int heard = p.auditionShownCount.load (tolvane::kAcquire);
    if (heard != fastSeenAuditionCount)
    {
        fastSeenAuditionCount = heard;
        const int root = p.auditionShownRoot.load (tolvane::kRelaxed);
        if (root >= 0)
        {
            const int quality = p.auditionShownQuality.load (tolvane::kRelaxed);
            const int key = p.keyNow.load (tolvane::kRelaxed);
            const bool minor = p.minorNow.load (tolvane::kRelaxed) != 0;
            const auto name = chordNameOf (root, quality, sound, key, minor);
            showChordName (name);
            if (romanBox.text.isNotEmpty())
            {
                romanBox.text.clear();
                romanBox.repaint();
            }
            showMelodyGuide (key, minor, root, quality, name, true);
        }
    }

    // 6. The chord the engine played, when a new one is announced (the tick pushes the journey).
    const int count = p.chordCount.load (tolvane::kAcquire);
    if (count == fastSeenChordCount)
        return;
    fastSeenChordCount = count;
    const int root = p.lastRoot.load (tolvane::kRelaxed);
    if (root < 0)
        return;
    const int quality = p.lastQuality.load (tolvane::kRelaxed);
    const bool rootless = p.lastRootless.load (tolvane::kRelaxed) != 0;
    const int key = p.keyNow.load (tolvane::kRelaxed);
    const bool minor = p.minorNow.load (tolvane::kRelaxed) != 0;
    const auto name = chordNameOf (root, quality, sound, key, minor, rootless); // what sounds
    showChordName (name);
    char label[tolvane::PublishedLabel::kLength] {};
    tolvane::readLabel (p.lastLabel, p.lastMadeLabel, label);
    const auto roman = juce::String::fromUTF8 (label);
    if (roman != romanBox.text)
    {
        romanBox.text = roman;
        romanBox.repaint();
    }
    showMelodyGuide (key, minor, root, quality, name, true);
}

// 7. A new name re-centres the label and moves the roman box and the glass with it.
void TolvaneChordsEditor::showChordName (const juce::String& name)
{
    if (name == chordName.getText())
        return;
    chordName.setText (name, juce::dontSendNotification);
    const int w = getWidth() / 2;
    const auto b = chordName.getBounds();
    chordName.setBounds (w - 128, b.getY(), 160, b.getHeight());
    romanBox.setBounds (w + 42, b.getY() + 3, 86, juce::jmax (0, b.getHeight() - 6));
    const auto n = chordName.getBounds();
    chordNameBox = juce::Rectangle<float> ((float) n.getX(), (float) n.getY() + 3.0f, (float) juce::jmax (n.getWidth(), 0),
                                           (float) juce::jmax (n.getHeight() - 6, 0));
}

// 8. The melody guide flashes when the chord (its root or its name) changes.
void TolvaneChordsEditor::showMelodyGuide (int key, bool minor, int root, int quality, const juce::String& name,
                                           bool hasChord)
{
    const bool changed = ! melodyGuide.hasChord || melodyGuide.root != root || melodyGuide.chordName != name;
    melodyGuide.guide = tolvane::makeMelodyGuide (key, minor, root, quality);
    melodyGuide.root = root;
    melodyGuide.quality = quality;
    melodyGuide.chordName = name;
    melodyGuide.hasChord = hasChord;
    if (changed)
        melodyGuide.restartFlash();
    melodyGuide.repaint();
}
