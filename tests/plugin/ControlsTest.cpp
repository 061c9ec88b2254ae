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
#include "tests/plugin/TranslationFixture.h"

using namespace zevo::test;
namespace pid = tolvane::pid;

namespace
{
using Window = TolvaneChordsEditor;

// What the host hears of one parameter.
struct HostEar : juce::AudioProcessorParameter::Listener
{
    explicit HostEar (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~HostEar() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override { ++values; }
    void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends) += 1; }
    juce::AudioProcessorParameter& parameter;
    int values = 0, begins = 0, ends = 0;
};

juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> at)
{
    const juce::ModifierKeys mods (juce::ModifierKeys::leftButtonModifier);
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                             0.0f, &c, &c, now, at, now, 1, false);
}

juce::RangedAudioParameter& param (TolvaneChordsProcessor& p, const char* id)
{
    auto* parameter = p.apvts.getParameter (id);
    EXPECT_NE (parameter, nullptr) << id;
    return *parameter;
}

enum class Kind { list, slider, toggle, segments };

struct Binding
{
    const char* id;
    Kind kind;
    juce::Component* control;
};

// The player moves the control once; then the host moves the parameter elsewhere.
void expectBound (Window& w, TolvaneChordsProcessor& p, const Binding& b)
{
    SCOPED_TRACE (b.id);
    auto& parameter = param (p, b.id);
    HostEar ear (parameter);
    const float before = parameter.getValue();
    switch (b.kind)
    {
        case Kind::list:
        {
            auto& box = *dynamic_cast<juce::ComboBox*> (b.control);
            const int n = dynamic_cast<juce::AudioParameterChoice&> (parameter).choices.size();
            const int next = (box.getSelectedItemIndex() + 1) % n;
            box.setSelectedItemIndex (next, juce::sendNotificationSync);
            EXPECT_EQ ((int) plainValue (p, b.id), next);
            EXPECT_EQ (ear.values, 1);
            setPlain (p, b.id, (float) ((next + 1) % n));
            w.syncFeelBindings();
            EXPECT_EQ (box.getSelectedItemIndex(), (next + 1) % n);
            break;
        }
        case Kind::slider:
        {
            auto& slider = *dynamic_cast<juce::Slider*> (b.control);
            const auto centre = slider.getLocalBounds().getCentre().toFloat();
            // Right and up turn it up: away from the end it stands nearer.
            const float sign = before > 0.5f ? -1.0f : 1.0f;
            const auto across = centre + juce::Point<float> (sign * slider.getWidth() * 0.3f, -sign * 40.0f);
            slider.mouseDown (mouseAt (slider, centre));
            slider.mouseDrag (mouseAt (slider, across));
            slider.mouseUp (mouseAt (slider, across));
            EXPECT_NE (parameter.getValue(), before);
            EXPECT_NEAR (plainValue (p, b.id), (float) slider.getValue(), 1.0e-3f);
            EXPECT_GE (ear.values, 1);
            const auto& range = parameter.getNormalisableRange();
            const float plain = range.snapToLegalValue (range.start + (range.end - range.start) * 0.25f);
            setPlain (p, b.id, plain);
            EXPECT_NEAR ((float) slider.getValue(), plain, 1.0e-3f);
            break;
        }
        case Kind::toggle:
        {
            auto& button = *dynamic_cast<juce::Button*> (b.control);
            const bool was = button.getToggleState();
            button.triggerClick();
            pumpMessages (5);
            EXPECT_EQ (plainValue (p, b.id) > 0.5f, ! was);
            EXPECT_EQ (ear.values, 1);
            setPlain (p, b.id, was ? 1.0f : 0.0f);
            w.syncFeelBindings();
            EXPECT_EQ (button.getToggleState(), was);
            break;
        }
        case Kind::segments:
        {
            auto& row = *dynamic_cast<SegmentedChoice*> (b.control);
            const auto cells = row.cells();
            const int next = (row.selected + 1) % cells.size();
            const auto at = cells[next].getCentre();
            row.mouseDown (mouseAt (row, at));
            row.mouseUp (mouseAt (row, at));
            EXPECT_EQ ((int) plainValue (p, b.id), next);
            EXPECT_EQ (ear.values, 1);
            setPlain (p, b.id, (float) ((next + 1) % cells.size()));
            EXPECT_EQ (row.selected, (next + 1) % cells.size());
            break;
        }
    }
    // Every edit of the player's is one gesture for the host's automation.
    EXPECT_EQ (ear.begins, 1);
    EXPECT_EQ (ear.ends, 1);
}

} // namespace

