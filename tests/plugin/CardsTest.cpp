// The about card, the note overlay and the library link.
#include "views/AboutPanel.h"
#include "views/LibraryLink.h"
#include "views/NoteOverlay.h"
#include "shell/LineBreaks.h"
#include "shell/ZevoLookAndFeel.h"
#include "tests/plugin/TranslationFixture.h"
#include "tests/plugin/ViewSupport.h"

using namespace zevo::test;

namespace
{
// The rows of the image that hold ink, as runs [top, bottom).
std::vector<juce::Range<int>> inkRows (const juce::Image& image)
{
    std::vector<juce::Range<int>> runs;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        const bool ink = maxAlpha (image, { 0, y, image.getWidth(), 1 }) > 0x20;
        if (ink && (runs.empty() || runs.back().getEnd() != y))
            runs.push_back ({ y, y + 1 });
        else if (ink)
            runs.back().setEnd (y + 1);
    }
    return runs;
}
} // namespace

TEST (AboutPanel, FourCentredRowsCutToThePanel)
{
    LanguageScope english (1);
    AboutPanel about;
    about.setSize (400, 140);
    auto rows = inkRows (paintView (about));
    ASSERT_EQ (rows.size(), 3u); // no version yet: maker, product, subtitle
    about.version = tr ("Version") + " 1.0.30";
    rows = inkRows (paintView (about));
    ASSERT_EQ (rows.size(), 4u);
    const int tops[] = { 14, 44, 68, 86 }, heights[] = { 30, 24, 18, 24 };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_GE (rows[(size_t) i].getStart(), tops[i]) << i;
        EXPECT_LE (rows[(size_t) i].getEnd(), tops[i] + heights[i]) << i;
    }
    // Centred across the full width.
    const auto ink = inkBounds (paintView (about));
    EXPECT_NEAR (ink.getCentreX(), 200, 3);

    // A low panel: the lower lines get shorter rows, down to none, and nothing leaves the panel.
    about.setSize (400, 60); // the area is 46 high: the maker's 30 and 16 of the product's 24
    rows = inkRows (paintView (about));
    EXPECT_EQ (rows.size(), 2u);
    about.setSize (400, 10);
    EXPECT_EQ (maxAlpha (paintView (about)), 0);
}

TEST (AboutPanel, CjkSizesAndTheVersionInEveryFixtureLanguage)
{
    const struct { int language; const char* version; } rows[] = { { 1, "Version 1.0.30" }, { 2, "Version 1.0.30" },
                                                                    { 4, u8"バージョン 1.0.30" } };
    for (const auto& row : rows)
    {
        TranslationScope scope (row.language);
        EXPECT_EQ (tr ("Version") + " 1.0.30", juce::String::fromUTF8 (row.version));
        AboutPanel about;
        about.setSize (400, 140);
        about.version = tr ("Version") + " 1.0.30";
        const auto image = paintView (about);
        const auto maker = inkRows (image.getClippedImage ({ 0, 14, 400, 30 }));
        ASSERT_FALSE (maker.empty());
        // The maker's capitals: 22 px (12 rows of ink), 28.6 in Japanese (16 rows).
        EXPECT_NEAR (maker.front().getLength(), row.language == 4 ? 16 : 12, 1) << row.language;
    }
}

