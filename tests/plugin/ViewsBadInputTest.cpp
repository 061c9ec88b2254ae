// Values outside their ranges, empty and very long texts and odd sizes: every view paints
// them without a crash.
#include "views/AboutPanel.h"
#include "views/KeyswitchDisplay.h"
#include "views/LanguageButton.h"
#include "views/LedToggle.h"
#include "views/LibraryLink.h"
#include "views/ModWheelView.h"
#include "views/NoteOverlay.h"
#include "views/PedalView.h"
#include "views/RomanBox.h"
#include "views/RunLamps.h"
#include "views/StepArrow.h"
#include "views/SubtleTabs.h"
#include "views/SwingLetters.h"
#include "views/TipsLabel.h"
#include "views/WayHomeView.h"
#include "tests/plugin/TranslationFixture.h"
#include "tests/plugin/ViewSupport.h"

using namespace zevo::test;

// Paints one instance of each listed view for every pairing of seven extreme numbers with six
// sizes, the texts staying long throughout. Nothing is asserted about the pixels: reaching the end
// is the pass, so a crash or a failed check inside a view is what it would show. The views are
// locals declared after the translation, so they are destroyed before it is taken away.
TEST (ViewsBadInput, WildValuesPaintAtEverySize)
{
    TranslationScope japanese (4); // the CJK faces and the line breaker too
    juce::String longText;
    for (int i = 0; i < 400; ++i)
        longText << juce::String::fromUTF8 (u8"キー long ") << i;
    const int wild[] = { std::numeric_limits<int>::min(), -128, -1, 0, 128, 1 << 20, std::numeric_limits<int>::max() };

    AboutPanel about;             about.version = longText;
    KeyswitchDisplay ks;          ks.action = longText; ks.detail = longText; ks.stateText = longText;
    LanguageButton globe;         globe.menuOpen = true;
    LedToggle led (longText);     led.setToggleState (true, juce::dontSendNotification);
    LibraryLink link;             link.text = longText;
    ModWheelView wheel;
    NoteOverlay note;             note.title = longText; note.body = longText + "\n\n\n" + longText;
    PedalView pedal;              pedal.down = true;
    RomanBox roman;               roman.text = longText;
    RunLamps lamps;
    StepArrow arrow (0);
    // Three tabs make 0 to 2 the valid indexes; the order also names 7 and -3 and repeats 0.
    SubtleTabs tabs;              tabs.tabs = juce::StringArray { longText, juce::String(), "PLAY" }; tabs.order = { 2, 7, -3, 0, 0, 1 };
    // Comparisons with NaN are false, so a limit built from them lets it through.
    SwingLetters swing;           swing.value = std::numeric_limits<float>::quiet_NaN();
    TipsLabel tips;               tips.setText (longText, juce::dontSendNotification);
    WayHomeView way;              way.ending = longText;
    for (int i = 0; i < 40; ++i)
        way.steps.push_back ({ longText, {} });

    juce::Component* views[] = { &about, &ks, &globe, &led, &link, &wheel, &note, &pedal, &roman, &lamps, &arrow, &tabs, &swing, &tips, &way };
    const juce::Point<int> sizes[] = { { 0, 0 }, { 1, 1 }, { 3, 200 }, { 200, 3 }, { 13, 9 }, { 940, 813 } };
    for (int value : wild)
    {
        // Here steps alone is limited: 1048576 becomes 100000 and -128 becomes -5, while -1 and 0
        // pass unchanged.
        wheel.value = value; wheel.step = value; wheel.steps = juce::jlimit (-5, 100000, value);
        lamps.lit = value;
        tabs.selected = value; tabs.hoverTab = value; tabs.markedTab = value;
        way.target = value; way.currentStep = value;
        // The cast wraps: -1 becomes 4294967295.
        ks.freshUntil = (juce::uint32) value;
        arrow.direction = juce::jlimit (-9, 9, value);
        for (auto size : sizes)
            for (auto* view : views)
            {
                // At 0 x 0 paintView still supplies a 1 x 1 image.
                view->setSize (size.x, size.y);
                paintView (*view);
                (void) tabs.tabBounds (value);
            }
    }
    SUCCEED();
}
