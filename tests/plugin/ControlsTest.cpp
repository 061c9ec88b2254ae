// The window's controls with the real processor: each control moves its parameter (with
// the host's gesture) and follows it back, the handlers set what they name without a
// gesture, and every control carries its hover text, its caption the same.
#include "editor/FeelCell.h"
#include "editor/PluginEditor.h"
#include "engine/arp/ArpTables.h"
#include "engine/form/SectionStep.h"
#include "engine/library/SongLibrary.h"
#include "processor/ParameterIds.h"
#include "shell/Settings.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/plugin/RepaintRecorder.h"
#include "tests/plugin/TranslationFixture.h"

using namespace zevo::test;
namespace pid = tolvane::pid;

namespace
{
using Window = TolvaneChordsEditor;

// What the host hears of one parameter.
struct HostEar : juce::AudioProcessorParameter::Listener
{
    // Counting starts when the ear is created, so a test sets its starting values first and makes
    // the ear afterwards. The ear keeps a plain reference, so the parameter must outlive it.
    explicit HostEar (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    // Taking the listener off again matters because the processor lives on after a scope such as
    // one case or one table row. Without it the parameter would go on calling an ear that is gone.
    ~HostEar() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override { ++values; }
    // Starts and ends are counted apart, so a gesture that is opened and not closed shows up as 1
    // and 0 and does not cancel out.
    void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends) += 1; }
    juce::AudioProcessorParameter& parameter;
    int values = 0, begins = 0, ends = 0;
};

// Builds one event as a component's own mouse handlers take it, so a drag can be played without a
// real pointer. The position is in the component's own coordinates, and the same point serves as
// the place where the button went down. It counts as a single click with no drag.
juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> at)
{
    // The left button is marked as held in each event made here, the one given to mouseUp
    // included.
    const juce::ModifierKeys mods (juce::ModifierKeys::leftButtonModifier);
    const auto now = juce::Time::getCurrentTime();
    // The component is both the one that gets the event and the one it began on, so no coordinates
    // need converting between parents and children.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                             0.0f, &c, &c, now, at, now, 1, false);
}

// Turns an id into the parameter object itself, which a HostEar needs to listen to and which also
// gives the range and the normalised value. A failed lookup prints the id.
juce::RangedAudioParameter& param (TolvaneChordsProcessor& p, const char* id)
{
    // An id that is not in the parameter tree gives null here, so a misspelt one in a table is
    // reported by the check that follows.
    auto* parameter = p.apvts.getParameter (id);
    EXPECT_NE (parameter, nullptr) << id;
    return *parameter;
}

// Says how a control is worked and read in expectBound(). The kind must fit the control's real
// class, because each branch casts to it: a list to ComboBox, a slider to Slider, a toggle to
// Button, segments to SegmentedChoice.
enum class Kind { list, slider, toggle, segments };

// One row of a table: a parameter and the control that should move it. The control is held by its
// base class so that lists, knobs and buttons fit in one table.
struct Binding
{
    const char* id;
    Kind kind;
    // Not owned: it points at a member of the window, so a table must not outlive the window it
    // was made from.
    juce::Component* control;
};

// The player moves the control once; then the host moves the parameter elsewhere.
void expectBound (Window& w, TolvaneChordsProcessor& p, const Binding& b)
{
    // The tables run through dozens of rows with the same checks, so each failure has to carry the
    // id of its row.
    SCOPED_TRACE (b.id);
    auto& parameter = param (p, b.id);
    // Listens until the end of the function, so it hears the player's move and the host's. That is
    // why each branch reads the value count before it calls setPlain(), which would add to it.
    HostEar ear (parameter);
    // This is the normalised value, from 0 to 1, not the plain one. The slider branch uses it to
    // choose a direction and to see that something moved.
    const float before = parameter.getValue();
    switch (b.kind)
    {
        case Kind::list:
        {
            auto& box = *dynamic_cast<juce::ComboBox*> (b.control);
            // The number of choices comes from the parameter and not from the list, so wrapping
            // follows what the parameter can hold. The cast is to a reference: a parameter that is
            // not a choice throws here.
            const int n = dynamic_cast<juce::AudioParameterChoice&> (parameter).choices.size();
            // One further, and from the last item round to the first: with four choices, item 3
            // leads to (3 + 1) % 4 = 0. So the new item differs from the old one wherever the list
            // stood.
            const int next = (box.getSelectedItemIndex() + 1) % n;
            // With a synchronous notification the list's listeners run inside this call, so the
            // parameter can be read on the next line without pumping messages.
            box.setSelectedItemIndex (next, juce::sendNotificationSync);
            EXPECT_EQ ((int) plainValue (p, b.id), next);
            // Exactly one write. Two would mean that the list reaches the parameter by two ways at
            // once, for instance through an attachment and a handler.
            EXPECT_EQ (ear.values, 1);
            // The host goes one step past the player: from item 0 of four the player picks 1 and
            // the host sets 2. With two choices this ends where the row began.
            setPlain (p, b.id, (float) ((next + 1) % n));
            // The list is read only after this call, so a list that the window refreshes here, and
            // not through an attachment, is covered as well.
            w.syncFeelBindings();
            EXPECT_EQ (box.getSelectedItemIndex(), (next + 1) % n);
            break;
        }
        case Kind::slider:
        {
            auto& slider = *dynamic_cast<juce::Slider*> (b.control);
            // Both the start of the drag and its end are reckoned from the middle, so the slider's
            // size and place in the window do not matter.
            const auto centre = slider.getLocalBounds().getCentre().toFloat();
            // Right and up turn it up: away from the end it stands nearer.
            const float sign = before > 0.5f ? -1.0f : 1.0f;
            // The drag moves on both axes, so it turns a horizontal slider and also a knob that is
            // dragged up and down. On a slider 100 px wide at 0.2 it goes 30 px right and 40 px
            // up; at 0.9 it goes 30 px left and 40 px down. At a full end, the wrong direction
            // would leave the value where it is.
            const auto across = centre + juce::Point<float> (sign * slider.getWidth() * 0.3f, -sign * 40.0f);
            // The order is that of a real hand: pressing opens the gesture, dragging changes the
            // value, letting go closes it. The gesture counts at the end of the function rest on
            // all three calls.
            slider.mouseDown (mouseAt (slider, centre));
            slider.mouseDrag (mouseAt (slider, across));
            slider.mouseUp (mouseAt (slider, across));
            // Only the fact that it moved is checked, since how far a drag carries depends on the
            // slider's width, style and range.
            EXPECT_NE (parameter.getValue(), before);
            // The slider holds a double and the parameter a float that has been through the
            // normalised range, so the two are compared within 0.001 and not for equality.
            EXPECT_NEAR (plainValue (p, b.id), (float) slider.getValue(), 1.0e-3f);
            // A drag may report several values on its way, so at least one is asked for here,
            // where the other kinds ask for exactly one.
            EXPECT_GE (ear.values, 1);
            const auto& range = parameter.getNormalisableRange();
            // A quarter of the way up in plain units: 25 on a range from 0 to 100, 45 on one from
            // 20 to 120. It is snapped to a step the parameter can hold, otherwise the slider
            // would rightly show another number than the one asked for. With steps of 10, 25
            // becomes 30.
            const float plain = range.snapToLegalValue (range.start + (range.end - range.start) * 0.25f);
            setPlain (p, b.id, plain);
            // Nothing is pumped or synced before this, so the slider has to follow its parameter
            // within the call to setPlain().
            EXPECT_NEAR ((float) slider.getValue(), plain, 1.0e-3f);
            break;
        }
        case Kind::toggle:
        {
            auto& button = *dynamic_cast<juce::Button*> (b.control);
            // Remembered before the click, because it is both what the click must reverse and what
            // the host puts back afterwards.
            const bool was = button.getToggleState();
            // triggerClick() only posts the click; it takes effect when the message loop runs.
            // Reading the parameter without pumping first would find the old value.
            button.triggerClick();
            pumpMessages (5);
            // The parameter holds a number, so anything above a half is read as on.
            EXPECT_EQ (plainValue (p, b.id) > 0.5f, ! was);
            EXPECT_EQ (ear.values, 1);
            // The host's move undoes the player's, so a toggle row leaves its parameter as it
            // found it. Later rows on the same window can rely on that.
            setPlain (p, b.id, was ? 1.0f : 0.0f);
            w.syncFeelBindings();
            EXPECT_EQ (button.getToggleState(), was);
            break;
        }
        case Kind::segments:
        {
            auto& row = *dynamic_cast<SegmentedChoice*> (b.control);
            // The cells are asked for at run time, so the click lands right whatever their number
            // and size. Their coordinates are the row's own, as mouseAt() expects.
            const auto cells = row.cells();
            // The cell after the selected one, round to the first from the last: with three cells
            // and cell 2 selected, (2 + 1) % 3 = 0.
            const int next = (row.selected + 1) % cells.size();
            const auto at = cells[next].getCentre();
            // Pressing and letting go happen on the same spot inside the cell, which makes it a
            // click on that cell and not a drag across the row.
            row.mouseDown (mouseAt (row, at));
            row.mouseUp (mouseAt (row, at));
            EXPECT_EQ ((int) plainValue (p, b.id), next);
            EXPECT_EQ (ear.values, 1);
            setPlain (p, b.id, (float) ((next + 1) % cells.size()));
            // Like the sliders, the row must follow the host by itself: no syncFeelBindings()
            // comes before this check.
            EXPECT_EQ (row.selected, (next + 1) % cells.size());
            break;
        }
    }
    // Every edit of the player's is one gesture for the host's automation.
    EXPECT_EQ (ear.begins, 1);
    // Both counts are read after the host's move too. A control that answered the host by writing
    // back with a gesture of its own would bring them to 2.
    EXPECT_EQ (ear.ends, 1);
}

} // namespace

