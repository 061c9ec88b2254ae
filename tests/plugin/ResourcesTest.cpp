// The palette, the embedded resources, the fonts and the typeface resolver.
#include "shell/BinaryData.h"
#include "shell/Colours.h"
#include "shell/Resources.h"
#include "tests/plugin/GlyphCheck.h"
#include "tests/plugin/LookSupport.h"

#include <set>

using namespace zevo::test;
using zevo::res::Face;

TEST (Palette, ElevenConstants)
{
    const struct { juce::Colour colour; juce::uint32 argb; } rows[] = {
        { colours::bg, 0xff121214 },     { colours::panel, 0xff1e1e22 },  { colours::text, 0xffe8e4da },
        { colours::dim, 0xff8a8f99 },    { colours::accent, 0xffd9a441 }, { colours::glass, 0x8c0b0b0d },
        { colours::edge, 0x40ffffff },   { colours::noteBg, 0xf7e8e4da }, { colours::noteEdge, 0xffb9b4a8 },
        { colours::noteText, 0xff1e1e22 }, { colours::journey, 0xffd9a441 },
    };
    for (const auto& row : rows)
        EXPECT_EQ (row.colour.getARGB(), row.argb);
}

TEST (Resources, EveryNameFoundWithItsFileInTheTablesOrder)
{
    const char* table[][2] = {
        { "OpenSansLight_ttf", "OpenSans-Light.ttf" },   { "OpenSansSemiBold_ttf", "OpenSans-SemiBold.ttf" },
        { "AntonRegular_ttf", "Anton-Regular.ttf" },     { "TolvaneLogo_svg", "TolvaneLogo.svg" },
        { "OrvantoRavaZEVO_svg", "OrvantoRavaZEVO.svg" }, { "double_button2X_png", "double_button2X.png" },
        { "language_button2X_png", "language_button2X.png" },
        { "de_txt", "de.txt" }, { "fr_txt", "fr.txt" }, { "ja_txt", "ja.txt" }, { "es_txt", "es.txt" }, { "ko_txt", "ko.txt" },
    };
    for (int i = 0; i < (int) std::size (table); ++i)
    {
        SCOPED_TRACE (table[i][0]);
        EXPECT_STREQ (BinaryData::resourceName (i), table[i][0]);
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (table[i][0]), table[i][1]);
        int size = -1;
        EXPECT_NE (BinaryData::getNamedResource (table[i][0], size), nullptr);
        const bool translation = juce::String (table[i][1]).endsWith (".txt");
        EXPECT_TRUE (translation ? size >= 0 : size > 0) << size; // translations are empty until they are written
    }
    // Every further resource (the default family's faces, the CJK subset) is found the same way.
    for (int i = 0; i < BinaryData::resourceCount(); ++i)
    {
        int size = 0;
        EXPECT_NE (BinaryData::getNamedResource (BinaryData::resourceName (i), size), nullptr);
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (BinaryData::resourceName (i)), BinaryData::resourceFilename (i));
    }
}

TEST (Resources, AbsentNamesGiveNullAndSizeZero)
{
    // "ko_tyU" has the same 32-bit name hash as "ko_txt": the generated lookup alone would answer it.
    for (const char* name : { "ko.txt", "", "OpenSansLight", "ko_tyU", static_cast<const char*> (nullptr) })
    {
        SCOPED_TRACE (name == nullptr ? "null" : name);
        int size = 123;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr);
        EXPECT_EQ (size, 0);
        EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (name), nullptr);
    }
}

TEST (Resources, StripsDecodeToTheirSizesAndFrames)
{
    const auto skin = zevo::res::buttonSkin();
    const auto globe = zevo::res::globeStrip();
    ASSERT_TRUE (skin.isValid());
    ASSERT_TRUE (globe.isValid());
    EXPECT_EQ (skin.getBounds(), juce::Rectangle<int> (0, 0, 190, 828));
    EXPECT_EQ (globe.getBounds(), juce::Rectangle<int> (0, 0, 116, 696));

    const struct { juce::Image image; int frameHeight; } strips[] = { { skin, 138 }, { globe, 116 } };
    for (const auto& strip : strips)
    {
        EXPECT_EQ (strip.image.getHeight() / strip.frameHeight, 6);
        // Six frames, each drawn and each different from the others.
        std::set<uint64_t> hashes;
        for (int f = 0; f < 6; ++f)
        {
            const auto frame = strip.image.getClippedImage ({ 0, f * strip.frameHeight, strip.image.getWidth(), strip.frameHeight });
            EXPECT_GT (maxAlpha (frame), 200) << "frame " << f;
            uint64_t hash = 0; // unsigned: wraps instead of overflowing
            for (int y = 0; y < frame.getHeight(); ++y)
                for (int x = 0; x < frame.getWidth(); ++x)
                    hash = hash * 31 + frame.getPixelAt (x, y).getARGB();
            hashes.insert (hash);
        }
        EXPECT_EQ (hashes.size(), 6u);
    }

    // The skin's middle (columns 64 to 125) stretches: its columns are alike in every frame.
    for (int y = 0; y < 828; ++y)
        for (int x = 65; x < 126; ++x)
            ASSERT_EQ (skin.getPixelAt (x, y).getARGB(), skin.getPixelAt (64, y).getARGB()) << x << "," << y;
}

