// The song display: the chord keys' guide per octave and the legend line of the
// octave the suggestions are made in, rebuilt exactly when one of its inputs changes.
#include "engine/harmony/ChordTables.h"
#include "engine/library/SongLibrary.h"
#include "tests/plugin/LiveWindow.h"
#include "tests/plugin/RepaintRecorder.h"

using namespace zevo::test;

TEST (SongDisplay, SongZeroPlaysTheChordsOfTheKeyInTheModeInForce)
{
    LiveWindow live;
    auto& w = live.window;
    live.set ("style", 6.0f);
    live.set ("progression", 0.0f);
    live.p.lastPart.store (0);
    live.tick();
    // Song 0 shows as a count of -1, not 0, with both masks empty, so the legend lists the chords
    // of the key instead of the steps of a song.
    EXPECT_EQ (w.playedRava.partCount[0], -1);
    EXPECT_EQ (w.playedRava.mainMask[0], 0);
    EXPECT_EQ (w.playedRava.songMask[0], 0);
    const auto major = w.ravaLegend.getText();
    EXPECT_TRUE (major.startsWith ("VERSE  the chords of the key:   C1 ")) << major;
    // Row 6 is the style set above. G is the fifth white key from C, hence column 4, while the A
    // checked below is nine semitones above C, hence entry 9 of kHomeMinor.
    EXPECT_TRUE (major.contains (juce::String ("G1 ") + tolvane::kStyleMajor[6][4].label)) << major;
    EXPECT_TRUE (major.contains (juce::String::fromUTF8 ("      \xe2\x98\x85 main chords  \xc2\xb7 the song  - other keys: more that fit")));
    EXPECT_EQ (w.ravaLegend.findColour (juce::Label::textColourId), juce::Colour (0xffb9bcc4));

    // A key change to the relative minor: the same song numbers, other labels.
    live.p.minorNow.store (1);
    live.tick();
    const auto minor = w.ravaLegend.getText();
    EXPECT_NE (minor, major) << "the mode in force names the labels";
    EXPECT_TRUE (minor.contains (juce::String ("A1 ") + tolvane::kHomeMinor[9].label)) << minor;
}

TEST (SongDisplay, TheLegendShowsOnlyTheSuggestionOctave)
{
    LiveWindow live;
    auto& w = live.window;
    live.set ("progression", 1.0f);
    const struct
    {
        int part;
        const char* starts;
    } cases[] = { { 0, "VERSE  " }, { 1, "PRE-CHORUS  (stays in the key, ends on V):   " },
                  { 2, "CHORUS  " }, { 3, "BRIDGE  (" } };
    for (const auto& c : cases)
    {
        live.p.lastPart.store (c.part);
        live.tick();
        const auto legend = w.ravaLegend.getText();
        EXPECT_TRUE (legend.startsWith (c.starts)) << legend;
        // "PRE-CHORUS  (" contains "CHORUS  " even with its two trailing spaces, so part 1 skips
        // that label; each case skips its own label too.
        for (const auto* other : { "VERSE", "PRE-CHORUS", "CHORUS  ", "BRIDGE" })
            if (! juce::String (c.starts).startsWith (other) && ! (c.part == 1 && juce::String (other) == "CHORUS  "))
            {
                EXPECT_FALSE (legend.contains (other)) << legend;
            }
    }
    // Value 0 is taken by "no song", so progression 1 is entry 0 of the table.
    const auto& song = tolvane::kProgressions[0];
    // The last tick left the bridge in the legend, yet the verse's count, mask and line are
    // filled: they do not depend on the part the legend shows.
    EXPECT_EQ (w.playedRava.partCount[0], song.chordCount);
    EXPECT_TRUE (w.songDisplayLines[0].startsWith (juce::String ("VERSE  ") + song.name + ":   "))
        << w.songDisplayLines[0];
    EXPECT_NE (w.playedRava.mainMask[0], 0);
    EXPECT_EQ (w.songDisplayLines[0].endsWith ("   "), false) << "nothing follows the last step";
}

TEST (SongDisplay, RebuildsOnEveryInputAndOnlyThen)
{
    LiveWindow live;
    auto& w = live.window;
    live.p.lastPart.store (3);
    live.tick();
    auto& keys = RepaintRecorder::attach (w.playedRava);
    keys.clear();
    const auto bridge = w.songDisplayLines[3];
    live.tick();
    EXPECT_EQ (keys.count(), 0) << "unchanged inputs build nothing";

    // Variants may share a text, so 1, 2 and 3 are tried until the line differs; the check after
    // the loop fails if none does.
    for (int variant = 1; variant < 4 && w.songDisplayLines[3] == bridge; ++variant)
    {
        live.set ("bridgeVariant", (float) variant);
        live.tick();
    }
    EXPECT_NE (w.songDisplayLines[3], bridge) << "the bridge line follows its variant at once";

    // Another part asks for a rebuild.
    w.ravaLegend.setText ("stale", juce::dontSendNotification);
    // Overwriting the remembered key makes the next tick see a change though no input moved. The
    // text "stale" survives unless the legend is really rebuilt.
    w.songDisplayKey = -2;
    live.tick();
    EXPECT_NE (w.ravaLegend.getText(), "stale");

    // A new sound rebuilds the menus first, and with them the display.
    const int stamp = w.menuStyle;
    // Modulo 10 keeps the style within 0 to 9 and always off the stamp: 6 gives 7, 9 gives 0.
    live.set ("style", (float) ((stamp + 1) % 10));
    w.ravaLegend.setText ("stale", juce::dontSendNotification);
    live.tick();
    EXPECT_EQ (w.menuStyle, (stamp + 1) % 10);
    EXPECT_NE (w.ravaLegend.getText(), "stale");
    // No parameter moves here; the raised version alone has to refresh the menus and the legend.
    live.p.songsVersion.fetch_add (1);
    w.ravaLegend.setText ("stale", juce::dontSendNotification);
    live.tick();
    EXPECT_EQ (w.menuLabStamp, live.p.songsVersion.load());
    EXPECT_NE (w.ravaLegend.getText(), "stale");
}
