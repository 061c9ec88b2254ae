// The take dragged out of the window: the file the drag hands over, the box's
// gesture and look, and the window's tick that keeps the box and the analysis line.
#include "editor/PluginEditor.h"
#include "platform/ExportFolder.h"
#include "processor/ParameterIds.h"
#include "shell/Colours.h"
#include "shell/ZevoShell.h"
#include "tests/plugin/LookSupport.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/XDisplay.h"

#include <clocale>

using namespace zevo::test;
namespace pid = tolvane::pid;

namespace
{
using M = juce::MidiMessage;

juce::Time fixedClock() { return juce::Time (2025, 0, 31, 14, 5, 9, 0, true); }

// Notes straight into the take, as the recorder leaves them.
void addNote (TolvaneChordsProcessor& p, double start, double end, int pitch, int velocity = 100)
{
    p.takeSequence.addEvent (M::noteOn (1, pitch, (juce::uint8) velocity).withTimeStamp (start));
    p.takeSequence.addEvent (M::noteOff (1, pitch).withTimeStamp (end));
}

juce::MouseEvent dragEvent (juce::Component& c)
{
    const juce::Point<float> at (20.0f, 20.0f);
    return { juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f,
             0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1, true };
}

// The notes of a MIDI file as JUCE's reader pairs them: "tick-tick pitch velocity".
std::vector<std::string> fileNotes (const juce::File& file)
{
    juce::FileInputStream in (file);
    juce::MidiFile midi;
    std::vector<std::string> out;
    if (! in.openedOk() || ! midi.readFrom (in, false) || midi.getNumTracks() != 1)
        return out;
    auto track = *midi.getTrack (0);
    track.updateMatchedPairs();
    for (const auto* e : track)
        if (e->message.isNoteOn() && e->noteOffObject != nullptr)
            out.push_back (std::to_string ((int) e->message.getTimeStamp()) + "-"
                           + std::to_string ((int) e->noteOffObject->message.getTimeStamp()) + " "
                           + std::to_string (e->message.getNoteNumber()) + " " + std::to_string (e->message.getVelocity()));
    return out;
}

int exportedFiles()
{
    return tolvane::exportFolder().getNumberOfChildFiles (juce::File::findFiles);
}

// What the box hands to the desktop: each call and the file's notes, and the end of the drag.
struct DragRecorder
{
    int calls = 0;
    bool accept = true;
    juce::StringArray files;
    std::vector<std::string> notes;
    std::function<void()> ended;

    DragMidiBox::DragStarter starter()
    {
        return [this] (const juce::StringArray& f, juce::Component*, std::function<void()> done)
        {
            ++calls;
            files = f;
            notes = fileNotes (juce::File (f[0]));
            ended = std::move (done);
            return accept;
        };
    }
};

struct ExportRig
{
    TolvaneChordsProcessor p;
    ExportRig()
    {
        p.exportClock = &fixedClock;
        tolvane::exportFolder().deleteRecursively();
    }
};
} // namespace

TEST (DragMidi, TheFileIsTheTakeShapedByTheSettingsAndNamedForTheVariation)
{
    ExportRig rig;
    EXPECT_EQ (rig.p.writeTakeToFile(), juce::File()); // an empty take
    addNote (rig.p, 1.0, 2.0, 60, 90);
    addNote (rig.p, 1.0, 2.0, 64, 80);
    setPlain (rig.p, pid::variation, 12.0f);
    const auto file = rig.p.writeTakeToFile();
    EXPECT_EQ (file, tolvane::exportFolder().getChildFile ("ZEVO var12 14-05-09.mid"));
    EXPECT_EQ (fileNotes (file), (std::vector<std::string> { "960-1920 60 90", "960-1920 64 80" }));

    // The parameters shape it: live graces off, added graces All, 1/8 swing; a host
    // tempo of 0 is taken to the engine's lowest, so the grace still comes first.
    setPlain (rig.p, pid::liveGrace, 0.0f);
    setPlain (rig.p, pid::graceAmount, 3.0f);
    setPlain (rig.p, pid::takeSwingGrid, 1.0f);
    rig.p.bpm.store (0.0);
    const auto shaped = fileNotes (rig.p.writeTakeToFile());
    ASSERT_EQ (shaped.size(), 3u);
    EXPECT_EQ (shaped[0], "959-960 63 68"); // 45 ms at 1 bpm: 0.72 of a tick before 64, at 85 % of its velocity
    EXPECT_EQ (tolvane::exportFolder().getNumberOfChildFiles (juce::File::findFiles), 1); // replaced: same name
}