TEST (NoteOverlay, CardButtonsAndTheWaysItCloses)
{
    LanguageScope english (1);
    ZevoLookAndFeel look;
    NoteOverlay note;
    note.setLookAndFeel (&look);
    note.setSize (940, 813); // the card at (190, 236)
    EXPECT_EQ (note.card(), juce::Rectangle<int> (190, 236, 560, 340));
    EXPECT_EQ (note.firstButton.getBounds(), juce::Rectangle<int> (476, 520, 90, 32));
    EXPECT_EQ (note.secondButton.getBounds(), juce::Rectangle<int> (576, 520, 150, 32));
    EXPECT_TRUE (note.firstButton.isVisible() && note.secondButton.isVisible());

    // With no onClose nothing reacts (triggerClick posts its click: let it run).
    auto pump = [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (50); };
    note.firstButton.triggerClick();
    note.mouseDown (mouseEvent (note, { 5, 5 }));
    pump();

    std::vector<bool> closed;
    note.onClose = [&] (bool second) { closed.push_back (second); };
    note.firstButton.triggerClick();
    pump();
    note.secondButton.triggerClick();
    pump();
    EXPECT_EQ (closed, (std::vector<bool> { false, true }));

    // Presses outside the card close it the first button's way; inside, away from the buttons, nothing.
    closed.clear();
    const struct { juce::Point<int> at; bool closes; } presses[] = {
        { { 5, 5 }, true }, { { 189, 300 }, true }, { { 190, 300 }, false }, { { 749, 575 }, false },
        { { 750, 300 }, true }, { { 400, 576 }, true }, { { 400, 235 }, true }, { { 400, 300 }, false } };
    for (const auto& p : presses)
    {
        const auto before = closed.size();
        note.mouseDown (mouseEvent (note, p.at));
        EXPECT_EQ (closed.size() - before, p.closes ? 1u : 0u) << p.at.toString();
    }
    EXPECT_EQ (std::count (closed.begin(), closed.end(), true), 0);

    // An odd-sized overlay rounds the card's origin toward zero; a small one puts it off screen.
    note.setSize (941, 815);
    EXPECT_EQ (note.card().getPosition(), juce::Point<int> (190, 237));
    note.setSize (300, 200);
    EXPECT_EQ (note.card().getPosition(), juce::Point<int> (-130, -70));
    note.setLookAndFeel (nullptr);
}

TEST (NoteOverlay, DimCardAndTheBodysParagraphs)
{
    for (int language : { 1, 4 })
    {
        TranslationScope scope (language);
        ZevoLookAndFeel look;
        NoteOverlay note;
        note.setLookAndFeel (&look);
        note.setSize (700, 420); // the card at (70, 40)
        note.title = tr ("MELODY: the notes for your melody");
        note.body = tr (keys::tipBody);
        note.firstButton.setButtonText (tr ("Don't show again"));
        note.secondButton.setButtonText (tr ("Got it"));
        const auto image = paintView (note);
        EXPECT_TRUE (close (at (image, 10, 10), juce::Colour (0x8c000000), 2));
        const auto dim = juce::Colour (0x8c000000);
        EXPECT_TRUE (close (at (image, 80, 300), dim.overlaidWith (juce::Colour (0x59000000)).overlaidWith (juce::Colour (0xfae8e4da)), 3));
        EXPECT_TRUE (close (at (image, 300, 383), dim.overlaidWith (juce::Colour (0x59000000)), 3)); // the shadow, below the card
        EXPECT_TRUE (close (at (image, 633, 300), dim, 3)); // the shadow ends 2 px right of the card
        EXPECT_GT (maxAlpha (image), 0);

        // Two line breaks in a row leave an empty line between the paragraphs: in English
        // each paragraph fits one line, so the second stands two line steps below the first.
        const auto layout = note.bodyLayout();
        ASSERT_GE (layout.getNumLines(), 3) << language;
        if (language == 1)
        {
            const float step = layout.getLine (1).lineOrigin.y - layout.getLine (0).lineOrigin.y;
            EXPECT_EQ (layout.getNumLines(), 3);
            EXPECT_NEAR (layout.getLine (2).lineOrigin.y - layout.getLine (0).lineOrigin.y, 2.0f * step, 1.0f);
        }
        EXPECT_LE (layout.getWidth(), 513.0f);
        ASSERT_GT (layout.getNumLines(), 0);
        EXPECT_NEAR (layout.getLine (0).runs.getFirst()->font.getHeight(), language == 4 ? 15.6f : 12.0f, 1e-4f);

        // The Japanese body has no spaces: its second paragraph wraps between characters,
        // every line inside the card's 512 px.
        if (language == 4)
        {
            EXPECT_GE (layout.getNumLines(), 4);
            for (int i = 0; i < layout.getNumLines(); ++i)
                EXPECT_LE (layout.getLine (i).getLineBoundsX().getEnd(), 512.5f) << i;
            const auto lines = zevo::text::wrapLines (note.body, juce::Font (15.6f), 512.0f);
            EXPECT_EQ (lines.size(), layout.getNumLines());
            EXPECT_EQ (lines.joinIntoString ("").removeCharacters ("\n"), note.body.removeCharacters ("\n"));
        }
        note.setLookAndFeel (nullptr);
    }
}

