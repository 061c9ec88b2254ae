/*
 * Drives the processor and its editor window together to check what recording does to Thru (the
 * "bypass" parameter), the take, the chord log and the Rec button. Most tests build a TakeRig,
 * click Rec, play MIDI blocks or push events into recFifo, and then read the processor's public
 * members. Queued events reach the take only when the queue is drained: by Stop, by drainRec or by
 * the tick of a running message loop.
 */
#include "editor/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "shell/ZevoShell.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/XDisplay.h"

using namespace zevo::test;
namespace pid = tolvane::pid;

namespace
{
using M = juce::MidiMessage;

// The take's side as a window drives it: the window's record buttons clicked.
struct TakeRig
{
    // Declared first because run and window are built on it; members are destroyed in reverse, so
    // the processor outlives both.
    TolvaneChordsProcessor p;
    BlockRunner run { p };
    TolvaneChordsEditor window { p };

    // The flip sends no notification, so the handler runs just through the explicit call after it.
    void clickRec() { window.recButton.setToggleState (! window.recButton.getToggleState(), juce::dontSendNotification); window.onRecStop(); }

    // Plays one chord key (note 40), held for a few blocks, then lets the engine finish.
    void playChord (int note = 40)
    {
        juce::MidiBuffer down;
        down.addEvent (M::noteOn (1, note, (juce::uint8) 100), 10);
        run.run (down, 512);
        // The key is held for 20 x 512 = 10240 samples; the loop after the release runs 102400
        // more.
        for (int i = 0; i < 20; ++i)
            run.run (512);
        juce::MidiBuffer up;
        up.addEvent (M::noteOff (1, note), 5);
        run.run (up, 512);
        for (int i = 0; i < 200; ++i)
            run.run (512);
    }
    void passMidi (const M& m)
    {
        juce::MidiBuffer b;
        b.addEvent (m, 0);
        run.run (b, 512);
    }
    bool bypassed() { return plainValue (p, pid::bypass) > 0.5f; }
};

// What a host's wrapper hears of the "bypass" parameter: the processor's listeners.
struct BypassHeard : juce::AudioProcessorListener
{
    // No parameter has index -1, so nothing is collected until a test sets the real one.
    int index = -1;
    std::vector<float> values;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int i, float v) override
    {
        if (i == index)
            values.push_back (v);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};
} // namespace

TEST (Take, RecTurnsThruOffAndStopAfterNotesTurnsItOn)
{
    TakeRig rig;
    setPlain (rig.p, pid::bypass, 1.0f);
    BypassHeard host;
    host.index = rig.p.apvts.getParameter (pid::bypass)->getParameterIndex();
    // Added after the setup's own change to bypass, so values holds only what Rec and Stop send.
    rig.p.addListener (&host);
    rig.clickRec();
    EXPECT_TRUE (rig.p.recArmed.load());
    EXPECT_FALSE (rig.bypassed());
    EXPECT_EQ (rig.window.recButton.getButtonText(), "Stop");
    rig.playChord();
    rig.clickRec();
    EXPECT_FALSE (rig.p.recArmed.load());
    EXPECT_EQ (rig.window.recButton.getButtonText(), "Rec");
    EXPECT_GT (tolvane::countTakeNoteOns (rig.p), 0);
    EXPECT_TRUE (rig.bypassed());
    // The host heard both: Thru off at Rec, on at Stop.
    EXPECT_EQ (host.values, (std::vector<float> { 0.0f, 1.0f }));
    // Must come before the ASSERT below, which returns from the test when it fails: host is
    // destroyed before rig, which would keep a dangling listener.
    rig.p.removeListener (&host);
    ASSERT_EQ (rig.p.loggedChords.size(), 1u);
    EXPECT_EQ (rig.p.loggedChords[0].note, 40);
    EXPECT_EQ (rig.p.loggedChords[0].part, 0);
}

TEST (Take, StopWithoutNoteOnsLeavesThruAsItWas)
{
    for (const bool pedalOnly : { true, false })
    {
        TakeRig rig;
        rig.clickRec();
        // In the take as the queue brings them: only the pedal, or only releases.
        if (pedalOnly)
            rig.p.recFifo.push ({ 0, 0, 127, 1, 0.5, 64, -1 });
        else
            rig.p.recFifo.push ({ 0, 60, 0, 1, 0.5, tolvane::RecKind::note, -1 });
        rig.clickRec();
        // The event did reach the take, so Thru stays off because it is no note-on, not because
        // the take is empty.
        EXPECT_EQ (rig.p.takeSequence.getNumEvents(), 1);
        EXPECT_FALSE (rig.bypassed()) << (pedalOnly ? "pedal" : "note-offs");
    }
}