TEST (DragMidi, OneGestureWritesOneFileAndHandsItOver)
{
    ExportRig rig;
    addNote (rig.p, 0.5, 1.5, 48);
    addNote (rig.p, 0.5, 1.5, 55);
    DragMidiBox box (rig.p);
    box.setSize (880, 58);
    DragRecorder drag;
    box.startDrag = drag.starter();

    box.mouseDrag (dragEvent (box)); // a count of 0: nothing to drag
    EXPECT_EQ (drag.calls, 0);
    EXPECT_EQ (exportedFiles(), 0);

    box.noteCount = 2;
    box.mouseDrag (dragEvent (box));
    EXPECT_TRUE (box.dragging);
    ASSERT_EQ (drag.calls, 1);
    ASSERT_EQ (drag.files.size(), 1);
    EXPECT_EQ (juce::File (drag.files[0]).getFileName(), "ZEVO var" + juce::String ((int) plainValue (rig.p, pid::variation)) + " 14-05-09.mid");
    // What the drag hands over: the take's two notes, from tick 480 (its bar starts at 0).
    EXPECT_EQ (drag.notes, (std::vector<std::string> { "480-1440 48 100", "480-1440 55 100" }));

    juce::File (drag.files[0]).deleteFile();
    box.mouseDrag (dragEvent (box)); // the same gesture goes on: nothing more
    EXPECT_EQ (drag.calls, 1);
    EXPECT_EQ (exportedFiles(), 0);

    drag.ended(); // the desktop's drag is over
    EXPECT_FALSE (box.dragging);
    box.mouseDrag (dragEvent (box)); // a new gesture, a new file
    EXPECT_EQ (drag.calls, 2);
    EXPECT_EQ (exportedFiles(), 1);
    box.mouseUp (dragEvent (box));
    EXPECT_FALSE (box.dragging);
}

TEST (DragMidi, ADragThatCannotStartOrHasNoFileEndsTheGestureAtOnce)
{
    ExportRig rig;
    addNote (rig.p, 0.0, 1.0, 60);
    DragMidiBox box (rig.p);
    box.setSize (880, 58);
    box.noteCount = 1;

    // Refused by the starter.
    DragRecorder refused;
    refused.accept = false;
    box.startDrag = refused.starter();
    box.mouseDrag (dragEvent (box));
    EXPECT_EQ (refused.calls, 1);
    EXPECT_FALSE (box.dragging);

    // The desktop's own drag, from a box with no window on screen: refused, never called back.
    box.startDrag = DragMidiBox (rig.p).startDrag;
    box.mouseDrag (dragEvent (box));
    EXPECT_FALSE (box.dragging);

    // An export folder that fails its check: no file, no drag.
    DragRecorder none;
    box.startDrag = none.starter();
    const auto folder = tolvane::exportFolder();
    ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
    box.mouseDrag (dragEvent (box));
    ::chmod (folder.getFullPathName().toRawUTF8(), 0700);
    EXPECT_EQ (none.calls, 0);
    EXPECT_FALSE (box.dragging);
}

