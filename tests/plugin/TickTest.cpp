// The 33 ms tick with the real processor: its published words written by the test,
// the tick run by hand on the test's clock.
#include "engine/library/SongLibrary.h"
#include "engine/library/VerseSong.h"
#include "tests/plugin/LiveWindow.h"
#include "tests/plugin/RepaintRecorder.h"
#include "tests/plugin/ViewSupport.h"

using namespace zevo::test;

// Each kind of event is a counter beside the words that describe it. The tick compares the counter
// with the one it saw last, so the first tick, with nothing raised, must leave the display empty.
TEST (Tick, KeyswitchEventsShowTheirTextsAndTheLaterKindWins)
{
    LiveWindow live;
    auto& p = live.p;
    auto& ks = live.window.keyswitchDisplay;
    live.tick();
    EXPECT_TRUE (ks.action.isEmpty()) << "counters that did not move show nothing";

    struct Case
    {
        int note, velocity;
        const char *action, *detail;
    };
    // Note 24 is C0 here, so 31 is G0 and 35 is B0. The two rows for note 34 pin the velocity
    // split: 63 still gives the close voicing, 64 already the open one.
    const Case cases[] = {
        { 24, 100, "C0", "Bass: deep" },
        { 31, 100, "G0", "Register: Low" },
        { 32, 100, "G#0", "Harp run + sustain pedal (until you let go)" },
        { 34, 63, "A#0", "Voicing: close (soft)" },
        { 34, 64, "A#0", "Voicing: open, two hands (hard)" },
        { 35, 10, "B0", "Register: High" },
    };
    for (const auto& c : cases)
    {
        // Note and velocity go in before the count is raised, because the raised count is what
        // makes the tick read them. Without a raise the same words would show nothing new.
        p.keyswitchNote.store (c.note);
        p.controlVelocity.store (c.velocity);
        p.keyswitchCount.store (p.keyswitchCount.load() + 1);
        live.tick();
        EXPECT_EQ (ks.action, c.action);
        EXPECT_EQ (ks.detail, c.detail);
        EXPECT_EQ (ks.freshUntil, liveClock() + 2500);
    }

    // Outside C0..B0 nothing shows.
    ks.action = "kept";
    // 40 lies above 35, the last keyswitch. The count still moves, so the text set by hand shows
    // that the tick saw the event and left the display alone.
    p.keyswitchNote.store (40);
    p.keyswitchCount.store (p.keyswitchCount.load() + 1);
    live.tick();
    EXPECT_EQ (ks.action, "kept");

    // Three kinds in one tick: the timing key, then the key change, win in that order.
    p.keyswitchNote.store (24);
    p.keyswitchCount.store (p.keyswitchCount.load() + 1);
    // Both counters have moved since the last tick, and the keyswitch on note 24 would show C0.
    // The timing text is the one left standing.
    p.timingNoteCount.store (p.timingNoteCount.load() + 1);
    live.tick();
    EXPECT_EQ (ks.action, "C#6");
    EXPECT_TRUE (ks.detail.startsWith ("Timing: ")) << ks.detail;

    live.set ("bassRing", 2.0f);
    p.ringNoteCount.store (p.ringNoteCount.load() + 1);
    p.keyChangeRoute.store (9);
    // Key 9 counts semitones up from C, which gives A, and the minor flag completes "A minor". The
    // bass length counter moves in this same tick and loses to the key change.
    p.keyNow.store (9);
    p.minorNow.store (1);
    p.keyChangeCount.store (p.keyChangeCount.load() + 1);
    live.tick();
    EXPECT_EQ (ks.action, "KEY CHANGE");
    EXPECT_EQ (ks.detail, "relative minor / major  ->  A minor");
    // Now the bass length counter moves alone, so its text gets through. It names the value set
    // earlier: bassRing 2 reads as 1/4.
    p.ringNoteCount.store (p.ringNoteCount.load() + 1);
    live.tick();
    EXPECT_EQ (ks.detail, "Bass length: 1/4");

    // The flash ends once its time has passed.
    live.advance (2500);
    // The clock now stands exactly at freshUntil and the flash still counts as fresh. One
    // millisecond later the tick sets the field to 0, which means no flash is running.
    live.tick();
    EXPECT_NE (ks.freshUntil, 0u);
    live.advance (1);
    live.tick();
    EXPECT_EQ (ks.freshUntil, 0u);
}

