// Every tab of the whole window, in English and in Japanese (the test translation), saved
// as pictures to look at; checked for glyphs that show and texts that fit.
#include "editor/PluginEditor.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/plugin/TranslationFixture.h"
#include "tests/support/XDisplay.h"

#include <iostream>

using namespace zevo::test;

namespace
{
using Window = TolvaneChordsEditor;

// One-line labels whose text is wider than their place (the caption border included).
// The keyboard legend is the exception: the whole legend is its hover text, and the
// label shows it only until the first tick writes the key's chords there.
juce::StringArray cutLabels (Window& w)
{
    juce::StringArray cut;
    for (auto* c : w.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (c); label != nullptr && label->isVisible()
                                                            && ! (label == &w.ravaLegend && label->getText() == w.legendText)
                                                            && label->getHeight() <= 30 && label->getText().isNotEmpty())
        {
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (label->getFont(), label->getText(), 0.0f, 0.0f);
            const auto border = label->getBorderSize();
            if (glyphs.getBoundingBox (0, -1, true).getWidth() > (float) (label->getWidth() - border.getLeftAndRight()) + 0.5f)
                cut.add (label->getText());
        }
    return cut;
}

std::vector<juce::Image> shootTabs (int language, const char* table, const char* prefix)
{
    TranslationScope scope (language, table);
    TolvaneChordsProcessor p;
    Window w (p);
    std::vector<juce::Image> shots;
    for (const int tab : Window::tabOrder)
    {
        SCOPED_TRACE (tab);
        w.onTabChange (tab);
        const auto shot = w.createComponentSnapshot (w.getLocalBounds(), true, 1.0f);
        const juce::String name = juce::String (prefix) + "-" + juce::String (tab) + "-"
                                  + juce::String (Window::tabTexts[tab]).toLowerCase().replace (" ", "-") + ".png";
        const auto file = writePng (shot, name.toRawUTF8());
        std::cout << "[ picture  ] " << file.getFullPathName() << std::endl;
        shots.push_back (shot);

        EXPECT_TRUE (cutLabels (w).isEmpty()) << cutLabels (w).joinIntoString (" | ").toStdString();
        // Every tab's text fits the row.
        for (int t = 0; t < Window::tabCount; ++t)
            EXPECT_LE (w.tabs.tabBounds (t).getRight(), w.tabs.getWidth()) << Window::tabTexts[t];
    }
    // The CJK texts are drawn from faces that hold them.
    if (language == 4)
        for (const auto& text : w.tabs.tabs)
            for (auto c = text.getCharPointer(); ! c.isEmpty(); ++c)
                if (*c >= 0x80)
                {
                    EXPECT_TRUE (zevo::res::covers (zevo::res::Face::cjkBold, *c)) << text;
                }
    return shots;
}
} // namespace

TEST (WindowScreenshot, EveryTabInEnglishAndJapanese)
{
    const auto english = shootTabs (1, "language: English\n", "window-en");
    const auto japanese = shootTabs (4, testTranslation (4), "window-ja");
    ASSERT_EQ (english.size(), 7u);
    ASSERT_EQ (japanese.size(), 7u);

    // Each tab's body looks different from every other's, and the Japanese tab row from the English one.
    auto bodyDiffers = [] (const juce::Image& a, const juce::Image& b)
    {
        int n = 0;
        for (int y = 186; y < 394; y += 2)
            for (int x = 30; x < 910; x += 2)
                n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return n;
    };
    for (size_t i = 0; i < english.size(); ++i)
        for (size_t j = i + 1; j < english.size(); ++j)
            EXPECT_GT (bodyDiffers (english[i], english[j]), 300) << i << " " << j;
    int differing = 0;
    for (int y = 156; y < 180; ++y)
        for (int x = 30; x < 738; ++x)
            differing += english[0].getPixelAt (x, y) != japanese[0].getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, 500);
}