TEST (DragMidi, TheBoxShowsWhetherThereIsATakeToDrag)
{
    LanguageScope english (1);
    EXPECT_EQ (DragMidiBox::text (0), "Rec, play, then drag MIDI from here");
    EXPECT_EQ (DragMidiBox::text (12), "Drag MIDI to a track  (12 notes)");

    TolvaneChordsProcessor p;
    DragMidiBox box (p);
    box.setSize (880, 58);
    struct Case
    {
        int count;
        juce::Colour fill, line;
    };
    for (const auto& c : { Case { 0, colours::glass, colours::edge }, Case { 12, colours::accent.withAlpha ((juce::uint8) 0x2E), colours::accent } })
    {
        box.noteCount = c.count;
        auto image = juce::Image (juce::Image::ARGB, 880, 58, true);
        {
            juce::Graphics g (image);
            g.fillAll (juce::Colours::black);
            box.paintEntireComponent (g, false);
        }
        writePng (image, c.count == 0 ? "drag-box-empty.png" : "drag-box-12.png");
        auto over = [] (juce::Colour top, float coverage) { return juce::Colours::black.interpolatedWith (top.withAlpha (1.0f), top.getFloatAlpha() * coverage); };
        // The fill inside, clear of the text; the outline on the frame's edge (1 px in,
        // half a pixel each side of it), over the black beneath.
        EXPECT_TRUE (close (image.getPixelAt (200, 10), over (c.fill, 1.0f), 4)) << c.count;
        EXPECT_TRUE (close (image.getPixelAt (440, 0), over (c.line, 0.5f), 6)) << c.count << " " << image.getPixelAt (440, 0).toDisplayString (true);
        // The text, in the outline's colour, centred: its ink spans its own width.
        const juce::Font font (12.5f, juce::Font::bold);
        int left = 880, right = -1, strongest = 0;
        for (int y = 18; y < 42; ++y)
            for (int x = 10; x < 870; ++x)
            {
                const auto px = image.getPixelAt (x, y);
                const int lift = px.getBrightness() > over (c.fill, 1.0f).getBrightness() + 0.1f ? 1 : 0;
                if (lift)
                {
                    left = std::min (left, x);
                    right = std::max (right, x);
                    strongest = std::max (strongest, (int) px.getRed());
                }
            }
        const float width = font.getStringWidthFloat (DragMidiBox::text (c.count));
        EXPECT_NEAR (right - left + 1, width, 4.0f) << c.count;
        EXPECT_NEAR ((left + right) / 2.0f, 440.0f, 3.0f) << c.count;
        EXPECT_NEAR (strongest, (int) over (c.line, 1.0f).getRed(), 12) << c.count;
    }
}

