// Every tab with its controls away from their defaults, in English and in Japanese (the
// test translation), saved as pictures to look at: each control shows the value its
// parameter holds, and what the tick lights (lamps, the bright preset letter) is left out.
#include "editor/PluginEditor.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/plugin/TranslationFixture.h"
#include "tests/support/XDisplay.h"

#include <iostream>

using namespace zevo::test;

namespace
{
using Window = TolvaneChordsEditor;

// Away from every default, each of them a value a player would choose.
const std::pair<const char*, float> settings[] = {
    { "style", 3 },        { "key", 5 },          { "mode", 1 },         { "cadenceLen", 3 },  { "cadenceEnding", 2 },
    { "velFeel", 2 },      { "liveGrace", 3 },    { "bridgeWay", 1 },    { "cadenceTarget", 2 }, { "timing", 3 },
    { "rollMs", 45 },      { "velTiming", 4 },    { "graceMs", 90 },     { "velTop", 120 },    { "velBass", 80 },
    { "open", 1 },         { "holdCommon", 1 },   { "bassMode", 2 },     { "register", 2 },    { "section", 2 },
    { "keyswitches", 0 },  { "wheelVoicing", 0 }, { "autoFingers", 0 },  { "runSync", 0 },     { "runMs", 40 },
    { "arpOn", 1 },        { "arpSync", 0 },      { "arpRate", 2 },      { "arpVoices", 1 },   { "arpOctaves", 1 },
    { "arpPattern", 12 },  { "accent", 8 },       { "arpGate", 40 },     { "accentAmt", 60 },  { "dynamics", 40 },
    { "swingPct", 62 },    { "graceOn", 1 },      { "graceAmount", 2 },  { "takeGraceBeat", 0 }, { "takeSwingPct", 66 },
};

void shootTabs (int language, const char* table, const char* prefix)
{
    TranslationScope scope (language, table);
    TolvaneChordsProcessor p;
    for (const auto& [id, value] : settings)
        setPlain (p, id, value);
    Window w (p);
    w.syncFeelBindings();
    for (const int tab : Window::tabOrder)
    {
        w.onTabChange (tab);
        const auto shot = w.createComponentSnapshot (w.getLocalBounds(), true, 1.0f);
        const juce::String name = juce::String (prefix) + "-" + juce::String (tab) + "-"
                                  + juce::String (Window::tabTexts[tab]).toLowerCase().replace (" ", "-") + ".png";
        std::cout << "[ picture  ] " << writePng (shot, name.toRawUTF8()).getFullPathName() << std::endl;
    }
    // What the pictures show is what the parameters hold.
    EXPECT_EQ (w.styleBox.combo.getSelectedItemIndex(), 3);
    EXPECT_EQ (w.modeBox.combo.getSelectedId(), 2);
    EXPECT_EQ (w.arpPattern.getSelectedId(), 13);
    EXPECT_EQ (w.accent.getText(), w.accent.getItemText (8));
    EXPECT_TRUE (w.openToggle.getToggleState());
    EXPECT_FALSE (w.autoFingersToggle.getToggleState());
    EXPECT_EQ (w.swingPct.getValue(), 62.0);
}
} // namespace

TEST (ControlsScreenshot, EveryTabAwayFromItsDefaults)
{
    shootTabs (1, "language: English\n", "controls-en");
    shootTabs (4, testTranslation (4), "controls-ja");
}
