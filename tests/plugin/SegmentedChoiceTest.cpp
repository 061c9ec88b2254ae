// The segmented choice: its cells, the cell a press or drag picks, the gestures and values
// a host sees, and its drawing.
#include "views/SegmentedChoice.h"
#include "processor/PluginProcessor.h"
#include "shell/Colours.h"
#include "tests/plugin/ViewSupport.h"

using namespace zevo::test;

namespace
{
// What a host hears of the processor's parameters, in order: "begin", "end" and values.
struct HostLog : juce::AudioProcessorListener
{
    std::vector<juce::String> events;
    int index = -1;
    juce::RangedAudioParameter* parameter = nullptr;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int i, float value) override
    {
        if (i == index)
            events.push_back (juce::String (juce::roundToInt (parameter->convertFrom0to1 (value))));
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int i) override
    {
        if (i == index) events.push_back ("begin");
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int i) override
    {
        if (i == index) events.push_back ("end");
    }
};

struct Rig
{
    TolvaneChordsProcessor processor;
    juce::RangedAudioParameter& grace = *processor.apvts.getParameter ("liveGrace"); // Off|Few|Some|Many, default Few
    HostLog host;
    std::unique_ptr<SegmentedChoice> choice;

    Rig()
    {
        host.index = grace.getParameterIndex();
        host.parameter = &grace;
        processor.addListener (&host);
        choice = std::make_unique<SegmentedChoice> (grace, juce::StringArray { "Off", "Few", "Some", "Many" });
        choice->setSize (200, 30); // cells of 50
    }
    ~Rig()
    {
        choice.reset();
        processor.removeListener (&host);
    }
    juce::String heard() const
    {
        juce::StringArray s;
        for (auto& e : host.events)
            s.add (e);
        return s.joinIntoString (" ");
    }
};
} // namespace

