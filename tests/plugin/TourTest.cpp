// The guided tour: where its card goes, how it moves, and the 26 steps over the live window.
#include "editor/PluginEditor.h"
#include "shell/Colours.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/plugin/TranslationFixture.h"

using namespace zevo::test;

namespace
{
using Window = TolvaneChordsEditor;
using R = juce::Rectangle<int>;

HelpTour::Step stepAt (R target) { return { [target] { return target; }, "title", "text" }; }
} // namespace

TEST (TourCard, PlacedBelowAboveOrCentredAndKeptInsideTheEdges)
{
    struct Row { const char* what; R target; int w, h; R card; R hole; };
    const Row rows[] = {
        { "no target: centred, nothing cut out", {}, 940, 813, { 255, 300, 430, 212 }, {} },
        { "zero width counts as none", { 100, 100, 0, 40 }, 940, 813, { 255, 300, 430, 212 }, {} },
        { "a tab header at the top: below", { 400, 150, 60, 30 }, 940, 813, { 215, 198, 430, 212 }, { 394, 144, 72, 42 } },
        // below would be 753 + 212 > 805: above, 224 over the hole.
        { "near the bottom: above", { 400, 710, 100, 30 }, 940, 813, { 235, 480, 430, 212 }, { 394, 704, 112, 42 } },
        { "fits below by exactly 8", { 400, 563, 100, 12 }, 940, 813, { 235, 593, 430, 212 }, { 394, 557, 112, 24 } },
        { "a pixel short below: above", { 400, 564, 100, 12 }, 940, 813, { 235, 334, 430, 212 }, { 394, 558, 112, 24 } },
        { "tall: centred vertically", { 400, 100, 100, 600 }, 940, 813, { 235, 300, 430, 212 }, { 394, 94, 112, 612 } },
        // Tall, where centred would cover it: beside it, level with it, if it fits there.
        { "tall at the left: to its right", { 20, 100, 100, 600 }, 940, 813, { 138, 294, 430, 212 }, { 14, 94, 112, 612 } },
        { "tall at the right: to its left", { 800, 100, 100, 600 }, 940, 813, { 352, 294, 430, 212 }, { 794, 94, 112, 612 } },
        { "tall and wide: centred after all", { 100, 100, 700, 600 }, 940, 813, { 235, 300, 430, 212 }, { 94, 94, 712, 612 } },
        { "left edge: x 8", { 10, 150, 40, 30 }, 940, 813, { 8, 198, 430, 212 }, { 4, 144, 52, 42 } },
        { "hole centre 223: centred on it", { 203, 150, 28, 30 }, 940, 813, { 8, 198, 430, 212 }, { 197, 144, 40, 42 } },
        { "right edge: 8 inside", { 880, 150, 40, 30 }, 940, 813, { 502, 198, 430, 212 }, { 874, 144, 52, 42 } },
        { "narrower than 447: x 8", { 300, 150, 40, 30 }, 400, 813, { 8, 198, 430, 212 }, { 294, 144, 52, 42 } },
        { "narrower than 447, right side: x 8", { 380, 150, 10, 30 }, 446, 813, { 8, 198, 430, 212 }, { 374, 144, 22, 42 } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const auto placed = HelpTour::place (row.target, row.w, row.h);
        EXPECT_EQ (placed.card, row.card);
        EXPECT_EQ (placed.hole, row.hole);
    }
}

TEST (TourCard, LayoutPlacesTheButtonsAndNamesTheLastStepDone)
{
    LanguageScope english (1);
    HelpTour tour;
    tour.steps = { stepAt ({}), stepAt ({ 400, 150, 60, 30 }), stepAt ({ 10, 700, 40, 30 }) };
    tour.setVisible (true);
    tour.setBounds (0, 0, 940, 813);
    EXPECT_EQ (tour.closeButton.getBounds(), R (277, 462, 70, 28));
    EXPECT_EQ (tour.backButton.getBounds(), R (505, 462, 70, 28));
    EXPECT_EQ (tour.nextButton.getBounds(), R (583, 462, 80, 28));
    EXPECT_FALSE (tour.backButton.isEnabled());
    EXPECT_EQ (tour.nextButton.getButtonText(), "Next");
    EXPECT_EQ (tour.counterText(), "1 / 3");

    tour.nextButton.triggerClick();
    pumpMessages (5);
    EXPECT_EQ (tour.index, 1);
    EXPECT_TRUE (tour.backButton.isEnabled());
    tour.nextButton.triggerClick();
    pumpMessages (5);
    EXPECT_EQ (tour.nextButton.getButtonText(), "Done");
    EXPECT_EQ (tour.counterText(), "3 / 3");
    tour.nextButton.triggerClick();
    pumpMessages (5);
    EXPECT_FALSE (tour.isVisible());
    EXPECT_EQ (tour.index, 2); // hiding keeps the steps and the place
}

TEST (TourCard, KeysMoveOnlyWithoutModifiers)
{
    HelpTour tour;
    tour.steps = { stepAt ({}), stepAt ({ 400, 150, 60, 30 }), stepAt ({}) };
    tour.setBounds (0, 0, 940, 813);
    tour.setVisible (true);
    using K = juce::KeyPress;
    using M = juce::ModifierKeys;
    struct Row { K key; bool handled; int index; bool visible; };
    const Row rows[] = {
        { K (K::leftKey), true, 0, true },                          // the first step stays
        { K (K::rightKey, M::shiftModifier, 0), false, 0, true },
        { K (K::rightKey, M::ctrlModifier, 0), false, 0, true },    // Command on Linux
        { K (K::rightKey, M::altModifier, 0), false, 0, true },
        { K (K::rightKey), true, 1, true },
        { K (K::leftKey, M::shiftModifier, 0), false, 1, true },
        { K ('a'), false, 1, true },
        { K (K::rightKey), true, 2, true },
        { K (K::escapeKey, M::shiftModifier, 0), false, 2, true },
        { K (K::leftKey), true, 1, true },
        { K (K::escapeKey), true, 1, false },
    };
    int i = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (i++);
        EXPECT_EQ (tour.keyPressed (row.key), row.handled);
        EXPECT_EQ (tour.index, row.index);
        EXPECT_EQ (tour.isVisible(), row.visible);
    }
    // Right on the last step closes the tour.
    tour.setVisible (true);
    tour.index = 2;
    EXPECT_TRUE (tour.keyPressed (K (K::rightKey)));
    EXPECT_FALSE (tour.isVisible());
}