TEST (WindowControls, SongWaysAndFeelSettingsMoveTheirParameters)
{
    TolvaneChordsProcessor p;
    Window w (p);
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

TEST (WindowControls, MotionPlayAndTakeControlsMoveTheirParameters)
{
    TolvaneChordsProcessor p;
    Window w (p);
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
    w.attachRunKnob (true);
    expectBound (w, p, { "runRate", Kind::slider, &w.runSpeed });
}

TEST (WindowControls, TheModeListShowsMinorAsMinorBesideItsDisabledDominant)
{
    TolvaneChordsProcessor p;
    Window w (p);
    auto& box = w.modeBox.combo;
    ASSERT_EQ (box.getNumItems(), 3);
    EXPECT_EQ (box.getItemText (2), "Dominant");
    EXPECT_FALSE (box.isItemEnabled (3));
    EXPECT_TRUE (box.isItemEnabled (2));

    // An attachment would map Minor (1.0) onto the last of three items.
    setPlain (p, pid::mode, 1.0f);
    w.syncFeelBindings();
    EXPECT_EQ (box.getSelectedId(), 2);
    setPlain (p, pid::mode, 0.0f);
    w.syncFeelBindings();
    EXPECT_EQ (box.getSelectedId(), 1);

    HostEar ear (param (p, pid::mode));
    box.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (plainValue (p, pid::mode), 1.0f);
    EXPECT_EQ (ear.begins, 1);
    // The tick shows a verse on the dominant with the third item: that writes nothing back.
    box.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (plainValue (p, pid::mode), 1.0f);
    EXPECT_EQ (ear.values, 1);
    EXPECT_FALSE (w.modeSegment.label.isVisible());
}

TEST (WindowControls, HandlersSetTheirParameterWithoutAGesture)
{
    TolvaneChordsProcessor p;
    Window w (p);
    {
        // Four clicks on New bring the first bridge back.
        setPlain (p, pid::bridgeVariant, 0.0f);
        HostEar ear (param (p, pid::bridgeVariant));
        std::vector<int> seen;
        for (int i = 0; i < 4; ++i)
        {
            w.newBridgeButton.triggerClick();
            pumpMessages (5);
            seen.push_back ((int) plainValue (p, pid::bridgeVariant));
        }
        EXPECT_EQ (seen, (std::vector<int> { 1, 2, 3, 0 }));
        EXPECT_EQ (ear.values, 4);
        EXPECT_EQ (ear.begins + ear.ends, 0);
    }

    struct Case
    {
        const char* name;
        std::function<void()> act;
        const char* id;
        float expected;
    };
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
        HostEar ear (param (p, c.id));
        c.act();
        EXPECT_EQ (plainValue (p, c.id), c.expected);
        EXPECT_EQ (ear.begins + ear.ends, 0);
    }
    // The lamps are lit by the tick alone: a click never flips them.
    EXPECT_FALSE (w.swingGrid8.getToggleState());
    EXPECT_FALSE (w.takeSwing8.getToggleState());

    // The knobs go back to their own values on a double-click.
    const std::pair<juce::Slider*, double> knobs[] = { { &w.arpGate, 70 }, { &w.accentAmt, 100 }, { &w.dynamics, 15 },
                                                       { &w.swingPct, 50 }, { &w.takeSwingAmount, 54 } };
    for (const auto& [knob, value] : knobs)
    {
        EXPECT_TRUE (knob->isDoubleClickReturnEnabled());
        EXPECT_EQ (knob->getDoubleClickReturnValue(), value);
        EXPECT_EQ (knob->getTextValueSuffix(), " %");
    }
}