TEST (Resources, PicturesDecodeWithTheirViewBoxes)
{
    const struct { const juce::Drawable* picture; float w, h; } rows[] = {
        { zevo::res::tolvaneLogo(), 525.0f, 49.1f }, { zevo::res::titleArt(), 189.03f, 95.51f } };
    for (const auto& row : rows)
    {
        ASSERT_NE (row.picture, nullptr);
        const auto* composite = dynamic_cast<const juce::DrawableComposite*> (row.picture);
        ASSERT_NE (composite, nullptr);
        EXPECT_NEAR (composite->getContentArea().getWidth(), row.w, 0.01f);
        EXPECT_NEAR (composite->getContentArea().getHeight(), row.h, 0.01f);
        EXPECT_GT (row.picture->getDrawableBounds().getWidth(), row.w * 0.9f); // the outlines fill it
    }
    EXPECT_EQ (zevo::res::tolvaneLogo(), zevo::res::tolvaneLogo()); // made once
}

TEST (Fonts, EachFaceLoadsWithLettersDigitsAndTheSymbols)
{
    LanguageScope english (1);
    const struct { Face face; const char* family; const char* style; } faces[] = {
        { Face::light, "Open Sans", "Light" }, { Face::semiBold, "Open Sans", "Semibold" }, { Face::regular, "Open Sans", "Regular" },
        { Face::bold, "Open Sans", "Bold" },   { Face::italic, "Open Sans", "Italic" },     { Face::anton, "Anton", "Regular" },
        { Face::cjkRegular, "Noto Sans CJK JP", "Regular" }, { Face::cjkBold, "Noto Sans CJK JP", "Bold" },
    };
    const juce::String latin ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    const auto symbols = juce::String::fromUTF8 (u8"★▾·–");
    for (const auto& row : faces)
    {
        SCOPED_TRACE (juce::String (row.family) + " " + row.style);
        auto face = zevo::res::embeddedTypeface (row.face);
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), row.family);
        EXPECT_EQ (face->getStyle(), row.style);
        for (auto c : latin)
            EXPECT_TRUE (zevo::res::covers (row.face, c)) << (char) c;
        // The face as drawn has the symbols: its own, or from the CJK face of its weight.
        const bool heavy = row.face == Face::semiBold || row.face == Face::bold || row.face == Face::cjkBold;
        for (auto c : symbols)
            EXPECT_TRUE (zevo::res::covers (row.face, c) || zevo::res::covers (heavy ? Face::cjkBold : Face::cjkRegular, c))
                << "U+" << juce::String::toHexString ((int) c);
    }
    EXPECT_FALSE (zevo::res::covers (Face::regular, 0x2605)); // the star comes from the fallback
}

// Every character of every text the window can show (the sources' texts, the translation
// files and the language menu's rows) has a glyph in the CJK faces, which draw all text in
// Japanese and Korean and every character the Latin faces lack in the other languages.
TEST (Fonts, EveryWindowTextCharacterHasAGlyph)
{
    const juce::File root (ZEVO_SOURCE_DIR);
    std::set<juce::juce_wchar> chars;
    int files = 0;
    for (const char* dir : { "shell", "views", "editor", "processor", "music", "songs", "songlab" })
        for (const auto& entry : juce::RangedDirectoryIterator (root.getChildFile (dir), true, "*.cpp;*.h;*.txt"))
        {
            ++files;
            const auto text = entry.getFile().loadFileAsString();
            for (auto t = text.getCharPointer(); ! t.isEmpty(); ++t)
                if (*t >= 0x20)
                    chars.insert (*t);
        }
    ASSERT_GT (files, 10);
    ASSERT_TRUE (chars.count (0x65e5) == 1); // 日, from the language menu's rows

    juce::String missing;
    for (auto c : chars)
        if (! zevo::res::covers (Face::cjkRegular, c) || ! zevo::res::covers (Face::cjkBold, c))
            missing << "U+" << juce::String::toHexString ((int) c).toUpperCase() << " ";
    EXPECT_TRUE (missing.isEmpty()) << "no glyph for " << missing << "(rerun shell/resources/make-fonts.py)";
}