TEST (Tick, KeyswitchMarksAndStatusFollowTheParameters)
{
    LiveWindow live;
    auto& w = live.window;
    live.set ("keyswitches", 1.0f);
    live.set ("register", 1.0f);
    live.set ("bassMode", 2.0f);
    live.set ("open", 1.0f);
    live.set ("arpOn", 1.0f);
    live.p.runHold.store (2);
    live.tick();
    EXPECT_TRUE (w.playedRava.keyswitchesOn);
    // A bit's number is the key's distance from C0. Register 1 lights bit 9, and an open voicing
    // bit 10, the A#0 key of the test above. Bass mode 2 lights bit 2 and the arpeggio bit 6.
    EXPECT_EQ (w.playedRava.keyswitchActive, (1 << 9) | (1 << 2) | (1 << 6) | (1 << 10));
    EXPECT_EQ (w.playedRava.keyswitchDisabled, 320);
    EXPECT_EQ (w.runLamps.lit, 2);
    EXPECT_EQ (w.keyswitchDisplay.stateText, "Register Mid  |  bass both octaves  |  open");

    live.set ("keyswitches", 0.0f);
    live.set ("register", 2.0f);
    live.tick();
    EXPECT_FALSE (w.playedRava.keyswitchesOn);
    // Register 2 moves the mark to bit 11, the B0 key. The mask is cut down to that bit, so the
    // other marks do not matter to this check.
    EXPECT_EQ (w.playedRava.keyswitchActive & (1 << 11), 1 << 11) << "still computed while off";
    EXPECT_EQ (w.keyswitchDisplay.stateText, "off");
}

TEST (Tick, TheGoHomeButtonShowsOnlyAwayFromHomeAndOutsideThru)
{
    LiveWindow live;
    auto& w = live.window;
    live.set ("key", 0.0f);
    live.set ("mode", 0.0f);
    live.tick();
    EXPECT_FALSE (w.goHomeButton.isVisible());
    EXPECT_EQ (w.keyLabel.getText(), "Key of C major");

    // The current key and mode are published apart from the home parameters, which stay at C
    // major. The button compares both pairs, so an equal root is not enough to be home.
    live.p.keyNow.store (0);
    live.p.minorNow.store (1); // same root, other mode: away from home
    live.tick();
    EXPECT_TRUE (w.goHomeButton.isVisible());
    EXPECT_EQ (w.goHomeButton.getButtonText(), juce::String::fromUTF8 ("Now in C minor  \xe2\x80\x93  back to C"));

    // The minor flag is still set from before, so 3 reads as Eb minor. The label names the key
    // being played, not the home key.
    live.p.keyNow.store (3);
    live.tick();
    EXPECT_EQ (w.keyLabel.getText(), "Key of Eb minor");
    // The key is still Eb minor, away from home, so Thru alone must be what hides the button.
    live.set ("bypass", 1.0f);
    live.tick();
    EXPECT_FALSE (w.goHomeButton.isVisible()) << "hidden in Thru";
}

