#include "editor/PluginEditor.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/plugin/RepaintRecorder.h"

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

    window.recentRoots[0] = 7;
    window.recentCount = 1;
    window.sectionChordCount = 1;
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

// A new suggestion repaints the TRY NEXT line and the keys whose mark changed, never the window.
TEST (SuggestionsWindow, ANewSuggestionRepaintsItsLineAndTheKeysItMarks)
{
    TolvaneChordsProcessor p;
    TolvaneChordsEditor window (p);
    p.setPlainParameter ("style", 6.0f); // Pop
    p.lastPart.store (0);
    window.tipsToggle.setToggleState (true, juce::sendNotificationSync);
    auto& repaints = zevo::test::RepaintRecorder::attach (window);
    window.updateSuggestions (7, 5);

    p.lastPart.store (3); // another octave: other keys and another colour
    repaints.clear();
    const auto marked = window.bestMask | window.otherMask;
    window.updateSuggestions (0, 0);
    ASSERT_NE (marked, window.bestMask | window.otherMask);
    EXPECT_EQ (repaints.whole, 0);
    ASSERT_FALSE (repaints.areas.empty());
    const auto keys = window.playedRava.getBounds();
    for (const auto& r : repaints.areas)
    {
        if (keys.contains (r))
            EXPECT_LT (r.getWidth(), keys.getWidth() / 4) << r.toString(); // a few keys, not the keyboard
        else
            EXPECT_TRUE (window.tips.getBounds().contains (r)) << r.toString();
    }
}