// What a player types into a name shows in its own characters in every language and
// every style a name is drawn in: the faces carry the scripts a name is typed in, not only
// the window's own texts.
TEST (Fonts, NamesTypedInAnyScriptDrawRealGlyphs)
{
    for (int language = 1; language <= 6; ++language)
    {
        LanguageScope scope (language);
        const juce::Font fonts[] = { juce::Font (14.0f), juce::Font (14.0f, juce::Font::bold),
                                     juce::Font (14.0f, juce::Font::italic), juce::Font ("Open Sans Light", 14.0f, 0),
                                     juce::Font ("Open Sans SemiBold", 14.0f, juce::Font::bold) };
        for (const auto& font : fonts)
            for (const auto& name : typedNames())
                EXPECT_TRUE (missingGlyphs (font, name).isEmpty())
                    << "language " << language << ", " << font.getTypefaceName() << " " << font.getTypefaceStyle() << ": "
                    << missingGlyphs (font, name);
    }
}

TEST (Resolver, StylesAndFamiliesMapToTheirOwnFaces)
{
    LanguageScope english (1);
    const struct { juce::Font font; const char* name; const char* style; } rows[] = {
        { juce::Font (14.0f), "Open Sans", "Regular" },
        { juce::Font (14.0f, juce::Font::bold), "Open Sans", "Bold" },
        { juce::Font (14.0f, juce::Font::italic), "Open Sans", "Italic" },
        { juce::Font ("Open Sans Light", 14.0f, juce::Font::plain), "Open Sans", "Light" },
        { juce::Font ("Open Sans", "Light", 14.0f), "Open Sans", "Light" },
        { juce::Font ("Open Sans SemiBold", 14.0f, juce::Font::bold), "Open Sans", "Semibold" },
        { juce::Font ("Open Sans", "Semibold", 14.0f), "Open Sans", "Semibold" },
        // A memory face made bold is not lost to the system's default face.
        { juce::Font (zevo::res::typeface (Face::semiBold)).boldened(), "Open Sans", "Bold" },
        { juce::Font (zevo::res::typeface (Face::light)).withHeight (20.0f), "Open Sans", "Light" },
        { juce::Font ("Anton", 14.0f, juce::Font::plain), "Anton", "Regular" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.font.getTypefaceName() + " " + row.font.getTypefaceStyle());
        auto face = row.font.getTypefacePtr();
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), row.name);
        EXPECT_EQ (face->getStyle(), row.style);
    }
    EXPECT_NE (juce::Font (14.0f, juce::Font::bold).getTypefacePtr(), juce::Font (14.0f).getTypefacePtr());
    EXPECT_NE (juce::Font ("Open Sans Light", 14.0f, 0).getTypefacePtr(), juce::Font (14.0f, juce::Font::bold).getTypefacePtr());
}

TEST (Resolver, JapaneseAndKoreanDrawTheDefaultFamilyInTheCjkFace)
{
    for (int language : { 4, 6 })
    {
        LanguageScope scope (language);
        EXPECT_EQ (juce::Font (14.0f).getTypefacePtr(), zevo::res::typeface (Face::cjkRegular));
        EXPECT_EQ (juce::Font (14.0f, juce::Font::bold).getTypefacePtr(), zevo::res::typeface (Face::cjkBold));
    }
    for (int language : { 1, 2, 3, 5 })
    {
        LanguageScope scope (language);
        EXPECT_EQ (juce::Font (14.0f).getTypefacePtr(), zevo::res::typeface (Face::regular));
    }
}