TEST (WindowControls, NewSectionsAndTheRequestButtons)
{
    TolvaneChordsProcessor p;
    Window w (p);
    // After the last song the search starts again at song 1.
    setPlain (p, pid::progression, 762);
    const auto& last = tolvane::kProgressions[761];
    int expected = 0;
    for (int n = 1; n < 762 && expected == 0; ++n)
        if (tolvane::kProgressions[n - 1].group == last.group && tolvane::kProgressions[n - 1].minor == last.minor)
            expected = n;
    setPlain (p, pid::chorusSong, 0);
    const int chorusBefore = p.chorusIndex();
    w.formStrip.onNewSection ('A');
    EXPECT_EQ ((int) plainValue (p, pid::progression), expected);
    // An automatic chorus is pinned to the one that played.
    EXPECT_EQ ((int) plainValue (p, pid::chorusSong), chorusBefore);

    // A new chorus: never the verse, never the chorus in force, never on the verse's first root.
    setPlain (p, pid::progression, 331);
    setPlain (p, pid::chorusSong, 331);
    w.formStrip.onNewSection ('B');
    const int chorus = (int) plainValue (p, pid::chorusSong);
    EXPECT_NE (chorus, 331);
    EXPECT_NE (tolvane::firstPlayedRoot (&tolvane::kProgressions[chorus - 1]),
               tolvane::firstPlayedRoot (&tolvane::kProgressions[330]));

    // The request flags: stored true, for the audio thread to take.
    w.journey.push (3, 0, false, juce::Colours::white);
    w.resetButton.triggerClick();
    w.goHomeButton.triggerClick();
    pumpMessages (5);
    w.formStrip.onRestart();
    EXPECT_TRUE (p.restartRequest.load());
    EXPECT_TRUE (p.keyResetRequest.load());
    EXPECT_TRUE (p.formRestartRequest.load());

    w.formStrip.onChange ("A B");
    EXPECT_EQ (p.getForm(), "AB");
}

TEST (WindowControls, JourneyAndScaleAreOneOfTwoInTheSavedState)
{
    TolvaneChordsProcessor p;
    auto& state = p.apvts.state;
    state.setProperty ("journeyOn", true, nullptr);
    state.setProperty ("scaleOn", true, nullptr);
    Window w (p);
    EXPECT_TRUE (w.scaleToggle.getToggleState());
    EXPECT_FALSE (w.journeyToggle.getToggleState());
    EXPECT_TRUE ((bool) state.getProperty ("journeyOn")); // untouched until a click

    auto click = [] (juce::Button& b) { b.triggerClick(); pumpMessages (5); };
    click (w.journeyToggle);
    EXPECT_TRUE (w.journeyToggle.getToggleState());
    EXPECT_FALSE (w.scaleToggle.getToggleState());
    EXPECT_TRUE ((bool) state.getProperty ("journeyOn"));
    EXPECT_FALSE ((bool) state.getProperty ("scaleOn"));

    click (w.journeyToggle);
    EXPECT_FALSE ((bool) state.getProperty ("journeyOn"));
    EXPECT_FALSE (w.scaleToggle.getToggleState());

    click (w.scaleToggle);
    click (w.journeyToggle);
    EXPECT_FALSE ((bool) state.getProperty ("scaleOn"));
    EXPECT_TRUE ((bool) state.getProperty ("journeyOn"));
}

