// Every tab of the window in each of the six languages with the real translation files,
// saved as pictures to look at, and a fit report: each one-line text of a label, a combo
// box, a button or a toggle whose words are wider than its place. The look lets a fitted
// text squeeze a little; a text squeezed past that, or cut, is a fault of the wording.
#include "editor/PluginEditor.h"
#include "tests/plugin/LookSupport.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/XDisplay.h"
#include "views/ProgressionsPanel.h"
#include "views/SegmentedChoice.h"

#include <iostream>

using namespace zevo::test;

namespace
{
using Window = TolvaneChordsEditor;

// Below this share of its natural width a squeezed text reads as cramped.
constexpr float kNoticeable = 0.85f;

float textWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

struct Squeeze
{
    juce::String text;
    float share; // the room over the text's width
    float room;
};

// The window itself is on no desktop: only its children's visibility counts.
void collect (juce::Component& c, std::vector<Squeeze>& out, const juce::String& skip, bool root = true)
{
    if (! root && ! c.isVisible())
        return;
    auto check = [&out] (const juce::String& text, const juce::Font& font, float room)
    {
        if (text.isEmpty() || text.containsChar ('\n') || room <= 0.0f)
            return;
        const float w = textWidth (font, text);
        if (w > room + 0.5f)
            out.push_back ({ text, room / w, room });
    };
    if (auto* label = dynamic_cast<juce::Label*> (&c); label != nullptr && label->getHeight() <= 30 && label->getText() != skip)
    {
        const auto border = label->getBorderSize();
        check (label->getText(), label->getFont(), (float) (label->getWidth() - border.getLeftAndRight()));
    }
    else if (auto* button = dynamic_cast<juce::TextButton*> (&c))
    {
        const auto font = c.getLookAndFeel().getTextButtonFont (*button, button->getHeight());
        const float indent = juce::jmin (font.getHeight(), 2.0f + 3.0f * 0.5f);
        check (button->getButtonText(), font, (float) button->getWidth() - 2.0f * indent);
    }
    else if (auto* toggle = dynamic_cast<juce::ToggleButton*> (&c))
    {
        // The framework's toggle: a tick box, then the text in the rest.
        const float size = juce::jmin (15.0f, (float) toggle->getHeight() * 0.75f);
        check (toggle->getButtonText(), juce::Font (size), (float) toggle->getWidth() - (float) juce::roundToInt (size * 1.1f) - 12.0f);
    }
    else if (auto* segments = dynamic_cast<SegmentedChoice*> (&c); segments != nullptr && ! segments->cellPainter)
    {
        // Each cell's text in the chosen cell's bold, with a little room to the next one so
        // that neighbours do not run together.
        const auto cells = segments->cells();
        for (int i = 0; i < juce::jmin (cells.size(), segments->texts.size()); ++i)
            check (segments->texts[i], juce::Font (13.5f, juce::Font::bold), cells[i].getWidth() - 4.0f);
    }
    else if (auto* lab = dynamic_cast<ProgressionsPanel*> (&c); lab != nullptr && lab->currentSong() == nullptr)
    {
        // The header the panel paints between its arrows before a song is made.
        const auto pb = lab->prevButton.getBounds(), nb = lab->nextButton.getBounds();
        check (tr ("Nothing made yet"), juce::Font (12.5f, juce::Font::bold), (float) (nb.getX() - pb.getRight() - 12));
    }
    for (auto* child : c.getChildren())
        collect (*child, out, skip, false);
}
} // namespace

TEST (FitReport, EveryTabInEveryLanguage)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    const char* codes[] = { "en", "de", "fr", "ja", "es", "ko" };
    for (int language = 1; language <= 6; ++language)
    {
        SCOPED_TRACE (codes[language - 1]);
        LanguageScope scope (language);
        zevo::i18n::install (language);
        {
            TolvaneChordsProcessor p;
            Window w (p);
            std::vector<Squeeze> squeezed;
            for (const int tab : Window::tabOrder)
            {
                w.onTabChange (tab);
                const auto shot = w.createComponentSnapshot (w.getLocalBounds(), true, 1.0f);
                const juce::String name = juce::String ("fit-") + codes[language - 1] + "-" + juce::String (tab) + "-"
                                          + juce::String (Window::tabTexts[tab]).toLowerCase().replace (" ", "-") + ".png";
                std::cout << "[ picture  ] " << writePng (shot, name.toRawUTF8()).getFullPathName() << std::endl;
                // The keyboard legend shows its whole hover text only until the first tick.
                collect (w, squeezed, w.legendText);
                for (int t = 0; t < Window::tabCount; ++t)
                    EXPECT_LE (w.tabs.tabBounds (t).getRight(), w.tabs.getWidth()) << w.tabs.tabs[t];
            }
            juce::StringArray seen;
            for (const auto& s : squeezed)
            {
                if (! seen.addIfNotAlreadyThere (s.text))
                    continue;
                std::cout << "[ fit      ] " << codes[language - 1] << " " << juce::String (s.share, 2) << " in "
                          << juce::String (s.room, 0) << " px: " << s.text << std::endl;
                EXPECT_GE (s.share, kNoticeable) << s.text;
            }
        }
        zevo::i18n::install (1);
    }
}