// "日本語" in an English window: the Latin face lacks the glyphs and would draw its own
// missing-glyph box for each; the window's face draws the CJK face's glyphs, at the Latin
// face's em size.
TEST (Resolver, CjkInAnEnglishWindowDrawsRealGlyphs)
{
    LanguageScope english (1);
    const auto text = juce::String::fromUTF8 (u8"日本語");
    const juce::Font font (20.0f);
    juce::GlyphArrangement drawn;
    drawn.addLineOfText (font, text, 0.0f, 0.0f);
    ASSERT_EQ (drawn.getNumGlyphs(), 3);

    auto raw = zevo::res::embeddedTypeface (Face::regular);
    auto cjk = zevo::res::embeddedTypeface (Face::cjkRegular);
    juce::Path box;
    raw->getOutlineForGlyph (0xe000, box); // a character no face has: the .notdef box

    for (int i = 0; i < 3; ++i)
    {
        const auto c = text[i];
        SCOPED_TRACE ((int) c);
        EXPECT_EQ (drawn.getGlyph (i).getCharacter(), c);
        juce::Path ownBox, glyph, reference;
        raw->getOutlineForGlyph ((int) c, ownBox);
        EXPECT_EQ (ownBox.getBounds(), box.getBounds()); // what the bare Latin face would draw

        font.getTypefacePtr()->getOutlineForGlyph ((int) c, glyph);
        cjk->getOutlineForGlyph ((int) c, reference);
        EXPECT_FALSE (glyph.isEmpty());
        EXPECT_NE (glyph.getBounds(), box.getBounds());
        // The CJK glyph itself, scaled evenly.
        const float k = glyph.getBounds().getWidth() / reference.getBounds().getWidth();
        EXPECT_NEAR (glyph.getBounds().getHeight(), reference.getBounds().getHeight() * k, 1e-3f);
    }
    // Sized to the Latin face's em square: an ideograph stands a little taller than a capital.
    juce::Path ideograph, capital;
    font.getTypefacePtr()->getOutlineForGlyph (0x65e5, ideograph);
    font.getTypefacePtr()->getOutlineForGlyph ('H', capital);
    const float ratio = ideograph.getBounds().getHeight() / capital.getBounds().getHeight();
    EXPECT_GT (ratio, 1.0f);
    EXPECT_LT (ratio, 1.45f);
    // The advances follow the glyphs: three wide characters, not three boxes.
    EXPECT_GT (drawn.getBoundingBox (0, 3, true).getWidth(), 3 * 20.0f * 0.6f);
}

TEST (Title, ImpactWhenListedElseAnton)
{
    EXPECT_EQ (zevo::res::titleTypefaceFor ({ "Anton", "DejaVu Sans", "Impact Label" })->getName(), "Anton");
    const auto impact = zevo::res::titleTypefaceFor ({ "DejaVu Sans", "Impact" });
    EXPECT_EQ (impact, juce::Font ("Impact", "Regular", 20.0f).getTypefacePtr());
    EXPECT_NE (impact, zevo::res::typeface (Face::anton));

    // This machine has no Impact (Debian ships none): the title is Anton, made once.
    if (! zevo::res::availableFamilies().contains ("Impact"))
    {
        EXPECT_EQ (zevo::res::titleTypeface()->getName(), "Anton");
    }
    EXPECT_EQ (zevo::res::titleTypeface(), zevo::res::titleTypeface());
    const auto families = zevo::res::availableFamilies();
    EXPECT_TRUE (families.contains ("Open Sans") && families.contains ("Anton"));
    auto sorted = families;
    sorted.sort (false);
    EXPECT_EQ (families, sorted);
}

TEST (Sheen, PeakAlphaClampedAndEndsClear)
{
    const struct { float alpha; int peak; } rows[] = { { 1.5f, 255 }, { 1.0f, 255 }, { 0.5f, 128 }, { 0.0f, 0 }, { -1.0f, 0 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.alpha);
        auto image = clearImage (101, 11);
        {
            juce::Graphics g (image);
            juce::Path line;
            line.startNewSubPath (0.0f, 5.5f);
            line.lineTo (101.0f, 5.5f);
            zevo::res::sheenStroke (g, line, { 0.0f, 0.0f }, { 100.0f, 0.0f }, row.alpha, 5.0f);
        }
        EXPECT_NEAR ((int) image.getPixelAt (55, 5).getAlpha(), row.peak, 2);
        EXPECT_LE ((int) image.getPixelAt (0, 5).getAlpha(), 3);
        EXPECT_LE ((int) image.getPixelAt (100, 5).getAlpha(), 3);
        EXPECT_LT (image.getPixelAt (30, 5).getAlpha(), image.getPixelAt (55, 5).getAlpha() + 1);
    }
}