TEST (SegmentedChoice, StartsAtTheParametersIndexAndCellsShareTheWidth)
{
    Rig rig;
    EXPECT_EQ (rig.choice->selected, 1);
    const auto cells = rig.choice->cells();
    ASSERT_EQ (cells.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (cells[i], juce::Rectangle<float> (50.0f * (float) i, 0.0f, 50.0f, 30.0f));

    SegmentedChoice none (rig.grace, {});
    none.setSize (90, 20);
    ASSERT_EQ (none.cells().size(), 1); // no texts: still one cell, over the whole width
    EXPECT_EQ (none.cells()[0], juce::Rectangle<float> (0.0f, 0.0f, 90.0f, 20.0f));
}

TEST (SegmentedChoice, DragToPicksTheCellWhoseLeftEdgeIsAtOrLeftOfX)
{
    Rig rig;
    rig.choice->setSize (7, 30); // three texts over 7 px: edges at 0, 2.33, 4.67 (floats)
    rig.choice->texts = { "1", "2", "3" };
    const struct { int x, picked; } rows[] = { { -40, 0 }, { 0, 0 }, { 2, 0 }, { 3, 1 }, { 4, 1 }, { 5, 2 }, { 6, 2 }, { 500, 2 } };
    for (const auto& row : rows)
    {
        rig.choice->dragTo (row.x);
        EXPECT_EQ (rig.choice->selected, row.picked) << "x " << row.x; // set through the parameter, followed back
        EXPECT_EQ (juce::roundToInt (rig.grace.convertFrom0to1 (rig.grace.getValue())), row.picked);
    }
}

TEST (SegmentedChoice, OnePressOneGestureAndOneValuePerCellChange)
{
    const struct { const char* name; std::vector<juce::Point<int>> path; const char* heard; } rows[] = {
        { "press on the chosen cell", { { 60, 10 } }, "begin end" },
        { "press elsewhere", { { 160, 10 } }, "begin 3 end" },
        { "left of the first cell", { { -20, 10 } }, "begin 0 end" },
        { "dragged past the right end", { { 60, 10 }, { 900, 10 } }, "begin 3 end" },
        { "back and forth across three cells", { { 10, 10 }, { 20, 5 }, { 70, 5 }, { 80, 5 }, { 120, 5 }, { 60, 5 }, { 5, 5 } },
          "begin 0 1 2 1 0 end" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        Rig rig;
        juce::Component& view = *rig.choice;
        view.mouseDown (mouseEvent (view, row.path.front()));
        for (size_t i = 1; i < row.path.size(); ++i)
            view.mouseDrag (mouseEvent (view, row.path[i], juce::ModifierKeys::leftButtonModifier, row.path.front()));
        view.mouseUp (mouseEvent (view, row.path.back(), {}, row.path.front()));
        EXPECT_EQ (rig.heard(), juce::String (row.heard));
    }
}

TEST (SegmentedChoice, AHostChangeMovesTheBrightCellAndDestroyingMidPressEndsTheGesture)
{
    Rig rig;
    rig.grace.setValueNotifyingHost (rig.grace.convertTo0to1 (3.0f)); // as automation would, on this thread
    EXPECT_EQ (rig.choice->selected, 3);

    // From another thread the change arrives through the message loop.
    std::thread automation ([&] { rig.grace.setValueNotifyingHost (rig.grace.convertTo0to1 (0.0f)); });
    automation.join();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (rig.choice->selected, 0);

    rig.host.events.clear();
    rig.choice->mouseDown (mouseEvent (*rig.choice, { 110, 10 }));
    rig.choice.reset();
    EXPECT_EQ (rig.heard(), "begin 2 end");
}

TEST (SegmentedChoice, TextsDotsAndAnIndexBeyondTheTexts)
{
    LanguageScope english (1);
    Rig rig;
    rig.choice->setSize (200, 40);

    // Plain: the selected text bright, the others dim.
    auto image = paintView (*rig.choice);
    EXPECT_GT (maxAlpha (image, { 50, 0, 50, 40 }), 0xe0);
    auto hue = [&] (juce::Rectangle<int> area)
    {
        juce::Colour best;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                    best = image.getPixelAt (x, y);
        return best;
    };
    EXPECT_TRUE (sameHue (hue ({ 50, 0, 50, 40 }), colours::text, 6));
    EXPECT_TRUE (sameHue (hue ({ 150, 0, 50, 40 }), colours::dim, 6));

    // Dot style: the line at y = 35 from the first centre (25) to the last (175), small dots,
    // the big bright dot on the selected cell, the texts above h - 10.
    rig.choice->dotStyle = true;
    image = paintView (*rig.choice);
    EXPECT_NEAR ((int) at (image, 100, 34).getAlpha() + at (image, 100, 35).getAlpha(), 0x40, 4); // 1 px, centred on 35
    EXPECT_EQ (at (image, 15, 35).getAlpha(), 0);   // the line starts at the first centre
    EXPECT_EQ (at (image, 185, 35).getAlpha(), 0);
    EXPECT_TRUE (close (at (image, 75, 35), colours::text, 4));       // the selected cell's dot, 8 across
    EXPECT_TRUE (close (at (image, 78, 35), colours::text, 40));
    EXPECT_LT (at (image, 125, 33).getAlpha(), 0x20);                 // a small dot is 3 across
    EXPECT_EQ (maxAlpha (image, { 0, 30, 200, 1 }), 0);               // nothing between the texts and the dots
    EXPECT_GT (maxAlpha (image, { 50, 0, 50, 30 }), 0xe0);

    // A cell painter replaces the texts, and learns which cell is selected.
    std::vector<std::pair<int, bool>> painted;
    rig.choice->cellPainter = [&] (juce::Graphics&, juce::Rectangle<float> cell, int i, bool selected)
    {
        EXPECT_EQ (cell, juce::Rectangle<float> (50.0f * (float) i, 0.0f, 50.0f, 30.0f));
        painted.push_back ({ i, selected });
    };
    image = paintView (*rig.choice);
    EXPECT_EQ (painted, (std::vector<std::pair<int, bool>> { { 0, false }, { 1, true }, { 2, false }, { 3, false } }));
    EXPECT_EQ (maxAlpha (image, { 0, 0, 200, 30 }), 0);

    // Fewer texts than choices: the parameter at a choice without a text brightens nothing.
    rig.choice->cellPainter = nullptr;
    rig.choice->texts = { "Off", "Few" };
    rig.grace.setValueNotifyingHost (rig.grace.convertTo0to1 (3.0f));
    ASSERT_EQ (rig.choice->selected, 3);
    image = paintView (*rig.choice);
    EXPECT_LT (maxAlpha (image, { 0, 30, 200, 10 }), 0xa0); // no big bright dot anywhere
    EXPECT_LT (hue ({ 0, 0, 200, 30 }).getBrightness(), colours::text.getBrightness() - 0.1f);
}