TEST (TourCard, PaintDimsAroundTheHoleAndDrawsTheCard)
{
    HelpTour tour;
    const R target (100, 100, 200, 40);
    tour.steps = { stepAt (target), stepAt ({}) };
    tour.setBounds (0, 0, 940, 813);
    tour.setVisible (true);
    tour.layoutCard();
    juce::Image image (juce::Image::ARGB, 940, 813, true);
    {
        juce::Graphics g (image);
        tour.paint (g);
    }
    EXPECT_EQ (image.getPixelAt (200, 120).getAlpha(), 0);     // the cut-out stays clear
    EXPECT_EQ (image.getPixelAt (900, 30).getAlpha(), 0xa8);   // the dim
    // The card over the dim: noteBg at its own alpha over black at 0xa8.
    EXPECT_TRUE (close (image.getPixelAt (tour.card.getX() + 5, tour.card.getBottom() - 40),
                        juce::Colours::black.withAlpha ((juce::uint8) 0xa8).overlaidWith (colours::noteBg)));
    EXPECT_TRUE (close (image.getPixelAt (target.getX() + 60, target.getY() - 6), colours::accent, 40)); // the outline
}

TEST (TourCard, HiddenResizeLeavesTheTabAlone)
{
    TolvaneChordsProcessor p;
    Window w (p);
    w.startTour();
    w.tour.index = 12; // SONG LAB
    w.tour.layoutCard();
    EXPECT_EQ (w.currentTab, 6);

    // While it shows, a resize runs the step's target again.
    w.onTabChange (0);
    w.tour.setBounds (0, 0, 940, 900);
    EXPECT_EQ (w.currentTab, 6);

    // Closed, the window's own resizes (log, tips line) do not call it.
    w.tour.close();
    w.onTabChange (4);
    w.logButton.triggerClick();
    pumpMessages (5);
    EXPECT_EQ (w.getHeight(), 1013);
    EXPECT_EQ (w.currentTab, 4);
}