// The rows share one processor and one window and are run in order, and a list, slider or segment
// row leaves its parameter where the host put it. expectBound() starts from whatever it finds, so
// a row needs no particular value to begin with.
TEST (WindowControls, SongWaysAndFeelSettingsMoveTheirParameters)
{
    // The processor is declared before the window in each of these tests. The window is built on
    // it, and C++ destroys locals in reverse, so the window goes first.
    TolvaneChordsProcessor p;
    Window w (p);
    // Ids come from the shared constants or are written out, and both end up as plain strings. The
    // mode list is left out on purpose: it has three items for two values, which the wrapping in
    // expectBound() does not fit, and it has a test of its own below.
    const Binding table[] = {
        { pid::style, Kind::list, &w.styleBox.combo },
        { pid::key, Kind::list, &w.keyBox.combo },
        { "register", Kind::list, &w.registerBox.combo },
        { "timing", Kind::list, &w.timingBox.combo },
        { "cadenceLen", Kind::list, &w.wayLengthBox.combo },
        { "cadenceEnding", Kind::list, &w.endingBox.combo },
        { "velFeel", Kind::list, &w.fingerBalanceBox.combo },
        { "liveGrace", Kind::list, &w.graceBox.combo },
        { "rollMs", Kind::slider, &w.spreadStepSlider.slider },
        { "velTiming", Kind::slider, &w.louderEarlierSlider.slider },
        { "graceMs", Kind::slider, &w.graceSpeedSlider.slider },
        { "graceOverlap", Kind::slider, &w.graceOverlapSlider.slider },
        { "graceLands", Kind::list, &w.graceLandsBox.combo },
        { "velTop", Kind::slider, &w.velTopSlider.slider },
        { "velInner", Kind::slider, &w.velInnerSlider.slider },
        { "velBass", Kind::slider, &w.velBassSlider.slider },
        { "open", Kind::toggle, &w.openToggle },
        { "holdCommon", Kind::toggle, &w.holdCommonToggle },
        { "bassMode", Kind::list, &w.bassBox.combo },
        { "section", Kind::list, &w.sectionBox.combo },
        { "bridgeWay", Kind::list, &w.bridgeColourBox.combo },
        { "cadenceTarget", Kind::list, &w.wayTargetBox.combo },
        { "keyswitches", Kind::toggle, &w.keyswitchToggle },
        { "graceOn", Kind::toggle, &w.graceOnToggle },
        { "bypass", Kind::toggle, &w.thruButton },
    };
    for (const auto& b : table)
        expectBound (w, p, b);
}

// The arpeggio, the wheel, the runs and the take. "velFeel" and "liveGrace" come back here through
// their segments after the song test moved them through their lists: two controls stand for one
// parameter, and each has to work by itself.
TEST (WindowControls, MotionPlayAndTakeControlsMoveTheirParameters)
{
    TolvaneChordsProcessor p;
    Window w (p);
    // A segment row is held through a pointer in its captioned holder, hence the get() where the
    // other rows take an address. The holder keeps the ownership.
    const Binding table[] = {
        { "arpOn", Kind::toggle, &w.arpOn },
        { "arpSync", Kind::toggle, &w.arpSync },
        { "arpPattern", Kind::list, &w.arpPattern },
        { "arpRate", Kind::segments, w.arpRateSegment.choice.get() },
        { "arpVoices", Kind::segments, w.arpVoicesSegment.choice.get() },
        { "arpOctaves", Kind::segments, w.arpOctavesSegment.choice.get() },
        { "arpGate", Kind::slider, &w.arpGate },
        { "accentAmt", Kind::slider, &w.accentAmt },
        { "dynamics", Kind::slider, &w.dynamics },
        { "swingPct", Kind::slider, &w.swingPct },
        { "accent", Kind::list, &w.accent },
        { "wheelVoicing", Kind::toggle, &w.wheelVoicingToggle },
        { "autoFingers", Kind::toggle, &w.autoFingersToggle },
        { "tightFast", Kind::toggle, &w.tightFastToggle },
        { "velFeel", Kind::segments, w.fingerBalanceSegment.choice.get() },
        { "liveGrace", Kind::segments, w.graceSegment.choice.get() },
        { "bassRing", Kind::list, &w.bassRingBox.combo },
        { "runSync", Kind::toggle, &w.runSync },
        { "takeGraceBeat", Kind::toggle, &w.graceBeatToggle },
        { "takeBassType", Kind::list, &w.bassLongBox },
        { "takeSwingPct", Kind::slider, &w.takeSwingAmount },
        { "graceAmount", Kind::list, &w.graceAmountBox },
        { "fillOn", Kind::toggle, &w.fillToggle },
        { "fillAmount", Kind::list, &w.fillAmountBox },
    };
    for (const auto& b : table)
        expectBound (w, p, b);
    // The run knob follows "runSync" (it was put back on above).
    setPlain (p, "runSync", 1.0f);
    // One knob serves two settings: a note value while sync is on, a time in ms while it is off.
    // It therefore has to be attached for sync before it can be tried against "runRate"; otherwise
    // the drag could move the other parameter.
    w.attachRunKnob (true);
    expectBound (w, p, { "runRate", Kind::slider, &w.runSpeed });
}

