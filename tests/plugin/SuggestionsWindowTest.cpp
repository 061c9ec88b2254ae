#include "editor/PluginEditor.h"
#include "tests/plugin/LiveWindow.h"
#include "tests/support/XDisplay.h"

#include <iostream>

// The window's suggestion and hover members read the processor's parameters and
// published words and hand them to the music functions.
TEST (SuggestionsWindow, TryNextAndKeyTextsFollowTheProcessor)
{
    TolvaneChordsProcessor p;
    TolvaneChordsEditor window (p);
    p.setPlainParameter ("style", 6.0f); // Pop
    p.setPlainParameter ("progression", 0.0f);
    p.setPlainParameter ("section", 1.0f);
    p.lastPart.store (0);

    window.suggestMemory.recentRoots[0] = 7;
    window.suggestMemory.recentCount = 1;
    window.suggestMemory.sectionChordCount = 1;
    window.updateSuggestions (7, 5);
    EXPECT_EQ (window.tipsText, "TRY NEXT  C1 I  (home)    A1 vi  (unexpected turn)    E1 iii  (shares notes)");
    EXPECT_EQ (window.bestMask, uint64_t { 1 });
    EXPECT_EQ (window.tipsColour, 0xFF4AA3DFu);

    p.lastPart.store (3);
    EXPECT_EQ (window.octaveForSuggestions(), 3);
    EXPECT_EQ (window.sectionForSuggestions(), 4);
    window.updateSuggestions (0, 0);
    EXPECT_EQ (window.tipsColour, 0xFFE07AA8u);
    EXPECT_NE (window.bestMask, 0u);
    EXPECT_EQ ((window.bestMask | window.otherMask) & ~(uint64_t { 0xFFF } << 36), 0u);
    EXPECT_TRUE (window.tipsText.startsWith ("TRY NEXT  ")) << window.tipsText;
    EXPECT_TRUE (window.tipsText.contains ("4 ")) << window.tipsText;

    p.setPlainParameter ("style", 0.0f); // Lounge / Chill
    EXPECT_EQ (window.describeKey (40), "VERSE  E1: iii = Em11  (a chord of the key)");
    p.keyNow.store (2);
    EXPECT_EQ (window.describeKey (40), "VERSE  E1: iii = F#m11  (a chord of the key)");
    p.setPlainParameter ("keyswitches", 1.0f);
    EXPECT_EQ (window.describeKey (24), "KEYSWITCH  C0: bass deep");
    p.setPlainParameter ("keyswitches", 0.0f);
    EXPECT_EQ (window.describeKey (24), "C0: plays through unchanged");
}

// The form the processor plays decides the section's rules: chords are played through
// the real block callback and the line is read after the window's tick.
TEST (SuggestionsWindow, TryNextFollowsTheFormThroughTheTick)
{
    using namespace zevo::test;
    const auto noteOn = [] (int note) { return juce::MidiMessage::noteOn (1, note, (juce::uint8) 100); };
    const auto noteOff = [] (int note) { return juce::MidiMessage::noteOff (1, note); };
    const struct { const char* form; int sound; int notes[3]; int section; const char* line; } cases[] = {
        // An outro on the verse octave: F1 held takes the outro's rules.
        { "O@A", 6, { 41, -1, -1 }, 5, "TRY NEXT  A#1 bVII  (soft landing)    C1 I  (plagal amen)    G1 V  (smooth step)" },
        // The same chord with no form: the verse's.
        { "", 6, { 41, -1, -1 }, 1, "TRY NEXT  A#1 bVII  (strong pull)    C1 I  (opens up)    A1 vi  (shares notes)" },
        // An intro on the chorus octave: C3 gets the intro's rules, not the chorus lift,
        { "I B", 6, { 60, -1, -1 }, 0, "TRY NEXT  D3 IV  (the song's next chord)    E3 vi  (shares notes)    G3 ii  (smooth step)" },
        { "", 6, { 60, -1, -1 }, 3, "TRY NEXT  D3 IV  (the song's next chord)    D#3 bVI  (big lift (borrowed))    F3 V  (opens up)" },
        // and a verse key played meanwhile follows its own octave (C, just played, loses 1.5).
        { "I B", 6, { 60, 41, -1 }, 1, "TRY NEXT  A#1 bVII  (strong pull)    A1 vi  (shares notes)    D1 ii  (shares notes)" },
    };
    for (const auto& c : cases)
    {
        LiveWindow live;
        live.set ("style", (float) c.sound);
        live.set ("progression", 0.0f);
        live.set ("section", 1.0f);
        live.p.setForm (c.form);
        BlockRunner run (live.p);
        run.run (512);
        live.tick();
        for (int note : c.notes)
        {
            if (note < 0)
                continue;
            juce::MidiBuffer in;
            in.addEvent (noteOn (note), 0);
            run.run (in, 512);
            live.tick();
            juce::MidiBuffer out;
            out.addEvent (noteOff (note), 0);
            run.run (out, 512);
            live.tick();
        }
        EXPECT_EQ (live.window.sectionForSuggestions(), c.section) << "form " << c.form;
        EXPECT_EQ (live.window.tipsText, c.line) << "form " << c.form;
        if (&c == &cases[0]) // to look at: the outro's line under the keys, the strip on its O
        {
            const auto file = writePng (live.window.createComponentSnapshot (live.window.getLocalBounds(), true, 1.0f),
                                        "suggestions-outro-form.png");
            std::cout << "[ picture  ] " << file.getFullPathName() << std::endl;
        }
    }
}