TEST (TourTargets, KeySpanCountsWhiteKeysAndRoundsHalvesToEven)
{
    struct Row { R view; int low, high, lo, hi; R span; };
    const Row rows[] = {
        { { 20, 500, 900, 90 }, 24, 108, 36, 47, { 146, 500, 126, 90 } },  // C1-B1: 50 keys of 18 px
        { { 20, 500, 900, 90 }, 24, 108, 24, 35, { 20, 500, 126, 90 } },   // C0-B0
        { { 0, 0, 125, 10 }, 24, 108, 25, 27, { 2, 0, 2, 10 } },           // 2.5 and 2.5: halves to even
        { { 0, 0, 125, 10 }, 24, 108, 24, 24, { 0, 0, 2, 10 } },           // 0 and 2.5
        { { 0, 0, 125, 10 }, 24, 108, 36, 47, { 18, 0, 18, 10 } },         // 17.5 and 17.5
        { { 0, 0, 100, 10 }, 25, 25, 25, 25, {} },                         // no white key at all
    };
    for (const auto& row : rows)
        EXPECT_EQ (Window::keySpan (row.view, row.low, row.high, row.lo, row.hi), row.span)
            << row.lo << "-" << row.hi;
}

TEST (TourSteps, TwentySixStepsFromPlayWithTheirTargetsAndTabs)
{
    LanguageScope english (1);
    TolvaneChordsProcessor p;
    Window w (p);
    w.onTabChange (4);
    w.tourButton.triggerClick();
    pumpMessages (5);
    auto& t = w.tour;
    ASSERT_EQ (t.steps.size(), 26u);
    EXPECT_TRUE (t.isVisible());
    EXPECT_EQ (t.getBounds(), w.getLocalBounds());
    // In front: only the tooltip window, always on top, may stand over it.
    for (int i = w.getIndexOfChildComponent (&t) + 1; i < w.getNumChildComponents(); ++i)
        EXPECT_TRUE (w.getChildComponent (i)->isAlwaysOnTop());
    EXPECT_EQ (w.currentTab, 0);
    EXPECT_TRUE (t.hole.isEmpty());
    EXPECT_EQ (t.card, R (940 / 2 - 215, 813 / 2 - 106, 430, 212));
    EXPECT_EQ (t.steps[0].title, "Welcome to Orvanto Rava - ZEVO");
    EXPECT_TRUE (t.steps[20].text.contains ("~/.local/share/Tolvane/ZEVO/Takes"));

    auto go = [&] (int step) { t.index = step - 1; t.layoutCard(); };
    auto hole = [] (R r) { return r.expanded (6); };

    // 13 (SONG LAB) back to 3: the PLAY tab with the key and mode lists.
    go (13);
    EXPECT_EQ (w.currentTab, 6);
    EXPECT_EQ (t.hole, hole (w.songLab.getBounds()));
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE (t.keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));
    EXPECT_EQ (t.index, 2);
    EXPECT_EQ (w.currentTab, 0);
    EXPECT_EQ (t.hole, hole (w.keyBox.combo.getBounds().getUnion (w.modeBox.combo.getBounds())));

    // 13 on to 15: 14 keeps SONG LAB and cuts out C0-B0 with the box under them that its
    // text names (the card stays off both), 15 shows PLAY with the FEEL row.
    go (13);
    t.next();
    EXPECT_EQ (w.currentTab, 6);
    const auto keys = Window::keySpan (w.playedRava.getBounds(), w.playedRava.lowNote, w.playedRava.highNote, 24, 35);
    EXPECT_EQ (t.hole, hole (keys.getUnion (w.keyswitchDisplay.getBounds())));
    EXPECT_EQ (keys.getY(), w.playedRava.getY());
    EXPECT_GT (keys.getWidth(), 0);
    EXPECT_FALSE (t.card.intersects (w.keyswitchDisplay.getBounds()));
    t.next();
    EXPECT_EQ (w.currentTab, 0);
    EXPECT_EQ (t.hole, hole (w.timingBox.label.getBounds().getUnion (w.runSync.getBounds())));

    // 20 points at the RECORD tab's header without leaving PLAY; 21 shows RECORD.
    go (17);
    EXPECT_EQ (w.currentTab, 0);
    t.next();
    t.next();
    t.next();
    EXPECT_EQ (t.index, 19);
    EXPECT_EQ (w.currentTab, 0);
    EXPECT_EQ (t.hole, hole (w.tabs.tabBounds (3) + w.tabs.getPosition()));
    t.next();
    EXPECT_EQ (w.currentTab, 3);
    EXPECT_EQ (t.hole, hole (w.takesButton.getBounds().expanded (4)));

    // The others that switch, and those that do not.
    struct Row { int step, tab; R target; };
    go (11);
    const Row rows[] = {
        { 11, 1, w.arpOn.getBounds().getUnion (w.swingPresets.getBounds()).getUnion (w.arpGate.getBounds()).expanded (4) },
        { 12, 2, w.formStrip.getBounds() },
        { 22, 0, w.journeyToggle.getBounds().getUnion (w.scaleToggle.getBounds()).expanded (4) },
        { 23, 0, w.thruButton.getBounds().expanded (6) },
        { 24, 0, w.tabs.tabBounds (4) + w.tabs.getPosition() },
        { 25, 0, w.languageButton.getBounds() },
        { 26, 0, w.tourButton.getBounds() },
    };
    for (const auto& row : rows)
    {
        go (row.step);
        EXPECT_EQ (w.currentTab, row.tab) << row.step;
        EXPECT_EQ (t.hole, hole (row.target)) << row.step;
    }

    // The last step: 26 / 26 and Done, which closes the tour on its tab.
    EXPECT_EQ (t.counterText(), "26 / 26");
    EXPECT_EQ (t.nextButton.getButtonText(), "Done");
    t.nextButton.triggerClick();
    pumpMessages (5);
    EXPECT_FALSE (t.isVisible());

    // A new start replaces the steps and begins again on PLAY.
    w.onTabChange (3);
    w.startTour();
    EXPECT_EQ (t.index, 0);
    EXPECT_EQ (t.steps.size(), 26u);
    EXPECT_EQ (w.currentTab, 0);
}