TEST (Tick, TheFormTextAndBlinkFollowWhatIsLeftOfTheStep)
{
    LiveWindow live;
    auto& p = live.p;
    auto& strip = live.window.formStrip;
    // The countdown needs a form: the end of this test clears it and the text goes, though bars
    // are still left.
    p.setForm ("A:8 B:8 C:4");
    struct Case
    {
        float barsLeft;
        int chordsLeft, wayLength;
        const char* text;
        bool blink;
    };
    // A negative value means that this kind of countdown is not in use. Bars round up, 2.5 to 3
    // and 0.2 to 1, but a hair over a whole number does not: 2.0005 stays 2. The blink starts once
    // what is left is no more than the way length, so with a length of 2 it is on at 2.0005 and
    // off at 2.5.
    const Case cases[] = {
        { 5.0f, -1, 2, "5 bars", false },     { 1.0f, -1, 2, "1 bar", true },
        { 2.0005f, -1, 2, "2 bars", true },   { 2.5f, -1, 2, "3 bars", false },
        { 0.2f, -1, 1, "1 bar", true },       { -1.0f, 1, 1, "1 chord", true },
        { -1.0f, 3, 2, "3 chords", false },   { -1.0f, 2, 2, "2 chords", true },
        { -1.0f, -1, 2, "", false },
    };
    for (const auto& c : cases)
    {
        p.stepBarsLeft.store (c.barsLeft);
        p.stepLeft.store (c.chordsLeft);
        p.wayLength.store (c.wayLength);
        live.tick();
        EXPECT_EQ (strip.leftText, c.text) << c.barsLeft << " " << c.chordsLeft;
        EXPECT_EQ (strip.blink, c.blink) << c.barsLeft << " " << c.chordsLeft;
        EXPECT_EQ (live.window.wayHome.pulsing, c.blink);
    }
    EXPECT_EQ (strip.toText(), p.getForm());

    // The playing part: highlighted for 1800 ms when it moves, named in the FORM tab.
    p.stepBarsLeft.store (3.0f);
    // Steps count from 0, so 1 is the B part. Its 8 bars are the length of the step, while the
    // tab's "3 bars" is what remains of it.
    p.formStep.store (1);
    p.formStepBars[1].store (8);
    live.tick();
    EXPECT_EQ (strip.nowIndex, 1);
    EXPECT_EQ (strip.highlightUntil, liveClock() + 1800);
    EXPECT_EQ (strip.partBars[1], 8);
    EXPECT_EQ (live.window.tabs.tabs[2], juce::String::fromUTF8 ("FORM  \xc2\xb7  B  \xc2\xb7  3 bars"));

    // stepBarsLeft still holds 3 here, so the empty text can come only from the missing form.
    p.setForm ("");
    live.tick();
    EXPECT_TRUE (strip.leftText.isEmpty()) << "no form, no text";
    EXPECT_EQ (live.window.tabs.tabs[2], "FORM");
}

TEST (Tick, TheSongButtonNamesTheSongEvery15Ticks)
{
    LiveWindow live;
    auto& w = live.window;
    for (int i = 0; i < 15; ++i)
        live.tick();
    // The name is refreshed on every 15th tick, so this loop also lines the test up with the start
    // of a new round. The 14 ticks below must then change nothing and the one after them must.
    EXPECT_EQ (w.songButton.getButtonText(), juce::String::fromUTF8 ("Untitled   \xe2\x96\xbe"));
    live.p.apvts.state.setProperty ("songName", "Evening", nullptr);
    // Without a matching snapshot the name could come up with the mark for unsaved changes, and
    // the plain "Evening" below would fail.
    live.p.cleanSnapshot = live.p.songSnapshot(); // as a save leaves them
    for (int i = 0; i < 14; ++i)
        live.tick();
    EXPECT_EQ (w.songButton.getButtonText(), juce::String::fromUTF8 ("Untitled   \xe2\x96\xbe"));
    live.tick();
    EXPECT_EQ (w.songButton.getButtonText(), juce::String::fromUTF8 ("Evening   \xe2\x96\xbe"));

    // A named song that differs from its clean snapshot is marked within 15 ticks;
    // an untitled one never is.
    setPlain (live.p, "key", 5.0f);
    for (int i = 0; i < 15; ++i)
        live.tick();
    EXPECT_EQ (w.songButton.getButtonText(), juce::String::fromUTF8 ("Evening  *   \xe2\x96\xbe"));
    // The changed key still differs from the snapshot; only the name is gone, and the mark must go
    // with it.
    live.p.apvts.state.setProperty ("songName", "", nullptr);
    for (int i = 0; i < 15; ++i)
        live.tick();
    EXPECT_EQ (w.songButton.getButtonText(), juce::String::fromUTF8 ("Untitled   \xe2\x96\xbe"));
}

TEST (Tick, TheModeBoxShowsDominantWithItsTipAndGivesBothBack)
{
    LiveWindow live;
    auto& w = live.window;
    auto& combo = w.modeBox.combo;
    if (combo.indexOfItemId (3) < 0)
        combo.addItem ("Dominant", 3); // the song controls' third item: shown, never chosen
    combo.setTooltip ("plain tip");

    int dominantSong = 0;
    // Songs count from 1 and progression 0 means none, so 0 can stand for "not found". The search
    // stops at the first match.
    for (int n = 1; n <= tolvane::kNumSongs && dominantSong == 0; ++n)
        if (tolvane::verseOnDominant (n, live.p.madeView))
            dominantSong = n;
    ASSERT_NE (dominantSong, 0) << "the library holds a verse that starts on a dominant";

    // The box's item ids are the mode plus 1, since a JUCE combo box keeps id 0 for "nothing
    // selected". Mode 1 therefore selects id 2.
    live.set ("mode", 1.0f);
    live.tick();
    EXPECT_EQ (combo.getSelectedId(), 2);
    live.set ("progression", (float) dominantSong);
    live.tick();
    EXPECT_EQ (combo.getSelectedId(), 3);
    EXPECT_TRUE (combo.getTooltip().startsWith ("The song starts on a dominant on I")) << combo.getTooltip();
    EXPECT_EQ (w.modeBox.label.getTooltip(), combo.getTooltip());

    // The mode parameter stayed at 1 while Dominant was shown, so the box falls back to id 2. The
    // earlier tip must have been kept to come back here.
    live.set ("progression", 0.0f);
    live.tick();
    EXPECT_EQ (combo.getSelectedId(), 2);
    EXPECT_EQ (combo.getTooltip(), "plain tip");
    EXPECT_EQ (w.modeBox.label.getTooltip(), "plain tip");
}