TEST (WindowControls, LogTipsAndTheSettingsFileSwitches)
{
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
    EXPECT_FALSE (zevoSettings().getBoolValue ("hoverHelp", true));
    click (w.sunSkyToggle);
    EXPECT_FALSE (zevoSettings().getBoolValue ("sunSky", true));
    EXPECT_FALSE (w.journey.sunOn);
    {
        Window again (p);
        EXPECT_FALSE (again.hoverHelpToggle.getToggleState());
        EXPECT_FALSE (again.sunSkyToggle.getToggleState());
    }
    click (w.hoverHelpToggle);
    click (w.sunSkyToggle);

    w.onTabChange (4);
    const std::pair<juce::Button*, int> steps[] = { { &w.logButton, 1013 }, { &w.tipsToggle, 987 },
                                                    { &w.logButton, 787 }, { &w.tipsToggle, 813 } };
    for (const auto& [button, height] : steps)
    {
        click (*button);
        EXPECT_EQ (w.getHeight(), height);
        EXPECT_EQ (w.getWidth(), 940);
        EXPECT_EQ (w.clearLogButton.isVisible(), w.logView.isVisible());
        EXPECT_EQ (w.tips.isVisible(), w.tipsToggle.getToggleState());
        EXPECT_EQ ((bool) p.apvts.state.getProperty ("showNext", true), w.tipsToggle.getToggleState());
    }

    w.logLines.add ("a line");
    w.logView.setText ("a line");
    click (w.clearLogButton);
    EXPECT_TRUE (w.logLines.isEmpty());
    EXPECT_TRUE (w.logView.isEmpty());
}

TEST (WindowControls, ThePatternListHasItsHeadingsAndTheAccentsStayEnglish)
{
    TranslationScope scope (2, "language: German\n\"Up\" = \"Auf\"\n\"Plain\" = \"Einfach\"\n\"Flat\" = \"Flach\"\n");
    TolvaneChordsProcessor p;
    Window w (p);
    juce::StringArray entries;
    int headings = 0;
    for (juce::PopupMenu::MenuItemIterator it (*w.arpPattern.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        headings += item.isSectionHeader ? 1 : 0;
        entries.add (item.text);
    }
    EXPECT_EQ (entries.size(), 35);
    EXPECT_EQ (headings, 7);
    EXPECT_EQ (entries[0], "Einfach");
    EXPECT_EQ (entries[1], "Auf");
    EXPECT_EQ (entries.indexOf ("Studies") + 1, entries.indexOf ("Prelude"));
    EXPECT_EQ (w.arpPattern.getNumItems(), 28);
    EXPECT_EQ (w.arpPattern.getItemId (27), 28);
    EXPECT_EQ (w.arpPattern.getItemText (27), "Trill turn");

    ASSERT_EQ (w.accent.getNumItems(), 25);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ (w.accent.getItemText (i), tolvane::kAccentNames[i]);
    EXPECT_EQ (w.accent.getItemId (24), 25);
}

TEST (WindowControls, FingerBalanceCellsDrawTheirFingers)
{
    // The topmost painted row of each finger's column.
    auto tops = [] (int index)
    {
        juce::Image image (juce::Image::ARGB, 40, 30, true);
        juce::Graphics g (image);
        paintFeelCell (g, { 0.0f, 0.0f, 40.0f, 30.0f }, index, true);
        std::vector<int> out;
        for (int k = 0; k < 5; ++k)
        {
            const int x = 6 + 2 + 6 * k;
            int y = 0;
            while (y < 30 && image.getPixelAt (x, y).getAlpha() < 0x40)
                ++y;
            out.push_back (y);
        }
        return out;
    };
    const auto even = tops (0);
    const auto lively = tops (2);
    for (int k = 1; k < 5; ++k)
        EXPECT_EQ (even[(size_t) k], even[0]);
    // 0.7 and 1.0 of 15 px: the bass stands 4.5 px taller in Lively.
    EXPECT_NEAR (even[4] - lively[4], 4.5, 1.0);
    EXPECT_LT (lively[4], lively[1]);
    // No cell beyond the three.
    juce::Image image (juce::Image::ARGB, 40, 30, true);
    juce::Graphics g (image);
    paintFeelCell (g, { 0.0f, 0.0f, 40.0f, 30.0f }, 3, true);
    EXPECT_EQ (image.getPixelAt (8, 20).getAlpha(), 0);
}

TEST (WindowControls, TheKeyboardsHoverTexts)
{
    TolvaneChordsProcessor p;
    Window w (p);
    ASSERT_TRUE (w.playedRava.describe != nullptr);
    EXPECT_EQ (w.playedRava.describe (60), w.describeKey (60));
    EXPECT_TRUE (w.describeKey (60).isNotEmpty());
    ASSERT_TRUE (w.sentRava.describe != nullptr);
    EXPECT_TRUE (w.sentRava.describe (60).isEmpty());
}