TEST (TourSteps, TextsComeFromTheTranslationWhereItHasThem)
{
    TranslationScope german (2, "language: German\n\"Sound\" = \"Klang\"\n\"Next\" = \"Weiter\"\n\"Done\" = \"Fertig\"\n");
    TolvaneChordsProcessor p;
    Window w (p);
    w.startTour();
    EXPECT_EQ (w.tour.steps[1].title, "Klang");
    EXPECT_EQ (w.tour.steps[2].title, "Home key and mode"); // untranslated stays English
    EXPECT_EQ (w.tour.nextButton.getButtonText(), "Weiter");
    w.tour.index = 25;
    w.tour.layoutCard();
    EXPECT_EQ (w.tour.nextButton.getButtonText(), "Fertig");
}

// No card covers its own cut-out, at any of the window's heights (tips on or off, log
// shown or not), in every language; the TRY NEXT and keyswitch texts fit their card.
TEST (TourSteps, NoCardCoversItsTarget)
{
    const char* codes[] = { "en", "de", "fr", "ja", "es", "ko" };
    for (int language = 1; language <= 6; ++language)
    {
        SCOPED_TRACE (codes[language - 1]);
        LanguageScope scope (language);
        zevo::i18n::install (language);
        {
            TolvaneChordsProcessor p;
            Window w (p);
            for (const bool log : { false, true })
                for (const bool tipsOn : { true, false })
                {
                    if (w.logButton.getToggleState() != log)
                        w.logButton.triggerClick();
                    if (w.tipsToggle.getToggleState() != tipsOn)
                        w.tipsToggle.triggerClick();
                    pumpMessages (5);
                    w.startTour();
                    auto& t = w.tour;
                    for (int step = 0; step < (int) t.steps.size(); ++step)
                    {
                        t.index = step;
                        t.layoutCard();
                        EXPECT_FALSE (t.card.intersects (t.hole)) << "step " << step + 1 << " at height " << w.getHeight();
                        EXPECT_TRUE (t.getLocalBounds().reduced (8).contains (t.card)) << "step " << step + 1;
                        if (step == 7 || step == 13) // TRY NEXT (before anything was played) and the keyswitches
                        {
                            EXPECT_LE (t.bodyLayout().getHeight(), 98.0f) << "step " << step + 1 << ": " << t.steps[(size_t) step].text;
                        }
                    }
                    t.setVisible (false);
                }
        }
        zevo::i18n::install (1);
    }
}

// Before anything was played the TRY NEXT line is empty: its step says what will show
// there; once the line holds suggestions, the step explains them as they stand.
TEST (TourSteps, TheTryNextStepSaysWhatWillShowOnAnEmptyLine)
{
    LanguageScope english (1);
    TolvaneChordsProcessor p;
    Window w (p);
    ASSERT_TRUE (w.tips.getText().isEmpty());
    w.startTour();
    EXPECT_EQ (w.tour.steps[7].title, "TRY NEXT");
    EXPECT_TRUE (w.tour.steps[7].text.startsWith ("Empty until you play")) << w.tour.steps[7].text;
    w.tour.setVisible (false);

    w.tips.setText ("TRY NEXT   IV  vi  V", juce::dontSendNotification);
    w.startTour();
    EXPECT_TRUE (w.tour.steps[7].text.startsWith ("After each chord")) << w.tour.steps[7].text;
}