TEST (Tick, TheWayChainIsEmptyWithoutChordsOrPastItsEnd)
{
    LiveWindow live;
    auto& p = live.p;
    auto& way = live.window.wayHome;
    // Way roots are steps above the current key: 7 above D (2) is 9, an A chord, and 0 is D
    // itself.
    p.keyNow.store (2);
    p.wayRoot[0].store (7);
    p.wayQuality[0].store (0);
    p.wayLabel[0].store ("V");
    p.wayRoot[1].store (0);
    p.wayLabel[1].store ("I");
    p.wayTarget.store (2);
    p.wayEndingName.store ("home");
    p.wayCount.store (2);
    // The step counts from 0, so with two chords 1 is the last valid place and 2 is already past
    // the end.
    p.wayStep.store (1);
    live.tick();
    ASSERT_EQ (way.steps.size(), 2u);
    EXPECT_TRUE (way.steps[0].chord.startsWith ("A")) << way.steps[0].chord; // V of D
    EXPECT_EQ (way.steps[0].roman, "V");
    EXPECT_EQ (way.currentStep, 1);
    EXPECT_EQ (way.target, 2);
    EXPECT_EQ (way.ending, "home");

    p.wayStep.store (2);
    live.tick();
    EXPECT_TRUE (way.steps.empty()) << "past the last chord";
    // Step 0 would be valid with chords present, so this half tests the empty count alone. The
    // null ending name must turn into an empty text.
    p.wayStep.store (0);
    p.wayCount.store (0);
    p.wayEndingName.store (nullptr);
    live.tick();
    EXPECT_TRUE (way.steps.empty());
    EXPECT_TRUE (way.ending.isEmpty());
}

TEST (Tick, ThePicturesTakeThePlayRowsWhilePlayingAndGiveThemBack)
{
    LiveWindow live;
    auto& p = live.p;
    auto& w = live.window;
    w.journeyToggle.setToggleState (true, juce::dontSendNotification);
    w.scaleToggle.setToggleState (true, juce::dontSendNotification);
    // Bit 40 marks note 40 as held. The one has to be 64 bits wide, because shifting an int that
    // far is undefined.
    p.inputMask[0].store (uint64_t { 1 } << 40);
    live.tick();
    EXPECT_FALSE (w.journeyShown) << "no chord shown since the window opened";

    p.lastRoot.store (0);
    p.chordCount.store (p.chordCount.load() + 1);
    live.tick();
    live.tick(); // the chord is taken after the pictures' step: they follow on the next tick
    EXPECT_TRUE (w.journeyShown);
    EXPECT_TRUE (w.scaleShown);
    EXPECT_TRUE (w.journey.isVisible());
    live.tick();
    EXPECT_FALSE (w.libraryLink.isVisible()) << "the library link goes with the song controls";

    // The wait runs from the last tick that saw a held key. The pictures are still there at 6999
    // ms and gone at exactly 7000.
    p.inputMask[0].store (0);
    live.advance (6999);
    live.tick();
    EXPECT_TRUE (w.journeyShown) << "the pictures stay a while after the last note";
    live.advance (1);
    live.tick();
    EXPECT_FALSE (w.journeyShown) << "7000 ms after the last note the song controls come back";
    EXPECT_TRUE (w.styleBox.combo.isVisible());

    // Holds the note again, runs one tick and tells whether the journey shows. The fresh key keeps
    // the 7000 ms wait from being the cause of a false result below.
    auto playing = [&]
    {
        p.inputMask[0].store (uint64_t { 1 } << 40);
        live.tick();
        return w.journeyShown;
    };
    ASSERT_TRUE (playing());

    // The hand on the rows brings the controls back at once.
    const auto rows = w.playRowsArea.getCentre();
    w.pointer.mouseEnter (mouseEvent (w, rows));
    EXPECT_FALSE (playing());
    w.pointer.mouseMove (mouseEvent (w, rows.translated (0, 200)));
    ASSERT_TRUE (playing());
    w.pointer.mouseMove (mouseEvent (w, rows));
    EXPECT_FALSE (playing());
    // The event's position still lies on the rows, so the exit itself has to clear the hover,
    // whatever the coordinates say.
    w.pointer.mouseExit (mouseEvent (w, rows));
    ASSERT_TRUE (playing()) << "the pointer gone from the window leaves the rows";

    // So do a modal dialog and the tour.
    juce::Component modal;
    modal.enterModalState (false);
    EXPECT_FALSE (playing());
    modal.exitModalState (0);
    ASSERT_TRUE (playing());
    w.tour.setVisible (true);
    EXPECT_FALSE (playing());
    w.tour.setVisible (false);

    // The toggles pick the picture; another tab shows neither.
    w.scaleToggle.setToggleState (false, juce::dontSendNotification);
    ASSERT_TRUE (playing());
    EXPECT_FALSE (w.scaleShown);
    // The key is still held and the journey toggle still on, so the tab is the only thing left
    // that can hide the picture.
    w.onTabChange (1);
    EXPECT_FALSE (playing());
}

