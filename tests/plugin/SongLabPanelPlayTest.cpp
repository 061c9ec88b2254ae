// The Song Lab panel on a real processor: a held chip sounds through the engine and
// every way the press ends (release, hiding, the panel going) ends its notes, in long
// random runs with exact note pairing and the block callback allocating nothing.
#include "tests/plugin/ProcessorFixture.h"
#include "tests/plugin/ViewSupport.h"
#include "tests/support/MidiCheck.h"
#include "tests/support/TestScale.h"
#include "views/ProgressionsPanel.h"

using namespace zevo::test;

namespace
{
juce::Point<int> chipPoint (int r, int j)
{
    return { (int) ProgressionsPanel::chipX (924.0f, j) + 4, (int) ProgressionsPanel::rowY (r) + 26 };
}

std::unique_ptr<ProgressionsPanel> madePanel (TolvaneChordsProcessor& p)
{
    auto panel = std::make_unique<ProgressionsPanel> (p);
    panel->setSize (924, 230);
    panel->setVisible (true);
    panel->styleBox.setSelectedId (7, juce::sendNotificationSync); // Pop
    panel->colourBox.setSelectedId (1, juce::sendNotificationSync);
    panel->make (15);
    return panel;
}
} // namespace

TEST (SongLabPanelPlay, AHeldChipSoundsAndEveryEndingSilencesIt)
{
    TolvaneChordsProcessor p;
    BlockRunner run (p, 48000.0, 256);
    NotePairing output;
    run.run (256);

    enum class End { mouseUp, hidden, destroyed };
    for (auto end : { End::mouseUp, End::hidden, End::destroyed })
    {
        auto panel = madePanel (p);
        ASSERT_EQ (panel->status, "A new song.");
        panel->mouseDown (mouseEvent (*panel, chipPoint (0, 0)));
        for (int b = 0; b < 4; ++b)
        {
            output.take (run.run (256));
            EXPECT_EQ (run.lastCounts.total(), 0);
        }
        EXPECT_GT (output.stillOn(), 0) << (int) end;
        if (end == End::mouseUp)
            panel->mouseUp (mouseEvent (*panel, { 5, 5 }, {}));
        else if (end == End::hidden)
            panel->setVisible (false);
        else
            panel.reset();
        for (int b = 0; b < 4; ++b)
            output.take (run.run (256));
        EXPECT_EQ (output.stillOn(), 0) << (int) end;
    }
    EXPECT_EQ (output.strayOffs, 0) << output.firstStray;
    EXPECT_EQ (output.doubleOns, 0);
}

// Presses, releases, hiding, showing and closing in any order, between blocks of any
// size, with the player's keys going on: nothing left on, nothing released twice.
TEST (SongLabPanelPlay, RandomPressesNeverLeaveANoteOn)
{
    TolvaneChordsProcessor p;
    BlockRunner run (p, 48000.0, 512);
    NotePairing output;
    juce::Random random (29);
    auto panel = madePanel (p);
    const int rounds = scaled (3000);
    int heapUse = 0;
    for (int i = 0; i < rounds; ++i)
    {
        switch (random.nextInt (8))
        {
            case 0: case 1: case 2:
                panel->mouseDown (mouseEvent (*panel, chipPoint (random.nextInt (4), random.nextInt (4))));
                break;
            case 3: panel->mouseUp (mouseEvent (*panel, { random.nextInt (924), random.nextInt (230) }, {})); break;
            case 4: panel->setVisible (! panel->isVisible()); break;
            case 5:
                if (random.nextInt (10) == 0)
                    panel = madePanel (p);
                break;
            default: break;
        }
        juce::MidiBuffer in;
        if (random.nextInt (3) == 0)
        {
            const int key = 36 + random.nextInt (12);
            in.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 90), 0);
            in.addEvent (juce::MidiMessage::noteOff (1, key), 1 + random.nextInt (100));
        }
        output.take (run.run (in, 1 + random.nextInt (512)));
        heapUse += run.lastCounts.total() != 0;
    }
    panel.reset();
    for (int b = 0; b < 400; ++b)
        output.take (run.run (512));
    EXPECT_EQ (output.stillOn(), 0);
    EXPECT_EQ (output.strayOffs, 0) << output.firstStray;
    EXPECT_EQ (output.doubleOns, 0);
    EXPECT_EQ (heapUse, 0);
}