TEST (Take, ASecondRecordingContinuesTheTake)
{
    TakeRig rig;
    rig.clickRec();
    rig.playChord (40);
    rig.clickRec();
    const int first = tolvane::countTakeNoteOns (rig.p);
    ASSERT_GT (first, 0);
    // The first Stop had notes in the take and turned Thru on.
    setPlain (rig.p, pid::bypass, 0.0f);
    rig.clickRec();
    rig.playChord (52);
    rig.clickRec();
    EXPECT_GT (tolvane::countTakeNoteOns (rig.p), first);
    // Two entries in playing order show that the second Rec appended to the log and did not
    // restart it.
    ASSERT_EQ (rig.p.loggedChords.size(), 2u);
    EXPECT_EQ (rig.p.loggedChords[1].note, 52);
}

TEST (Take, ClearPublishesAnEmptyLogAtOnceAndKeepsRecording)
{
    TakeRig rig;
    rig.clickRec();
    rig.playChord();
    rig.p.drainRec();
    EXPECT_EQ (rig.p.shownChords.readCopy().count, 1);
    // Nothing is drained or pumped between this call and the checks, so the handler itself has to
    // publish the empty log.
    rig.window.onClearTake();
    EXPECT_TRUE (rig.p.recArmed.load());
    EXPECT_EQ (rig.p.takeSequence.getNumEvents(), 0);
    EXPECT_TRUE (rig.p.loggedChords.empty());
    EXPECT_EQ (rig.p.shownChords.readCopy().count, 0);
    // Rec is not clicked again. The count of 1 below is this chord alone; it would be 2 if the
    // cleared one had survived.
    rig.playChord (41);
    rig.p.drainRec();
    EXPECT_EQ (rig.p.shownChords.readCopy().count, 1); // the recording went on
}

TEST (Take, TheTickDrainsTheQueue)
{
    TolvaneChordsProcessor p;
    // There is no window and no audio block here, so only the processor's own tick can move the
    // mark into takeHarp.
    p.recFifo.push ({ 0, 0, 0, 0, 1.0, tolvane::RecKind::harpMark, -1 });
    pumpMessages (150);
    EXPECT_EQ (p.takeHarp.size(), 1u);
}

TEST (Take, AWindowBuiltWhileRecordingShowsStop)
{
    TolvaneChordsProcessor p;
    // Set before the editor exists, so the window has to read the state while it is built.
    p.recArmed.exchange (true);
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    auto* window = dynamic_cast<ZevoShell*> (editor.get())->mainWindow();
    EXPECT_TRUE (window->recButton.getToggleState());
    EXPECT_EQ (window->recButton.getButtonText(), "Stop");
    EXPECT_EQ (window->recButton.getBounds(), juce::Rectangle<int> (30, 186, 90, 30));
    EXPECT_EQ (window->clearTakeButton.getBounds(), juce::Rectangle<int> (128, 186, 110, 30));
    EXPECT_EQ (window->takesButton.getBounds(), juce::Rectangle<int> (246, 186, 80, 30));
    EXPECT_EQ (window->analysedNoteCount, -1);
    EXPECT_FALSE (window->analysedWhileRecording);

    // Without a display this part is skipped and the test rests on the checks above.
    if (prepareXDisplay())
    {
        // At the origin, screen and window coordinates agree: pixel (40, 190) lies 10 right of and
        // 4 below the button's corner at (30, 186).
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        pumpMessages (200);
        const auto shot = grabScreen (0, 0, 940, 813);
        ASSERT_TRUE (shot.isValid());
        writePng (shot, "record-controls.png");
        // The Stop button's on-colour fills it.
        EXPECT_NE (shot.getPixelAt (40, 190).getARGB(), 0xff0b0b0du);
        // A real click on Stop ends the recording through the handler.
        window->recButton.triggerClick();
        // triggerClick only posts a message, so the handler has not run until the loop is pumped.
        pumpMessages (50);
        EXPECT_FALSE (p.recArmed.load());
        EXPECT_EQ (window->recButton.getButtonText(), "Rec");
    }
    // JUCE expects this call while the editor is still alive; the unique_ptr deletes it
    // afterwards, ahead of p.
    p.editorBeingDeleted (editor.get());
}