TEST (Tick, EveryChordReachesTheJourneyAndTheSuggestionsOnAnyTab)
{
    LiveWindow live;
    auto& p = live.p;
    auto& w = live.window;
    w.onTabChange (4);
    live.tick();
    p.keyNow.store (2);
    p.lastPart.store (0);
    const int roots[] = { 2, 9, 1, 7, 11 };
    // One tick per chord is needed, since the published words hold just the latest one. Taken
    // relative to key 2, the roots become 0, 7, 11, 5 and 9.
    for (int root : roots)
    {
        p.lastRoot.store (root);
        p.lastQuality.store (0);
        p.chordCount.store (p.chordCount.load() + 1);
        live.tick();
    }
    EXPECT_EQ (w.journey.count, 5);
    // The memory keeps four roots, newest first, so the opening 0 has dropped out. The journey and
    // the section count still run to 5.
    EXPECT_EQ (w.suggestMemory.recentCount, 4);
    EXPECT_EQ (w.suggestMemory.recentRoots[0], 9) << "B above D";
    EXPECT_EQ (w.suggestMemory.recentRoots[1], 5);
    EXPECT_EQ (w.suggestMemory.recentRoots[2], 11) << "1 - 2 taken into 0..11";
    EXPECT_EQ (w.suggestMemory.sectionChordCount, 5);
    EXPECT_TRUE (w.tipsText.startsWith ("TRY NEXT")) << w.tipsText;
    live.tick();
    EXPECT_EQ (w.journey.count, 5) << "a chord is pushed once";
}

TEST (Tick, AnIdleTickRepaintsNothing)
{
    LiveWindow live;
    // JUCE ignores repaint requests on hidden components, so a hidden window would pass this test
    // without proving anything.
    live.window.setVisible (true);
    for (int i = 0; i < 3; ++i)
        live.tick();
    auto& strip = RepaintRecorder::attach (live.window.formStrip);
    auto& keys = RepaintRecorder::attach (live.window.playedRava);
    auto& ks = RepaintRecorder::attach (live.window.keyswitchDisplay);
    live.tick(); // what showing them asked for
    strip.clear();
    keys.clear();
    ks.clear();
    for (int i = 0; i < 3; ++i)
        live.tick();
    // Counts cannot be negative, so a sum of 0 means that none of the three was repainted.
    EXPECT_EQ (strip.count() + keys.count() + ks.count(), 0);
}

TEST (Tick, TheLibraryLinkCountsTheSavedSongLabSongs)
{
    LiveWindow live;
    live.tick();
    EXPECT_EQ (live.window.libraryLink.text, "762 progressions");
    // Even an empty entry counts, and the next tick picks it up without any further notice.
    live.p.labSongs.push_back ({});
    live.tick();
    EXPECT_EQ (live.window.libraryLink.text, "763 progressions");
    EXPECT_TRUE (live.window.libraryLink.isVisible()) << "PLAY shows it beside the song controls";
}