TEST (DragMidi, TheAnalysisLineSaysWhatTheTakeHolds)
{
    LanguageScope english (1);
    TolvaneChordsProcessor p;
    TolvaneChordsEditor window (p);
    window.updateAnalysis();
    EXPECT_EQ (window.analysisLabel.getText(), "Record a take: when you stop, it is looked at here.");
    p.recArmed.exchange (true);
    window.updateAnalysis();
    EXPECT_EQ (window.analysisLabel.getText(), "Record a take: when you stop, it is looked at here.");
    EXPECT_EQ (window.analysedNoteCount, 0);
    EXPECT_TRUE (window.analysedWhileRecording);

    for (int i = 0; i < 12; ++i)
        addNote (p, i * 0.5, i * 0.5 + 0.4, 60 + i % 5 * 4);
    window.updateAnalysis();
    EXPECT_EQ (window.analysisLabel.getText(), "Recording ... 12 notes");
    EXPECT_EQ (window.analysedNoteCount, 12);

    // Six chords over 10 beats, two with a grace played after the key.
    p.recArmed.exchange (false);
    p.takeSequence.clear();
    for (double at : { 0.0, 2.0, 4.0, 6.0, 8.0, 9.0 })
    {
        addNote (p, at, at + 1.0, 48);
        addNote (p, at, at + 1.0, 64);
    }
    addNote (p, 1.9, 2.0, 47);
    addNote (p, 3.9, 4.0, 47);
    struct Case
    {
        float liveGrace, graceLands;
        const char* line;
    };
    // Whatever the C locale says of decimal points.
    const bool german = std::setlocale (LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    for (const auto& c : { Case { 1, 0, "6 chords in 2.5 bars  -  2 graces after the key" },
                           Case { 0, 0, "6 chords in 2.5 bars  -  0 graces after the key" },
                           Case { 3, 1, "6 chords in 2.5 bars  -  0 graces after the key" } })
    {
        setPlain (p, pid::liveGrace, c.liveGrace);
        setPlain (p, pid::graceLands, c.graceLands);
        window.updateAnalysis();
        EXPECT_EQ (window.analysisLabel.getText(), c.line) << (german ? "de_DE" : "C");
    }
    std::setlocale (LC_NUMERIC, "C");
    EXPECT_FALSE (window.analysedWhileRecording);
    EXPECT_EQ (window.analysedNoteCount, 14);
}

TEST (DragMidi, TheWindowsTickShowsARecordedTakeInTheBoxAndTheLine)
{
    LanguageScope english (1);
    TolvaneChordsProcessor p;
    BlockRunner run (p);
    run.playHead.playing = true;
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    auto* window = dynamic_cast<ZevoShell*> (editor.get())->mainWindow();
    ASSERT_NE (window, nullptr);
    window->onTabChange (3); // RECORD
    EXPECT_TRUE (window->dragBox.isVisible());
    EXPECT_EQ (window->dragBox.getBounds(), juce::Rectangle<int> (30, 282, 880, 58));
    EXPECT_NE (window->dragBox.getMouseCursor(), juce::MouseCursor()); // the drawn closed hand
    const bool onScreen = prepareXDisplay();
    if (onScreen)
    {
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
    }
    pumpMessages (100);
    EXPECT_EQ (window->analysisLabel.getText(), "Record a take: when you stop, it is looked at here.");

    window->recButton.setToggleState (true, juce::dontSendNotification);
    window->onRecStop();
    for (int note : { 40, 43 })
    {
        juce::MidiBuffer down, up;
        down.addEvent (M::noteOn (1, note, (juce::uint8) 100), 10);
        run.run (down, 512);
        for (int i = 0; i < 40; ++i)
            run.run (512);
        up.addEvent (M::noteOff (1, note), 5);
        run.run (up, 512);
        for (int i = 0; i < 60; ++i)
            run.run (512);
    }
    pumpMessages (100); // the tick drains the take while Rec is on
    const int notes = tolvane::countTakeNoteOns (p);
    ASSERT_GT (notes, 0);
    EXPECT_EQ (window->dragBox.noteCount, notes);
    EXPECT_EQ (window->analysisLabel.getText(), "Recording ... " + juce::String (notes) + " notes");

    window->recButton.setToggleState (false, juce::dontSendNotification);
    window->onRecStop(); // Stop writes the analysis
    const auto line = window->analysisLabel.getText();
    EXPECT_TRUE (line.contains (" chords in ") && line.contains (" bars  -  ") && line.endsWith (" graces after the key")) << line;
    EXPECT_FALSE (line.contains (",")) << line;
    // The tick runs the analysis again only when the count or the Rec state changed.
    window->analysisLabel.setText ("stale", juce::dontSendNotification);
    pumpMessages (100);
    EXPECT_EQ (window->analysisLabel.getText(), "stale");
    // Clear take: the box has nothing to drag at once. Off the RECORD tab the tick
    // leaves the line alone; showing the tab writes it.
    window->onTabChange (0);
    window->onClearTake();
    EXPECT_EQ (window->dragBox.noteCount, 0);
    pumpMessages (100);
    EXPECT_EQ (window->analysisLabel.getText(), "stale");
    window->onTabChange (3);
    EXPECT_EQ (window->analysisLabel.getText(), "Record a take: when you stop, it is looked at here.");

    if (onScreen)
    {
        // Another take for the picture.
        window->recButton.setToggleState (true, juce::dontSendNotification);
        window->onRecStop();
        juce::MidiBuffer down, up;
        down.addEvent (M::noteOn (1, 52, (juce::uint8) 100), 10);
        run.run (down, 512);
        up.addEvent (M::noteOff (1, 52), 5);
        for (int i = 0; i < 40; ++i)
            run.run (512);
        run.run (up, 512);
        for (int i = 0; i < 60; ++i)
            run.run (512);
        window->recButton.setToggleState (false, juce::dontSendNotification);
        window->onRecStop();
        pumpMessages (200);
        const auto shot = grabScreen (0, 0, 940, 813);
        ASSERT_TRUE (shot.isValid());
        writePng (shot, "record-take-analysed.png");
        // The box is drawn with a take to drag: its outline in the accent colour.
        const auto edge = shot.getPixelAt (470, 283);
        EXPECT_GT ((int) edge.getRed(), (int) edge.getBlue() + 40) << edge.toDisplayString (true);
    }
    p.editorBeingDeleted (editor.get());
}