// The parameter has two values but the list has three items, so the list cannot simply be
// attached. This test holds the mapping that takes its place: item id = value + 1 for Major and
// Minor, and an item for Dominant that can be shown but not chosen by hand.
TEST (WindowControls, TheModeListShowsMinorAsMinorBesideItsDisabledDominant)
{
    TolvaneChordsProcessor p;
    Window w (p);
    auto& box = w.modeBox.combo;
    // Stops the test if the count is wrong, since the checks after it address the items by
    // position and id.
    ASSERT_EQ (box.getNumItems(), 3);
    EXPECT_EQ (box.getItemText (2), "Dominant");
    // Positions count from 0 and ids from 1, so the item at position 2 above and the id 3 here are
    // the same one, Dominant.
    EXPECT_FALSE (box.isItemEnabled (3));
    EXPECT_TRUE (box.isItemEnabled (2));

    // An attachment would map Minor (1.0) onto the last of three items.
    setPlain (p, pid::mode, 1.0f);
    // The arithmetic behind this: a combo box attachment multiplies the normalised value by the
    // number of items less one, so 1.0 * (3 - 1) = 2, the third item. The window's own sync has to
    // give id 2 instead.
    w.syncFeelBindings();
    EXPECT_EQ (box.getSelectedId(), 2);
    // The way back is tried too: value 0 must give id 1, so a list that stays on Minor once it has
    // been there would fail.
    setPlain (p, pid::mode, 0.0f);
    w.syncFeelBindings();
    EXPECT_EQ (box.getSelectedId(), 1);

    // Made after the host's moves above, so the counts from here on belong to the list alone.
    HostEar ear (param (p, pid::mode));
    // The player's direction of the same mapping: id 2 is written as 2 - 1 = 1, within one
    // gesture.
    box.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (plainValue (p, pid::mode), 1.0f);
    EXPECT_EQ (ear.begins, 1);
    // The tick shows a verse on the dominant with the third item: that writes nothing back.
    box.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (plainValue (p, pid::mode), 1.0f);
    // The value alone would not prove it, since writing 1 over 1 changes nothing. The count is
    // still the 1 from choosing Minor, so no second write took place.
    EXPECT_EQ (ear.values, 1);
    // The segment that stands in for this list shows no caption of its own.
    EXPECT_FALSE (w.modeSegment.label.isVisible());
}

