// A real drag under Xvfb: the X server's pointer moved and pressed from the window's
// drag box into a window of another X client that takes files (plain Xlib), as a
// host's window would be offered it.
#include "editor/PluginEditor.h"
#include "shell/ZevoShell.h"
#include "tests/plugin/LookSupport.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/XDisplay.h"
#include "tests/support/TestPointer.h"

using namespace zevo::test;

namespace
{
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
#if ZEVO_SANITIZE
    // JUCE's X11 drag decodes its own hand cursor from a GIF with a decoder that
    // indexes before its table: undefined behaviour in the framework, which the
    // sanitizer build stops on. The plain build runs the drag.
    GTEST_SKIP() << "JUCE's X11 drag is not sanitizer-clean";
#endif
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    TestPointer pointer (pumpMessages);
    if (! pointer.usable())
        GTEST_SKIP() << "the X server has no test extension";
    XdndTarget target;
    ASSERT_TRUE (target.start (ZEVO_XDND_TARGET, { 960, 300, 300, 200 }, pumpMessages)) << "the target's window never showed";

    LanguageScope english (1);
    TolvaneChordsProcessor p;
    for (int pitch : { 48, 55, 64 })
    {
        p.takeSequence.addEvent (juce::MidiMessage::noteOn (1, pitch, (juce::uint8) 100).withTimeStamp (0.5));
        p.takeSequence.addEvent (juce::MidiMessage::noteOff (1, pitch).withTimeStamp (1.5));
    }
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    auto* window = dynamic_cast<ZevoShell*> (editor.get())->mainWindow();
    window->onTabChange (3); // RECORD
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pumpMessages (300); // the tick gives the box its count
    ASSERT_EQ (window->dragBox.noteCount, 3);

    pointer.moveTo (470, 311); // the middle of the box
    pointer.button (true);
    for (int x = 500; x <= 1100; x += 40)
        pointer.moveTo (x, 311 + (x - 470) / 7);
    EXPECT_TRUE (window->dragBox.dragging);
    pointer.button (false);

    // The target asks for the data and says it is finished: the drag is over.
    const auto file = target.droppedFile (pumpMessages);
    ASSERT_TRUE (file.existsAsFile()) << "no drop came";
    EXPECT_FALSE (window->dragBox.dragging);
    EXPECT_TRUE (file.getFileName().startsWith ("ZEVO var")) << file.getFullPathName();
    EXPECT_EQ (file.getParentDirectory().getFileName(), "zevo-export");
    EXPECT_EQ (midiNotes (file), 3);

    p.editorBeingDeleted (editor.get());
}
