// A real drag under Xvfb: the X server's pointer moved and pressed through its test
// extension, from the window's drag box into a window of another X client that takes
// files (tests/support/XdndTarget.cpp, plain Xlib), as a host's window would.
#include "editor/PluginEditor.h"
#include "shell/ZevoShell.h"
#include "tests/plugin/LookSupport.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/XDisplay.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using namespace zevo::test;

namespace
{
// The pointer of the X server, driven as a player's hand.
struct Pointer
{
    Display* display = XOpenDisplay (nullptr);
    ~Pointer()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }
    bool usable()
    {
        int event, error, major, minor;
        return display != nullptr && XTestQueryExtension (display, &event, &error, &major, &minor);
    }
    void moveTo (int x, int y)
    {
        XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
        XFlush (display);
        pumpMessages (25);
    }
    void button (bool down)
    {
        XTestFakeButtonEvent (display, 1, down ? True : False, CurrentTime);
        XFlush (display);
        pumpMessages (60);
    }
};

// Waits for a file to appear, the message loop running meanwhile.
bool appears (const juce::File& file, int milliseconds)
{
    for (int waited = 0; ! file.existsAsFile() && waited < milliseconds; waited += 50)
        pumpMessages (50);
    return file.existsAsFile();
}

int midiNotes (const juce::File& file)
{
    juce::FileInputStream in (file);
    juce::MidiFile midi;
    if (! in.openedOk() || ! midi.readFrom (in, false) || midi.getNumTracks() != 1)
        return -1;
    int notes = 0;
    for (const auto* e : *midi.getTrack (0))
        notes += e->message.isNoteOn() ? 1 : 0;
    return notes;
}
} // namespace

TEST (RealDrag, TheTakeIsDroppedAsAMidiFileOnAnotherProgramsWindow)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    Pointer pointer;
    if (! pointer.usable())
        GTEST_SKIP() << "the X server has no test extension";

    const juce::TemporaryFile readyFile, droppedFile;
    const auto& dropped = droppedFile.getFile();
    juce::ChildProcess target;
    ASSERT_TRUE (target.start (juce::StringArray { ZEVO_XDND_TARGET, "960", "300", "300", "200", "20",
                                                   readyFile.getFile().getFullPathName(), dropped.getFullPathName() }));
    ASSERT_TRUE (appears (readyFile.getFile(), 5000)) << "the target's window never showed";

    LanguageScope english (1);
    TolvaneChordsProcessor p;
    for (int pitch : { 48, 55, 64 })
    {
        p.takeSequence.addEvent (juce::MidiMessage::noteOn (1, pitch, (juce::uint8) 100).withTimeStamp (0.5));
        p.takeSequence.addEvent (juce::MidiMessage::noteOff (1, pitch).withTimeStamp (1.5));
    }
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    auto* window = dynamic_cast<ZevoShell*> (editor.get())->mainWindow();
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pumpMessages (300); // the tick gives the box its count
    ASSERT_EQ (window->dragBox.noteCount, 3);

    pointer.moveTo (470, 311); // the middle of the box
    pointer.button (true);
    for (int x = 480; x <= 1100; x += 40)
        pointer.moveTo (x, 311 + (x - 470) / 7);
    pointer.moveTo (1110, 400);
    EXPECT_TRUE (window->dragBox.dragging);
    pointer.button (false);
    // The target asks for the data and says it is finished: the drag is over.
    ASSERT_TRUE (appears (dropped, 5000)) << "no drop came";
    pumpMessages (200);
    const auto said = dropped.loadFileAsString();
    EXPECT_FALSE (window->dragBox.dragging);

    // It was handed the exported file: one URI, the take's three notes in it.
    const auto uri = said.upToFirstOccurrenceOf ("\r", false, false).trim();
    ASSERT_TRUE (uri.startsWith ("file://")) << said;
    const juce::File file (juce::URL::removeEscapeChars (uri.fromFirstOccurrenceOf ("file://", false, false)));
    EXPECT_TRUE (file.getFileName().startsWith ("ZEVO var")) << file.getFullPathName();
    EXPECT_EQ (file.getParentDirectory().getFileName(), "zevo-export");
    EXPECT_EQ (midiNotes (file), 3);

    p.editorBeingDeleted (editor.get());
}