// The counterpart to the bound controls: buttons, arrows, presets and callbacks that set a value
// in one stroke. They write the parameter but open no gesture, so the ear is expected to hear
// values and neither a start nor an end.
TEST (WindowControls, HandlersSetTheirParameterWithoutAGesture)
{
    TolvaneChordsProcessor p;
    Window w (p);
    {
        // Four clicks on New bring the first bridge back.
        setPlain (p, pid::bridgeVariant, 0.0f);
        // Comes after the starting value is set, so the four writes counted below are those of the
        // four clicks.
        HostEar ear (param (p, pid::bridgeVariant));
        std::vector<int> seen;
        // The variant goes up by one and wraps after 3, so from 0 the clicks give 1, 2, 3 and (3 +
        // 1) % 4 = 0.
        for (int i = 0; i < 4; ++i)
        {
            w.newBridgeButton.triggerClick();
            // Each click is pumped through before the value is read. Four clicks posted in one go
            // would leave no value in between to look at.
            pumpMessages (5);
            seen.push_back ((int) plainValue (p, pid::bridgeVariant));
        }
        EXPECT_EQ (seen, (std::vector<int> { 1, 2, 3, 0 }));
        EXPECT_EQ (ear.values, 4);
        // Neither count can go below zero, so a sum of 0 means that both are 0.
        EXPECT_EQ (ear.begins + ear.ends, 0);
    }

    // One step of a script. The step acts, then the named parameter must hold the expected plain
    // value.
    struct Case
    {
        const char* name;
        // The actions capture the window and the processor by reference and are run before this
        // test returns, while both still exist.
        std::function<void()> act;
        const char* id;
        float expected;
    };
    // The order of the rows matters, as several start from what the one before left. The pattern
    // goes from 0 back to 27, then on to 0; the accent from 24 on to 0, then back to 24. In the
    // take, a preset keeps a grid that is already chosen (1), but after Off (0) it turns on the
    // 1/16 grid (2). The row with the empty action reads the 54 % which the preset before it set.
    // A new row belongs where it does not break such a chain.
    const Case cases[] = {
        { "preset D", [&] { w.swingPresets.onPick (3); }, "swingPct", 62.0f },
        { "grid 1/16", [&] { w.swingGrid16.triggerClick(); pumpMessages (5); }, "swingGrid", 1.0f },
        { "grid 1/8", [&] { w.swingGrid8.triggerClick(); pumpMessages (5); }, "swingGrid", 0.0f },
        { "pattern back from Up", [&] { setPlain (p, "arpPattern", 0); w.patternPrev.onClick(); }, "arpPattern", 27.0f },
        { "pattern on", [&] { w.patternNext.onClick(); }, "arpPattern", 0.0f },
        { "accent on from the last", [&] { setPlain (p, "accent", 24); w.accentNext.onClick(); }, "accent", 0.0f },
        { "accent back", [&] { w.accentPrev.onClick(); }, "accent", 24.0f },
        { "take grid 1/8", [&] { w.takeSwing8.triggerClick(); pumpMessages (5); }, "takeSwingGrid", 1.0f },
        { "take grid 1/8 again", [&] { w.takeSwing8.triggerClick(); pumpMessages (5); }, "takeSwingGrid", 1.0f },
        { "take preset B keeps 1/8", [&] { w.takeSwingPresets.onPick (1); }, "takeSwingGrid", 1.0f },
        { "take Off", [&] { w.takeSwingOff.triggerClick(); pumpMessages (5); }, "takeSwingGrid", 0.0f },
        { "take preset B swings 1/16", [&] { w.takeSwingPresets.onPick (1); }, "takeSwingGrid", 2.0f },
        { "take preset B", [] {}, "takeSwingPct", 54.0f },
        { "Chords", [&] { setPlain (p, pid::melodyMode, 1); w.chordsButton.triggerClick(); pumpMessages (5); }, "melodyMode", 0.0f },
        { "variation", [&] { w.formStrip.onVariation (321); }, "variation", 321.0f },
        { "solo colours", [&] { w.formStrip.onSoloColours (1); }, "soloColour", 1.0f },
        { "new pre-chorus", [&] { setPlain (p, pid::preVariant, 3); w.formStrip.onNewSection ('P'); }, "preVariant", 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh ear for each step, on the parameter that step names, and made before the action
        // so that a gesture from the action is heard.
        HostEar ear (param (p, c.id));
        c.act();
        EXPECT_EQ (plainValue (p, c.id), c.expected);
        // Some actions call setPlain() themselves to set the scene. That also opens no gesture, so
        // the expected count stays 0 for them as well.
        EXPECT_EQ (ear.begins + ear.ends, 0);
    }
    // The lamps are lit by the tick alone: a click never flips them.
    EXPECT_FALSE (w.swingGrid8.getToggleState());
    EXPECT_FALSE (w.takeSwing8.getToggleState());

    // The knobs go back to their own values on a double-click.
    const std::pair<juce::Slider*, double> knobs[] = { { &w.arpGate, 70 }, { &w.accentAmt, 100 }, { &w.dynamics, 15 },
                                                       { &w.swingPct, 50 }, { &w.takeSwingAmount, 54 } };
    // The numbers repeat what the hover texts promise: 70 for the length, 100 for the accent's
    // strength, 15 for the dynamics and 50 for the swing. The take's swing goes back to 54, the
    // value of preset B. Changing one of these means changing the text with it.
    for (const auto& [knob, value] : knobs)
    {
        EXPECT_TRUE (knob->isDoubleClickReturnEnabled());
        EXPECT_EQ (knob->getDoubleClickReturnValue(), value);
        // The suffix begins with a space, so a knob reads "70 %" as the hover texts write it.
        EXPECT_EQ (knob->getTextValueSuffix(), " %");
    }
}

// Covers the choices that search the song library, then the buttons whose work is left to the
// audio thread. Song numbers count from 1 and the table from 0, so song n is kProgressions[n - 1]
// throughout.
TEST (WindowControls, NewSectionsAndTheRequestButtons)
{
    TolvaneChordsProcessor p;
    Window w (p);
    // After the last song the search starts again at song 1.
    setPlain (p, pid::progression, 762);
    // Song 762 stands at index 761. Its group and its major or minor are what the next song has to
    // share.
    const auto& last = tolvane::kProgressions[761];
    // Song numbers begin at 1, so 0 can stand for "none found yet" and keeps the loop going.
    int expected = 0;
    // A plain search from song 1 for the first one of the same group and mode, worked out apart
    // from the window's own search. If songs 5 and 9 both fitted, 5 would be expected. The last
    // song itself is left out, so the answer has to be a different one.
    for (int n = 1; n < 762 && expected == 0; ++n)
        if (tolvane::kProgressions[n - 1].group == last.group && tolvane::kProgressions[n - 1].minor == last.minor)
            expected = n;
    setPlain (p, pid::chorusSong, 0);
    // Has to be read before the verse changes: an automatic chorus is chosen to go with the verse,
    // so afterwards it could be another song.
    const int chorusBefore = p.chorusIndex();
    // 'A' is the verse. The callback is called directly, so its result is there at once and
    // nothing needs pumping.
    w.formStrip.onNewSection ('A');
    EXPECT_EQ ((int) plainValue (p, pid::progression), expected);
    // An automatic chorus is pinned to the one that played.
    EXPECT_EQ ((int) plainValue (p, pid::chorusSong), chorusBefore);

    // A new chorus: never the verse, never the chorus in force, never on the verse's first root.
    setPlain (p, pid::progression, 331);
    // Verse and chorus are set to the same song, so the single comparison with 331 below rules out
    // both of them.
    setPlain (p, pid::chorusSong, 331);
    w.formStrip.onNewSection ('B');
    // A song number from 1 up, hence the chorus - 1 when it is used as an index; the verse, song
    // 331, is index 330.
    const int chorus = (int) plainValue (p, pid::chorusSong);
    EXPECT_NE (chorus, 331);
    // A different song may still begin on the same chord, so the first roots are compared as well.
    // The helper gives the first root that is played, which is what a listener would hear as a
    // repeat.
    EXPECT_NE (tolvane::firstPlayedRoot (&tolvane::kProgressions[chorus - 1]),
               tolvane::firstPlayedRoot (&tolvane::kProgressions[330]));

    // The request flags: stored true, for the audio thread to take.
    w.journey.push (3, 0, false, juce::Colours::white);
    w.resetButton.triggerClick();
    w.goHomeButton.triggerClick();
    // One pump serves both posted clicks. The form's restart after it is a direct call and needs
    // none.
    pumpMessages (5);
    w.formStrip.onRestart();
    // The flags are atomics because the window sets them and another thread reads them. This test
    // processes no audio in between, so all three must still be standing when they are read.
    EXPECT_TRUE (p.restartRequest.load());
    EXPECT_TRUE (p.keyResetRequest.load());
    EXPECT_TRUE (p.formRestartRequest.load());

    // The form may be typed with spaces and is stored without them: "A B" becomes "AB".
    w.formStrip.onChange ("A B");
    EXPECT_EQ (p.getForm(), "AB");
}

// The two switches are properties in the saved state, not host parameters, so a project can hold
// both as true. The test starts from that conflict and follows the pair (journey, scale) through
// the clicks: on/on as loaded, then on/off, off/off, off/on and on/off again.
TEST (WindowControls, JourneyAndScaleAreOneOfTwoInTheSavedState)
{
    TolvaneChordsProcessor p;
    // A reference to the processor's own tree, so later reads see what the window has written.
    auto& state = p.apvts.state;
    state.setProperty ("journeyOn", true, nullptr);
    // Both are written before the window exists, because the buttons are first checked straight
    // after it is built, without a sync in between.
    state.setProperty ("scaleOn", true, nullptr);
    Window w (p);
    // When both are stored as on, the buttons show Scale. The stored conflict is not repaired by
    // merely opening the window, as the check on "journeyOn" shows.
    EXPECT_TRUE (w.scaleToggle.getToggleState());
    EXPECT_FALSE (w.journeyToggle.getToggleState());
    EXPECT_TRUE ((bool) state.getProperty ("journeyOn")); // untouched until a click

    // Click and pump together, since the posted click has no effect until messages run.
    auto click = [] (juce::Button& b) { b.triggerClick(); pumpMessages (5); };
    click (w.journeyToggle);
    EXPECT_TRUE (w.journeyToggle.getToggleState());
    EXPECT_FALSE (w.scaleToggle.getToggleState());
    EXPECT_TRUE ((bool) state.getProperty ("journeyOn"));
    // Turning Journey on has to write Scale as off too. Changing only the button would bring the
    // conflict back when the project is next loaded.
    EXPECT_FALSE ((bool) state.getProperty ("scaleOn"));

    // A second click turns Journey off and leaves both off: the two exclude each other, but
    // neither has to be on.
    click (w.journeyToggle);
    EXPECT_FALSE ((bool) state.getProperty ("journeyOn"));
    // Scale does not come back by itself when Journey goes off.
    EXPECT_FALSE (w.scaleToggle.getToggleState());

    // The other order: with Scale on, a click on Journey must switch Scale off in the state, so
    // the latest click wins.
    click (w.scaleToggle);
    click (w.journeyToggle);
    EXPECT_FALSE ((bool) state.getProperty ("scaleOn"));
    EXPECT_TRUE ((bool) state.getProperty ("journeyOn"));
}

// Two kinds of switch are kept in two places. Hover help and the sky live in the settings file and
// hold for any window; the tips line lives in the project's state. The log and the tips also
// change the window's height.
TEST (WindowControls, LogTipsAndTheSettingsFileSwitches)
{
    // The settings file outlives a test, so a value left by an earlier run would hide the default.
    // The keys are removed, not set to true, since a missing key is the case to try, and this
    // comes before the window reads them.
    zevoSettings().removeValue ("hoverHelp");
    zevoSettings().removeValue ("sunSky");
    TolvaneChordsProcessor p;
    Window w (p);
    // Missing settings: both on.
    EXPECT_TRUE (w.hoverHelpToggle.getToggleState());
    EXPECT_TRUE (w.sunSkyToggle.getToggleState());
    EXPECT_TRUE (w.journey.sunOn);

    auto click = [] (juce::Button& b) { b.triggerClick(); pumpMessages (5); };
    click (w.hoverHelpToggle);
    // The fallback given here is true, so a false can only come from a value that was really
    // stored.
    EXPECT_FALSE (zevoSettings().getBoolValue ("hoverHelp", true));
    click (w.sunSkyToggle);
    EXPECT_FALSE (zevoSettings().getBoolValue ("sunSky", true));
    // The sky switch must reach the JOURNEY view straight away and not only the next time a window
    // opens.
    EXPECT_FALSE (w.journey.sunOn);
    {
        // A second window on the same processor shows that the settings are read when a window is
        // built. The block closes it again before the clicks go on.
        Window again (p);
        EXPECT_FALSE (again.hoverHelpToggle.getToggleState());
        EXPECT_FALSE (again.sunSkyToggle.getToggleState());
    }
    // Turns both switches on again, so they are not left off for whatever uses the settings next.
    click (w.hoverHelpToggle);
    click (w.sunSkyToggle);

    // The heights that follow are those of this tab, so it has to be chosen before the first
    // click.
    w.onTabChange (4);
    const std::pair<juce::Button*, int> steps[] = { { &w.logButton, 1013 }, { &w.tipsToggle, 987 },
                                                    { &w.logButton, 787 }, { &w.tipsToggle, 813 } };
    for (const auto& [button, height] : steps)
    {
        click (*button);
        EXPECT_EQ (w.getHeight(), height);
        // Opening a panel makes the window taller; the width stays the same through all four
        // steps.
        EXPECT_EQ (w.getWidth(), 940);
        // The button that clears the log comes and goes with the log, so the two are compared with
        // each other at each step instead of with a fixed value.
        EXPECT_EQ (w.clearLogButton.isVisible(), w.logView.isVisible());
        EXPECT_EQ (w.tips.isVisible(), w.tipsToggle.getToggleState());
        // A missing property counts as on, like the button. The first step needs that, because
        // nobody has clicked the tips by then.
        EXPECT_EQ ((bool) p.apvts.state.getProperty ("showNext", true), w.tipsToggle.getToggleState());
    }

    // The lines are kept in a list and shown as text in the view, so both are filled here.
    // Clearing only one would leave the two out of step.
    w.logLines.add ("a line");
    w.logView.setText ("a line");
    // The log has been shut again by now and this button is hidden with it. triggerClick() does
    // not depend on a button being visible, so the clearing itself is still tried.
    click (w.clearLogButton);
    EXPECT_TRUE (w.logLines.isEmpty());
    EXPECT_TRUE (w.logView.isEmpty());
}

TEST (WindowControls, ThePatternListHasItsHeadingsAndTheAccentsStayEnglish)
{
    // The scope is declared before the window so that the texts are translated while the window
    // builds its lists, and so that it outlives the window. Each line of the table pairs the
    // English text, which is the key, with its translation.
    TranslationScope scope (2, "language: German\n\"Up\" = \"Auf\"\n\"Plain\" = \"Einfach\"\n\"Flat\" = \"Flach\"\n");
    TolvaneChordsProcessor p;
    Window w (p);
    juce::StringArray entries;
    int headings = 0;
    // The list's own item count leaves headings out, so the menu behind it is walked to see them
    // in their places.
    for (juce::PopupMenu::MenuItemIterator it (*w.arpPattern.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        headings += item.isSectionHeader ? 1 : 0;
        entries.add (item.text);
    }
    // 28 patterns and 7 headings make 35 rows.
    EXPECT_EQ (entries.size(), 35);
    EXPECT_EQ (headings, 7);
    // Row 0 is a heading and row 1 the first pattern, and both are translated. A text with no line
    // in the table keeps its English, which is why "Studies" and "Prelude" can be looked up as
    // they are.
    EXPECT_EQ (entries[0], "Einfach");
    EXPECT_EQ (entries[1], "Auf");
    // The pattern comes directly after its heading, so a heading slipped in one place too early or
    // too late is noticed.
    EXPECT_EQ (entries.indexOf ("Studies") + 1, entries.indexOf ("Prelude"));
    EXPECT_EQ (w.arpPattern.getNumItems(), 28);
    // An id is the pattern's number plus one, since a combo box keeps id 0 for "nothing chosen".
    // Pattern 27, the last, has id 28, and headings use up no number.
    EXPECT_EQ (w.arpPattern.getItemId (27), 28);
    EXPECT_EQ (w.arpPattern.getItemText (27), "Trill turn");

    // Stops here if the count is wrong, because the loop reads 25 names from the engine's table.
    ASSERT_EQ (w.accent.getNumItems(), 25);
    // Each name is compared with the engine's own table. The German table above has a word for
    // "Flat", so a list that was put through the translation would differ.
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ (w.accent.getItemText (i), tolvane::kAccentNames[i]);
    EXPECT_EQ (w.accent.getItemId (24), 25);
}

// Judges the little pictures by their pixels: a finger's height is found by looking down its
// column until something is painted. Row numbers grow downwards, so a smaller number means a
// taller finger.
TEST (WindowControls, FingerBalanceCellsDrawTheirFingers)
{
    // The topmost painted row of each finger's column.
    auto tops = [] (int index)
    {
        // The image starts out transparent and has an alpha channel, so whatever has alpha was
        // painted by the cell.
        juce::Image image (juce::Image::ARGB, 40, 30, true);
        juce::Graphics g (image);
        paintFeelCell (g, { 0.0f, 0.0f, 40.0f, 30.0f }, index, true);
        std::vector<int> out;
        for (int k = 0; k < 5; ++k)
        {
            // The fingers stand 6 px apart, and each is sampled 2 px inside its left edge, away
            // from the blurred side. That gives the columns 8, 14, 20, 26 and 32.
            const int x = 6 + 2 + 6 * k;
            int y = 0;
            // An alpha below 0x40, a quarter of full, is taken as a soft edge and skipped. The
            // height is tested first, so no row outside the image is read, and a column with
            // nothing in it gives 30.
            while (y < 30 && image.getPixelAt (x, y).getAlpha() < 0x40)
                ++y;
            out.push_back (y);
        }
        return out;
    };
    const auto even = tops (0);
    const auto lively = tops (2);
    // In Even the fingers weigh the same, so all five tops must be on the same row as the first.
    for (int k = 1; k < 5; ++k)
        EXPECT_EQ (even[(size_t) k], even[0]);
    // 0.7 and 1.0 of 15 px: the bass stands 4.5 px taller in Lively.
    EXPECT_NEAR (even[4] - lively[4], 4.5, 1.0);
    // Within Lively itself, the last finger, the bass, must stand higher than the second one.
    EXPECT_LT (lively[4], lively[1]);
    // No cell beyond the three.
    juce::Image image (juce::Image::ARGB, 40, 30, true);
    juce::Graphics g (image);
    // Index 3 is one past the last cell and must draw nothing. The pixel looked at lies in the
    // first finger's column, x = 8, as in the scan above.
    paintFeelCell (g, { 0.0f, 0.0f, 40.0f, 30.0f }, 3, true);
    EXPECT_EQ (image.getPixelAt (8, 20).getAlpha(), 0);
}

// The two keyboards use the same hook in different ways. The one that is played explains its keys;
// the other has a function too, but it answers with an empty text and so shows no help.
TEST (WindowControls, TheKeyboardsHoverTexts)
{
    TolvaneChordsProcessor p;
    Window w (p);
    // Stops the test when no function is set, because calling an empty std::function throws.
    ASSERT_TRUE (w.playedRava.describe != nullptr);
    EXPECT_EQ (w.playedRava.describe (60), w.describeKey (60));
    EXPECT_TRUE (w.describeKey (60).isNotEmpty());
    ASSERT_TRUE (w.sentRava.describe != nullptr);
    EXPECT_TRUE (w.sentRava.describe (60).isEmpty());
}

namespace
{
// Every control's hover text as written for the player; the one text here that names a
// macOS folder names the Linux one in the window.
std::vector<std::pair<juce::TooltipClient*, juce::String>> hoverTexts (Window& w)
{
    // The texts are compared letter for letter, and the English text is also the key under which
    // its translation is looked up. Rewording one in the window means changing it here and in the
    // translation tables, or that control falls back to English. Controls that act as a group,
    // such as the two grid buttons and the three of the take's swing, repeat the same text in each
    // row.
    const std::pair<juce::TooltipClient*, const char*> table[] = {
        { &w.fingerBalanceBox.combo, "How the pianist's fingers weigh the chord. Even: every note exactly as you play it. Natural: the top note sings a little, the inner notes stay back and are uneven, the bass leans on the first beat, and no two chords are quite alike. Lively: more of the same. It follows the variation number, so a playthrough repeats exactly." },
        { &w.graceBox.combo, "The soul pianist's finger slide on a new chord: a quick black key crushed into a chord tone - mostly up from the half step below (Eb -> E), sometimes down from the black key above (Eb -> D). Off, some or many chords. It follows the variation number. In SETTINGS (Grace lands) it can come just before the beat, the way a pianist plays it." },
        { &w.graceSpeedSlider.slider, "Grace notes (PLAY): how long the black key sounds before the chord tone. Short = crushed, long = a lazy slide. Each grace varies it a little (+-15 %)." },
        { &w.graceOverlapSlider.slider, "Grace notes: how long the black key stays down after the chord tone is struck - the finger sliding off. 0 = a clean change, 5-15 ms = a soft legato slide." },
        { &w.graceLandsBox.combo, "After the key: the grace starts when you press the key and the chord tone follows (no delay). Before the beat: the chord tone lands exactly on your key and the grace comes just before it, like a pianist - the plug-in then delays everything by the grace speed and tells the host (plug-in latency). Best for playback and recorded parts; live you feel the extra milliseconds." },
        { &w.newBridgeButton, "A new bridge: four for each colour. The bridge sits on C4, right after the chorus - it starts away from home in the opposite colour and ends on V, ready for the last chorus." },
        { &w.wayTargetBox.combo, "Where the cadence keys (C#0 / D#0) lead. Home: to I. Bridge: into the bridge's first chord, the opposite colour (see Bridge colour). Chorus: into the chorus' first chord (often IV, the lift), through its own dominant, so it lands hard. Pre-chorus: into the pre-chorus' first chord. Auto: the next part of the form; without a form, the next section in song order: verse -> pre-chorus -> chorus -> verse, the bridge -> the verse. The last press of the way plays the goal itself." },
        { &w.bridgeColourBox.combo, "How a bridge turns the song around. Relative (soft): a major song's bridge lives on its minor chords (vi, iii, ii), a minor song's on its major ones (bIII, bVI, bVII). Parallel (dramatic): a major song borrows from minor (iv, bVI, bVII, bIII), a minor song turns major (IV, V, I)." },
        { &w.sectionBox.combo, "Which part of the song you are writing. After each chord the best next chords for that part light up on that part's own octave: a verse stays near home, a pre-chorus builds to the dominant, a chorus lands, a bridge goes the other way (major song -> minor colours and back). With a form, the part you are in decides instead." },
        { &w.chorusSongBox, "The chorus, on the C3 octave (after the pre-chorus on C2) - stars on its main chords, like the verse. Auto picks a chorus that goes with the verse song: same sound, same colour (major / minor), starting on the chord with the most lift (usually IV), never on the verse's own first chord." },
        { &w.libraryLink, "Browse the library's progressions - by style. Pick one for the verse (C1); the chorus follows." },
        { &w.verseSongBox, "Pick a progression from the library. Its chords go on the C1 octave in order: C1 is chord 1, D1 chord 2 ... - play them in any order and rhythm. A new Sound brings its own song, unless you picked one from another Sound. 'The chords of the key' = I ii iii IV V vi vii." },
        { &w.resetButton, "Reset: start over - the home key, the form's first part, and every part voiced as the very first time. JOURNEY empties and the sun goes down. (Play in your DAW starts the music over the same way.)" },
        { &w.thruButton, "Thru: ZEVO plays nothing - your MIDI passes through unchanged, and ZEVO still shows it. Drag a take's MIDI onto this same track: as it plays, the chord name, SCALE, JOURNEY and the key you played follow it. Thru switches on by itself when you stop recording, and off when you press Rec. On or off, JOURNEY starts over." },
        { &w.chordsButton, "CHORDS: ZEVO plays - one key, a whole chord." },
        { &w.melodyButton, "MELODY: the MIDI goes through untouched - a dragged take plays as it is - and the window shows the notes a melody can use over the chord sounding, one octave, coloured as a traffic light: green land (3, 7), pale green safe (root, 5), yellow colour (9, 11, 13), orange passing, red spice. TRY NEXT gives three ideas. The take's MIDI on a plain track at bar 1: ZEVO follows the song." },
        { &w.songButton, "Your songs: everything that makes the song - sound, key, songs, form, ways, variation, hands - as a file you can load in any project. A * means changes that are not saved yet." },
        { &w.saveButton, "Save the song (the first time: give it a name). Saved in Music / Tolvane / ZEVO / Songs." },
        { &w.goHomeButton, "You moved to another key with the key change keys (C5-B5). Click to go back to the key in the menu - C5 does the same while you play, and pressing Play in your DAW always starts in the menu's key." },
        { &w.tips, "TRY NEXT: three chords that go well AFTER the chord you just played, each with the reason, in the colour of its octave. They change with every chord, and the same keys glow on the coloured keyboard. The first is the strongest. (The big and small stars on that keyboard are different: they mark the song's own chords and never change.)" },
        { &w.journey, "JOURNEY: your last 32 chords, from the left - how far each one is from home (low = home, high = far away), each dot in the colour of the part you played it in. The word says what the last step did: lands home, resolves, builds, opens up or floats. Move the mouse here to get the SONG and WAYS rows back." },
        { &w.journeyToggle, "Journey on: while you play, the SONG and WAYS rows make room for JOURNEY - your last chords as a curve away from home and back. Move the mouse over it, open a menu, or stop playing for 10 seconds, and the rows come back. Saved with the project." },
        { &w.scaleToggle, "Scale on: while you play, the SONG and WAYS rows make room for SCALE - one octave with the notes a melody can use over the chord sounding (the one ZEVO plays, or your take's in Thru), coloured as a traffic light: green land (3, 7), pale green safe (root, 5), yellow colour (9, 11, 13), orange passing, red spice. Only a display. Journey or Scale - one of the two. Saved with the project." },
        { &w.modWheel, "The mod wheel: push it up and the right hand climbs through the chord, one inversion a step (the dots; the lit one is where the voicing is). Gold: auto fingers on - the held chord climbs at once, one finger moves while the others hold; when the hand has to move, ZEVO presses the sustain pedal first. Blue: auto fingers off - the next chord you strike starts there (C6, or SETTINGS)." },
        { &w.pedal, "The sustain pedal: red while it is down - yours, or the one a harp run (G#0) holds." },
        { &w.hoverHelpToggle, "Show a short help when the mouse rests on a control or a key. The tour (?) is always there." },
        { &w.sunSkyToggle, "The sun behind JOURNEY and the sky over the PLAY panel, which follow your chords. Off: the Journey curve stays, nothing moves - calmer on stage or in a screen recording." },
        { &w.tipsToggle, "Show the suggested next chords (the ones that glow) as a line under the keyboard." },
        { &w.arpGate, "How long each note sounds, in % of a step: short = plucked, long = legato. Double-click = 70 %." },
        { &w.accentAmt, "How strong the accent is: from Weak (0 %, every step alike) to Strong (100 %, the preset as written). Double-click = 100 %." },
        { &w.dynamics, "A human touch: how much each step's velocity varies, the same on every playback (it follows the variation number). Double-click = 15 %." },
        { &w.swingPct, "Swing: where the second half of each 1/8 or 1/16 falls - 50 % straight, 71 % a hard shuffle. The arpeggio swings; the chords you play stay where you play them. Double-click = 50 %." },
        { &w.tightFastToggle, "The faster you play chords, the closer together their notes, as a pianist's hand gathers: 8ths about half the spread, 16ths about a third. A quarter note or more apart: the timing as it is." },
        { &w.autoFingersToggle, "On: moving the mod wheel moves the held chord at once, a finger at a time as a pianist plays it (the sustain pedal when the hand must move). Off: the held chord stays; the wheel only chooses the position the next chord is struck in - no pedal. Keyswitch C6: soft (1-31) = off, 32-127 = on. The wheel shows it: gold on, blue off." },
        { &w.chordName, "The chord that is playing, named the way the Sound plays it." },
        { &w.wheelVoicingToggle, "Push the mod wheel up and the right hand climbs through the chord, one inversion per step - the same chord, higher and brighter, the bass stays. As a pianist: one finger moves while the others hold; when the hand has to move, ZEVO presses the sustain pedal first (not if yours is down). Open voicing: only the right hand climbs. New chords keep the position. While this is on, the instrument does not get the mod wheel. With the arpeggio on, the wheel strikes nothing: the next step simply plays from the new position, in time." },
        { &w.styleBox.combo, "The Sound: how the chords are voiced, which colours the key's chords get, the timing and the swing. The Song says WHICH chords; the Sound says how they sound. Lounge / Chill is a good place to start." },
        { &w.keyBox.combo, "The home key. The key change keys (C5-B5) move away from it; C5 brings you back." },
        { &w.modeBox.combo, "Major or minor: decides the chords on the diatonic octave (C1-B1)." },
        { &w.registerBox.combo, "Where the chords sit: low, mid or high. Keyswitches G0 / A0 / B0." },
        { &w.openToggle, "Open: spread over two hands as a pianist does - the 3rd or 7th low, three colour tones high. Keyswitch A#0: soft = close, hard = open." },
        { &w.holdCommonToggle, "Notes two chords share keep ringing instead of being struck again." },
        { &w.timingBox.combo, "How the notes of a chord are spread in time, tight to wide. Auto: the Sound decides (Pianist for Lounge, Jazz, Soul, Neo-soul and Yacht Rock; Tight for Funk, Disco and Rock; Off for Pop). Off: all at once. Tight: a few ms. Relaxed: a pianist's habits - top note first, the bass a moment after - played close together. Pianist: the same habits, wider and laid back. Spread: the chord broken up from the bottom. A key struck again always lets go 10 ms first, so a sampled piano never chokes on two notes that touch - also in the MIDI your DAW records." },
        { &w.wayLengthBox.combo, "Way home (keys C#0 / D#0): how many chords the way takes to its goal (see Way goes to) - one press per chord. 2 by default; 1 = straight there, 4 = one bar of quarter notes, 8 = eighths. Into a chorus the way builds over the chorus' dominant; from the bridge back to the verse it comes home softly." },
        { &w.endingBox.combo, "The last chords before the goal. Vary picks a new ending every time, chosen to fit the chord you just played: from ii it is mostly V, from IV often the back door or iv." },
        { &w.spreadStepSlider.slider, "Spread timing: the time between the notes when the chord is broken up." },
        { &w.louderEarlierSlider.slider, "Louder notes of a chord come a little earlier, as on a real piano." },
        { &w.velTopSlider.slider, "Velocity of the top note, in % of how hard you play. 100 = unchanged." },
        { &w.velInnerSlider.slider, "Velocity of the inner notes, in % of how hard you play. 100 = unchanged." },
        { &w.velBassSlider.slider, "Velocity of the bass, in % of how hard you play. 100 = unchanged." },
        { &w.bassBox.combo, "The bass under the chord: off, deep, both octaves or high. Keyswitches C0 deep / D0 both / E0 high / F0 off." },
        { &w.keyswitchToggle, "Keyswitches, never sent on. BASS (red): C0 deep, D0 both octaves, E0 high, F0 off. WAY HOME (purple): C#0 / D#0 play the next chord on the way - alternate them for legato. CHORD (orange): F#0 held breaks every chord into single notes (soft: falling from the top, hard: rising from the bass); G0 / A0 / B0 register low / mid / high; G#0 a harp glissando on every tone of the chord you hold - the harder you strike it, the longer: soft the chord itself an octave up, then 1, 1.5, 2 and 3 octaves; as loud as the chord you hold, with the sustain pedal down until you let go; A#0 soft = close / hard = open. The speed of the runs: Runs on PLAY." },
        { &w.recButton, "Record what the plug-in sends. Then drag it onto a track." },
        { &w.clearTakeButton, "Throw away the recording and start again. (Every take is kept on Stop: Takes brings it back.)" },
        { &w.takesButton, "Takes: every take is kept when you press Stop - in ~/Library/Tolvane/ZEVO/Takes, the newest 50. Pick one to bring it back (after a Clear or a Reset, or in another project), then drag it out as before. With the take back, Thru knows its chords again." },
        { &w.dragBox, "Drag from here onto a track in your DAW to get the recorded chords as MIDI." },
        { &w.graceOnToggle, "Grace notes in the dragged MIDI (only when Grace notes on PLAY is Off - then the take has them already): a voice slides into its note from a half step below, a short crush just before the chord (only where it fits). Never live - no delay while you play." },
        { &w.graceAmountBox, "How many of the chords get a grace note." },
        { &w.fillToggle, "Fills in the dragged MIDI: on a long chord, a short line on top walks down into the next chord - made from the two chords' own tones, so it always fits." },
        { &w.fillAmountBox, "How many of the chord changes get a fill (only where there is room)." },
        { &w.logButton, "Diagnostics: every note in and out." },
        { &w.romanBox, "The chord's job in the key, as a roman numeral." },
        { &w.keyLabel, "The key you are in now. The key change keys (C5-B5) change it; C5 brings you home." },
        { &w.keyswitchDisplay, "Shows what the last keyswitch or key change did, and the current settings." },
        { &w.wayHome, "WAY HOME: press C#0 or D#0 to play the next chord on the way home - one press per chord, in time; alternate C#0 and D#0 for legato. Black keys pick an ending at once: C# tritone slide, D# classic V, F# back door, G# soul dominant, A# plagal. The way is rebuilt from every chord you play." },
        { &w.arpOn, "Arpeggio on: hold a chord and the pattern plays it on your DAW's tempo, again and again; the bass is struck and held. Tap the same chord again (let go and strike) and nothing starts over - only the dynamics change: softer or harder from the next step. Off: the chord is struck whole. Either chords or arpeggio - one switch, no keyswitch. It can be automated." },
        { &w.arpSync, "Sync to DAW on: the pattern is locked to your song's bars - step 1 always on the 1, the same on every playback (for arranging). Off: it starts from step 1 the moment you strike the chord (for playing live). Both follow the DAW's tempo." },
        { &w.arpPattern, "The pattern: how the chord is played. Plain ones walk the right hand (with Octaves); Broken, Studies (preludes, inventions, five-finger exercises), Comping, Latin, Left and right and Triplets are typical keyboard figures. The arrows step through them." },
        { &w.accent, "Accent: which 16ths of the bar are louder and which softer - the same 25 presets as the bass libraries (Pulse, Downbeat, Offbeat, Backbeat, Push, Latin 3-3-2, Shuffle ...), so the arpeggio grooves with the bass. Strength sets how much." },
        { w.arpRateSegment.choice.get(), "How long a step is, as a note value at your DAW's tempo. T = triplets (never swung)." },
        { w.arpVoicesSegment.choice.get(), "More than one voice: the line alone; with a second voice a third or a sixth below it, in the key (the old keyboard exercises, the baroque sound); or the line over the chord, which is held where it is played." },
        { w.arpOctavesSegment.choice.get(), "The plain patterns: the right hand only, or the same again one or two octaves higher. (The figures have their own octaves.)" },
        { &w.swingGrid8, "Which grid swings: the 8ths or the 16ths." },
        { &w.swingGrid16, "Which grid swings: the 8ths or the 16ths." },
        { &w.swingPresets, "Swing presets: A 50 % (straight), B 54, C 58, D 62, E 66, F 71 % (a hard shuffle)." },
        { &w.takeSwingPresets, "Swing presets: A 50 % (straight), B 54, C 58, D 62, E 66, F 71 % (a hard shuffle)." },
        { &w.bassRingBox.combo, "Repeated chords (fast 8ths): the bass is struck once and rings this long - the same bass within that time is not struck again, a new bass is. Each chord: the bass goes with every chord." },
        { &w.runLamps, "F#0 held: every chord you play is broken into single notes - strike F#0 soft and they fall from the top, hard and they rise from the bass. The one playing lights up." },
        { &w.runSync, "Sync on: the runs follow your DAW's tempo and the knob picks the note value (1/16 ... 1/64). Sync off: the knob sets the time between the notes in ms." },
        { &w.runSpeed, "How fast the runs go - the broken chords (F#0) and the harp run (G#0). With Sync: a note value at your DAW's tempo. Without: the time between the notes." },
        { &w.graceBeatToggle, "A grace played after the key pushed its chord tone a little late: in the MIDI the grace goes before the beat and the chord tone lands where you struck the key." },
        { &w.bassLongBox, "The piano's left hand on a chord held over half a bar - most of it on beat 4, a pickup into what follows (jazz a half step; soul, funk and disco the octave and jazz-funk a half step, both off the beat on the \"and\" of 4; pop and bossa the fifth). Solo: the left hand alone - the root again on a new bar, the style's note on 3, the pickup on 4. Ballad: the bass rings, the pickup on 4. Band: only the pickup into the next chord. Ballad and Band leave the low end to a real bass: the piano stays above C2. Loudness goes from the chord's bass toward the next one's." },
        { &w.takeSwingOff, "Swing the take: Off keeps your timing. 1/8 or 1/16: every chord goes onto that grid and every second step is swung - and every note that ran into the next chord ends just before it, so nothing overlaps (no editing of note ends afterwards)." },
        { &w.takeSwing8, "Swing the take: Off keeps your timing. 1/8 or 1/16: every chord goes onto that grid and every second step is swung - and every note that ran into the next chord ends just before it, so nothing overlaps (no editing of note ends afterwards)." },
        { &w.takeSwing16, "Swing the take: Off keeps your timing. 1/8 or 1/16: every chord goes onto that grid and every second step is swung - and every note that ran into the next chord ends just before it, so nothing overlaps (no editing of note ends afterwards)." },
        { &w.takeSwingAmount, "How much: 50 % straight, 71 % a hard shuffle - as in MOTION." },
        { &w.tourButton, "A short tour of ZEVO: what each part does." },
    };
    std::vector<std::pair<juce::TooltipClient*, juce::String>> out;
    // Only a text with the folder in it is changed by the replacement; the others pass through as
    // they are. The part after the folder, such as /Takes, is kept.
    for (const auto& [control, text] : table)
        out.emplace_back (control, juce::String::fromUTF8 (text).replace ("~/Library/Tolvane/ZEVO",
                                                                          "~/.local/share/Tolvane/ZEVO"));
    return out;
}
} // namespace

TEST (WindowHoverTexts, EveryControlCarriesItsTextAndEveryCaptionItsControls)
{
    TolvaneChordsProcessor p;
    Window w (p);
    // The expected text is printed with a failure, which tells which control it was, as a control
    // has no name here.
    for (const auto& [control, text] : hoverTexts (w))
        EXPECT_EQ (control->getTooltip(), text) << text;
    // This text stands outside the table because it is the same in each language. The letters
    // beyond ASCII are written as UTF-8 bytes and so have to go through fromUTF8().
    EXPECT_EQ (w.languageButton.getTooltip(),
               juce::String::fromUTF8 ("Language / Sprache / Langue / \xe8\xa8\x80\xe8\xaa\x9e / Idioma / \xec\x96\xb8\xec\x96\xb4"));
    // For the tabs, the start and one later word are checked, which leaves room to reword the
    // middle of a long text.
    EXPECT_TRUE (w.tabs.getTooltip().startsWith ("PLAY: the sound, the key, the songs, the ways and the feel."));
    EXPECT_TRUE (w.tabs.getTooltip().contains ("ABOUT"));
    // The legend's help must be the very text the window keeps, and its ending is checked as well,
    // so a text cut short would fail.
    EXPECT_EQ (w.ravaLegend.getTooltip(), w.legendText);
    EXPECT_TRUE (w.legendText.endsWith ("chord (orange)."));

    // Each caption says what its control says.
    const std::pair<juce::Label*, juce::TooltipClient*> captions[] = {
        { &w.styleBox.label, &w.styleBox.combo },
        { &w.keyBox.label, &w.keyBox.combo },
        { &w.modeBox.label, &w.modeBox.combo },
        { &w.registerBox.label, &w.registerBox.combo },
        { &w.timingBox.label, &w.timingBox.combo },
        { &w.bassBox.label, &w.bassBox.combo },
        { &w.wayLengthBox.label, &w.wayLengthBox.combo },
        { &w.endingBox.label, &w.endingBox.combo },
        { &w.sectionBox.label, &w.sectionBox.combo },
        { &w.bridgeColourBox.label, &w.bridgeColourBox.combo },
        { &w.wayTargetBox.label, &w.wayTargetBox.combo },
        { &w.graceLandsBox.label, &w.graceLandsBox.combo },
        { &w.bassRingBox.label, &w.bassRingBox.combo },
        { &w.velTopSlider.label, &w.velTopSlider.slider },
        { &w.velInnerSlider.label, &w.velInnerSlider.slider },
        { &w.velBassSlider.label, &w.velBassSlider.slider },
        { &w.spreadStepSlider.label, &w.spreadStepSlider.slider },
        { &w.louderEarlierSlider.label, &w.louderEarlierSlider.slider },
        { &w.graceSpeedSlider.label, &w.graceSpeedSlider.slider },
        { &w.graceOverlapSlider.label, &w.graceOverlapSlider.slider },
        { &w.verseLabel, &w.verseSongBox },
        { &w.chorusLabel, &w.chorusSongBox },
        { &w.arpLabel, &w.arpOn },
        { &w.patternLabel, &w.arpPattern },
        { &w.accentLabel, &w.accent },
        { &w.lengthLabel, &w.arpGate },
        { &w.strengthLabel, &w.accentAmt },
        { &w.dynamicsLabel, &w.dynamics },
        { &w.swingLabel, &w.swingPct },
        { &w.swingPresetsLabel, &w.swingPresets },
        { &w.bassLongLabel, &w.bassLongBox },
        { &w.arpRateSegment.label, w.arpRateSegment.choice.get() },
        { &w.arpVoicesSegment.label, w.arpVoicesSegment.choice.get() },
        { &w.arpOctavesSegment.label, w.arpOctavesSegment.choice.get() },
    };
    for (const auto& [caption, control] : captions)
    {
        SCOPED_TRACE (caption->getText());
        // Asked first because two missing texts would be equal to each other and pass the
        // comparison below.
        EXPECT_TRUE (control->getTooltip().isNotEmpty());
        EXPECT_EQ (caption->getTooltip(), control->getTooltip());
    }
    // The segments stand in for their lists and say the same.
    const std::pair<SegmentedChoice*, juce::ComboBox*> twins[] = {
        { w.fingerBalanceSegment.choice.get(), &w.fingerBalanceBox.combo },
        { w.graceSegment.choice.get(), &w.graceBox.combo },
        { w.modeSegment.choice.get(), &w.modeBox.combo },
    };
    // The lists' own texts were checked in the first loop, so it is enough that each segment
    // agrees with its list.
    for (const auto& [segment, list] : twins)
        EXPECT_EQ (segment->getTooltip(), list->getTooltip());
}

// Runs with a small German table to show that a text reaches its control, and the control's
// caption, in translation. The language button is the exception: someone who cannot read the
// current language must still be able to find it.
TEST (WindowHoverTexts, TextsAreTranslatedButTheLanguageButtons)
{
    // Each key has to match the English text exactly, down to the full stop. The window is built
    // after this, while the table is in force.
    TranslationScope scope (2, "language: German\n"
                               "\"CHORDS: ZEVO plays - one key, a whole chord.\" = \"AKKORDE: ZEVO spielt.\"\n"
                               "\"Velocity of the bass, in % of how hard you play. 100 = unchanged.\" = \"Bass-Anschlag.\"\n"
                               "\"Which grid swings: the 8ths or the 16ths.\" = \"Welches Raster swingt.\"\n");
    TolvaneChordsProcessor p;
    Window w (p);
    EXPECT_EQ (w.chordsButton.getTooltip(), "AKKORDE: ZEVO spielt.");
    EXPECT_EQ (w.velBassSlider.slider.getTooltip(), "Bass-Anschlag.");
    // The caption must carry the translated text as its control does, not the English one it was
    // made from.
    EXPECT_EQ (w.velBassSlider.label.getTooltip(), "Bass-Anschlag.");
    EXPECT_EQ (w.swingGrid16.getTooltip(), "Welches Raster swingt.");
    EXPECT_TRUE (w.languageButton.getTooltip().startsWith ("Language / Sprache"));
}

// The glow reaches 34 px beyond the button on each side, so repainting the button alone would
// leave traces of it. The area asked for must cover the whole glow and still be cut off at the
// window's edge.
TEST (WindowControls, ThruRepaintsItsGlowInsideTheWindow)
{
    TolvaneChordsProcessor p;
    Window w (p);
    auto& recorder = RepaintRecorder::attach (w);
    // The first place is near the corner: 34 px more on each side gives (-24, -24) with 148 x 98,
    // which is cut to (0, 0) with 124 x 74. The second lies well inside, so its glow of 148 x 98
    // at (366, 166) stays whole.
    for (const auto bounds : { juce::Rectangle<int> (10, 10, 80, 30), juce::Rectangle<int> (400, 200, 80, 30) })
    {
        w.thruButton.setBounds (bounds);
        // Moving the button causes repaints of its own. They are dropped here, so what is recorded
        // next comes from the switch.
        recorder.clear();
        w.thruButton.setToggleState (! w.thruButton.getToggleState(), juce::sendNotificationSync);
        const auto glow = bounds.expanded (34).getIntersection (w.getLocalBounds());
        // Other repaints may come along with it, so the exact area is looked for among all of them
        // and not expected to be the only one.
        EXPECT_NE (std::find (recorder.areas.begin(), recorder.areas.end(), glow), recorder.areas.end())
            << bounds.toString();
        // The cut must hold for each area that was asked for, not just for the glow.
        for (const auto& area : recorder.areas)
            EXPECT_TRUE (w.getLocalBounds().contains (area));
    }
}