TEST (LibraryLink, RulesOnlyWhenThereIsRoomAndAClickNeedsAReleaseInside)
{
    LanguageScope english (1);
    LibraryLink link;
    link.text = trf ("%1 progressions", 762);
    link.setSize (400, 16);
    EXPECT_EQ (link.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    const float tw = link.textBoxWidth();
    const int left = (int) (200.0f - tw / 2.0f);
    auto image = paintView (link);
    // Dashes from x = 0: 2 on, 3 off, at y = 8.5 (rows 8 and 9 share it).
    EXPECT_GT ((int) at (image, 0, 8).getAlpha() + at (image, 0, 9).getAlpha(), 0x30);
    EXPECT_EQ ((int) at (image, 3, 8).getAlpha() + at (image, 3, 9).getAlpha(), 0);
    EXPECT_GT ((int) at (image, 5, 8).getAlpha() + at (image, 5, 9).getAlpha(), 0x30);
    EXPECT_EQ (maxAlpha (image, { left + 2, 8, 4, 2 }), 0); // the text box's margin: no rule inside it
    EXPECT_GT (maxAlpha (image, { left, 0, (int) tw, 16 }), 0x80);

    // Hovered: bold, a wider box, brighter rules.
    link.mouseEnter (mouseEvent (link, { 5, 5 }));
    EXPECT_TRUE (link.hovered);
    EXPECT_GT (link.textBoxWidth(), tw);
    const auto hovered = paintView (link);
    EXPECT_GT ((int) at (hovered, 0, 8).getAlpha() + at (hovered, 0, 9).getAlpha(),
               (int) at (image, 0, 8).getAlpha() + at (image, 0, 9).getAlpha());
    link.mouseExit (mouseEvent (link, { -5, 5 }));
    EXPECT_FALSE (link.hovered);

    // Nearly full: the box's edge 4 px or less from the left, no rules.
    link.setSize ((int) std::floor (tw) + 8, 16);
    image = paintView (link);
    EXPECT_EQ (maxAlpha (image, { 0, 8, 2, 2 }), 0);

    // Not centred: the text from the left edge and nothing else, however wide the link.
    link.centred = false;
    link.setSize (900, 16);
    image = paintView (link);
    EXPECT_LE (inkBounds (image).getRight(), (int) std::ceil (tw));
    EXPECT_LT (inkBounds (image).getX(), 12);

    int clicks = 0;
    link.mouseUp (mouseEvent (link, { 10, 8 }, {})); // no onClick yet
    link.onClick = [&] { ++clicks; };
    link.mouseDown (mouseEvent (link, { 10, 8 }));
    EXPECT_EQ (clicks, 0);                              // a press alone does nothing
    link.mouseUp (mouseEvent (link, { 950, 8 }, {}, { 10, 8 }));
    link.mouseUp (mouseEvent (link, { 10, 16 }, {}, { 10, 8 }));
    EXPECT_EQ (clicks, 0);                              // released outside
    link.mouseUp (mouseEvent (link, { 899, 15 }, {}, { 10, 8 }));
    EXPECT_EQ (clicks, 1);
}
