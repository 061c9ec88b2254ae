// The tour's card in Japanese, the melody tip and the Song Lab name prompt, drawn and
// saved as pictures to look at.
#include "editor/PluginEditor.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/plugin/TranslationFixture.h"
#include "tests/support/XDisplay.h"

#include <iostream>

using namespace zevo::test;

namespace
{
using Window = TolvaneChordsEditor;

// A Japanese card of CJK text with no spaces: it must wrap inside the card by itself.
const char* const japaneseTourTable = u8R"T(language: Japanese
"VERSE  (C1-B1)" = "一つのキーで一つのコードを"
"Each key plays one chord of your verse. A big star marks the song's main chords, a small star the rest of the song; unmarked keys are more chords that fit. Choose the song in the Verse menu." = "明るいキーはコードの音で、いつでも合います。ほかのキーはその間にある調の音です。長く伸ばす音には明るいキーを選び、ほかのキーはその間の音に使いましょう。"
"Next" = "次"
)T";

void save (const juce::Image& shot, const char* name)
{
    std::cout << "[ picture  ] " << writePng (shot, name).getFullPathName() << std::endl;
}
} // namespace

TEST (DialogsScreenshot, AJapaneseTourCardWrapsInsideTheCard)
{
    TranslationScope japanese (4, japaneseTourTable);
    TolvaneChordsProcessor p;
    Window w (p);
    w.startTour();
    w.tour.index = 3;
    w.tour.layoutCard();
    const auto layout = w.tour.bodyLayout();
    EXPECT_GE (layout.getNumLines(), 3);
    EXPECT_LE (layout.getWidth(), 387.0f);
    EXPECT_LE (layout.getHeight(), 98.0f);
    for (auto c = w.tour.steps[3].text.getCharPointer(); ! c.isEmpty(); ++c)
        if (*c >= 0x80)
        {
            EXPECT_TRUE (zevo::res::covers (zevo::res::Face::cjkRegular, *c));
        }
    save (w.createComponentSnapshot (w.getLocalBounds(), true, 1.0f), "tour-ja-step-4.png");
}

TEST (DialogsScreenshot, TheMelodyTipAndTheNamePrompt)
{
    LanguageScope english (1);
    Window::melodyTipMarker().deleteRecursively();
    TolvaneChordsProcessor p;
    Window w (p);
    w.onMelodyMode();
    ASSERT_TRUE (w.noteOverlay.isVisible());
    const auto tip = w.createComponentSnapshot (w.getLocalBounds(), true, 1.0f);
    save (tip, "melody-tip.png");
    // The body fits its card.
    EXPECT_LE (w.noteOverlay.bodyLayout().getHeight(), 218.0f);
    w.onMelodyTipClosed (false);

    w.askLabSongName ("Tuesday", [] (juce::String) {});
    ASSERT_NE (w.nameDialog, nullptr);
    auto& prompt = *w.nameDialog;
    save (prompt.createComponentSnapshot (prompt.getLocalBounds(), true, 1.0f), "lab-name-prompt.png");
    EXPECT_EQ (&prompt.getLookAndFeel(), &w.look);
    prompt.exitModalState (0);
    pumpMessages (20);
}
