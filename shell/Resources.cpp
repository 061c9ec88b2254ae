/*
 * Serves typefaces, pictures, button skins and the default look from the embedded resources.
 * Holder makes typefaces and drawables on first request and keeps them until JUCE shuts down; the
 * free functions reach them through it. fonts::resolve maps a font's family and style to a Face,
 * and Holder::drawn joins that face to a fallback, using the coverage and em size readFontFacts
 * takes from the font files. Because the mapping depends on i18n::current, languageChanged has to
 * run after that number changes, or JUCE's cache keeps faces chosen for the previous language.
 */
#include "shell/Resources.h"
#include "shell/BinaryData.h"
#include "shell/EmbeddedFace.h"
#include "shell/I18n.h"
#include "shell/ZevoLookAndFeel.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace zevo::fonts
{
const char* const cjkFamily = "Noto Sans CJK JP";
}

namespace
{
using zevo::res::Face;

// What the resolver needs of a font file: the characters its cmap maps and the size of
// its em square as a share of JUCE's font height (ascender - descender).
struct FontFacts
{
    std::vector<juce::uint32> codepoints; // sorted
    // Stays 1 when the file gives no usable metrics, so the scale worked out from it is still
    // finite.
    float emPerHeight = 1.0f;
};

// Font files store numbers high byte first. Joining single bytes works at odd addresses and on any
// host byte order.
juce::uint32 readU16 (const juce::uint8* p) { return (juce::uint32) ((p[0] << 8) | p[1]); }
juce::uint32 readU32 (const juce::uint8* p) { return (readU16 (p) << 16) | readU16 (p + 2); }

// Walks the font's table directory for head, hhea and cmap. Data it cannot read leaves the list
// empty and emPerHeight at 1; a FallbackTypeface built on an empty list draws every character from
// its fallback.
FontFacts readFontFacts (const char* data, int size)
{
    FontFacts facts;
    const auto* bytes = reinterpret_cast<const juce::uint8*> (data);
    const auto n = (size_t) juce::jmax (0, size);
    // Written with a subtraction so that offset + length cannot wrap round: with n = 100, offset
    // 90 and length 20 fail because only 10 bytes remain.
    auto in = [n] (size_t offset, size_t length) { return offset <= n && length <= n - offset; };
    if (bytes == nullptr || ! in (0, 12))
        return facts;

    const juce::uint8* cmap = nullptr;
    size_t cmapLength = 0;
    float unitsPerEm = 0, ascender = 0, descender = 0;
    const auto tables = readU16 (bytes + 4);
    for (juce::uint32 t = 0; t < tables && in (12 + t * 16, 16); ++t)
    {
        const auto* record = bytes + 12 + t * 16;
        const auto offset = (size_t) readU32 (record + 8), length = (size_t) readU32 (record + 12);
        // A table that runs past the data is passed over; the others are still read.
        if (! in (offset, length))
            continue;
        const juce::String tag (reinterpret_cast<const char*> (record), 4);
        if (tag == "cmap") { cmap = bytes + offset; cmapLength = length; }
        if (tag == "head" && length >= 20) unitsPerEm = (float) readU16 (bytes + offset + 18);
        if (tag == "hhea" && length >= 8)
        {
            ascender = (float) (juce::int16) readU16 (bytes + offset + 4);
            // The cast to a signed 16-bit number keeps values below the baseline negative: 0xFE00
            // is -512, not 65024.
            descender = (float) (juce::int16) readU16 (bytes + offset + 6);
        }
    }
    // With 1000 units per em, ascender 1000 and descender -250 the em is 1000 / 1250 = 0.8 of the
    // font height.
    if (unitsPerEm > 0 && ascender - descender > 0)
        facts.emPerHeight = unitsPerEm / (ascender - descender);
    if (cmap == nullptr || cmapLength < 4)
        return facts;

    // The Unicode subtable: full repertoire (format 12) before the BMP (format 4).
    auto inCmap = [cmapLength] (size_t offset, size_t length) { return offset <= cmapLength && length <= cmapLength - offset; };
    size_t best = 0;
    juce::uint32 bestFormat = 0;
    const auto subtables = readU16 (cmap + 2);
    for (juce::uint32 i = 0; i < subtables && inCmap (4 + i * 8, 8); ++i)
    {
        const auto offset = (size_t) readU32 (cmap + 4 + i * 8 + 4);
        if (! inCmap (offset, 2))
            continue;
        const auto format = readU16 (cmap + offset);
        // Format 12 replaces a format 4 already found, and the first subtable of each format is
        // kept. Other formats are ignored; if there is nothing else, bestFormat stays 0 and no
        // character counts as covered.
        if ((format == 12 && bestFormat != 12) || (format == 4 && bestFormat == 0))
        {
            best = offset;
            bestFormat = format;
        }
    }

    auto& cps = facts.codepoints;
    if (bestFormat == 4 && inCmap (best, 14))
    {
        const auto* sub = cmap + best;
        // The field holds twice the number of segments.
        const auto segments = readU16 (sub + 6) / 2;
        // Four parallel arrays follow the 14-byte header, with two padding bytes after the first.
        // Three segments put them at 14, 22, 28 and 34, counted from the subtable's start.
        const size_t ends = 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2, ranges = deltas + segments * 2;
        if (inCmap (best, ranges + segments * 2))
            for (juce::uint32 s = 0; s < segments; ++s)
            {
                const auto end = readU16 (sub + ends + s * 2), start = readU16 (sub + starts + s * 2);
                const auto delta = readU16 (sub + deltas + s * 2), rangeOffset = readU16 (sub + ranges + s * 2);
                // 0xffff is left out because the format's closing segment uses it as an end mark.
                for (juce::uint32 c = start; c <= end && c != 0xffff; ++c)
                {
                    juce::uint32 glyph = 0;
                    // The delta wraps at 65536, which is how it expresses a negative shift:
                    // character 65 with delta 65507 gives 65572, masked to glyph 36.
                    if (rangeOffset == 0)
                        glyph = (c + delta) & 0xffff;
                    else
                    {
                        // The range offset counts bytes from its own entry, not from the subtable.
                        // With the entry at 34, a range offset of 6 and the third character of the
                        // segment, the glyph number lies at 34 + 6 + 4 = 44.
                        const size_t at = ranges + s * 2 + rangeOffset + (c - start) * 2;
                        // A stored 0 means no glyph, so the delta must not be added to it.
                        if (inCmap (best, at + 2) && readU16 (sub + at) != 0)
                            glyph = (readU16 (sub + at) + delta) & 0xffff;
                    }
                    // Glyph 0 is the .notdef box; leaving the character out sends it to the
                    // fallback face.
                    if (glyph != 0)
                        cps.push_back (c);
                }
            }
    }
    else if (bestFormat == 12 && inCmap (best, 16))
    {
        const auto* sub = cmap + best;
        const auto groups = readU32 (sub + 12);
        for (juce::uint32 g = 0; g < groups && inCmap (best, 16 + (size_t) (g + 1) * 12); ++g)
        {
            const auto start = readU32 (sub + 16 + g * 12), end = readU32 (sub + 20 + g * 12);
            // The limits bound the list however wide a group claims to be.
            for (juce::uint32 c = start; c <= end && c <= 0x10ffff && cps.size() < 200000; ++c)
                cps.push_back (c);
        }
    }
    // std::unique drops only neighbouring equals, so the sort comes first. The binary searches in
    // has and covers rely on this order.
    std::sort (cps.begin(), cps.end());
    cps.erase (std::unique (cps.begin(), cps.end()), cps.end());
    return facts;
}

// A face that draws the characters it lacks from another face, scaled to the same em
// size. JUCE 7's FreeType faces draw a missing character as their own .notdef box rather
// than asking JUCE's fallback face, so the choice is made here, from the font's cmap.
// Glyph numbers of JUCE's FreeType faces are the characters themselves.
class FallbackTypeface : public juce::Typeface
{
public:
    // The base class is initialised first, so name and style are read before primaryFace is moved
    // away. Moving the codepoints leaves primaryFacts.emPerHeight intact for the scale: a primary
    // of 0.75 over a fallback of 0.6 enlarges the fallback 1.25 times.
    FallbackTypeface (juce::Typeface::Ptr primaryFace, FontFacts primaryFacts, juce::Typeface::Ptr fallbackFace,
                      float fallbackEmPerHeight)
        : juce::Typeface (primaryFace->getName(), primaryFace->getStyle()),
          primary (std::move (primaryFace)), fallback (std::move (fallbackFace)),
          covered (std::move (primaryFacts.codepoints)),
          scale (primaryFacts.emPerHeight / juce::jmax (0.01f, fallbackEmPerHeight))
    {
    }

    // Line metrics are the primary's alone, so a character borrowed from the fallback does not
    // shift the baseline or the line height.
    float getAscent() const override { return primary->getAscent(); }
    float getDescent() const override { return primary->getDescent(); }
    float getHeightToPointsFactor() const override { return primary->getHeightToPointsFactor(); }

    float getStringWidth (const juce::String& text) override
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        getGlyphPositions (text, glyphs, offsets);
        // The list starts with 0, so empty text has width 0.
        return offsets.getLast();
    }

    // Gives one more offset than glyphs, the last being the end of the text. Each run is measured
    // from 0 by its own face, then scaled and moved to the pen position: after a primary run
    // ending at 2.0, a fallback glyph 0.5 wide at scale 1.2 ends at 2.6.
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& offsets) override
    {
        offsets.add (0.0f);
        float x = 0.0f;
        auto t = text.getCharPointer();
        while (! t.isEmpty())
        {
            // One run of characters that the same face draws.
            const bool own = has (*t);
            auto runEnd = t;
            while (! runEnd.isEmpty() && has (*runEnd) == own)
                ++runEnd;
            const juce::String run (t, runEnd);
            t = runEnd;

            juce::Array<int> runGlyphs;
            juce::Array<float> runOffsets;
            (own ? primary : fallback)->getGlyphPositions (run, runGlyphs, runOffsets);
            const float k = own ? 1.0f : scale;
            for (int i = 0; i < runGlyphs.size(); ++i)
            {
                glyphs.add (runGlyphs[i]);
                offsets.add (x + runOffsets[i + 1] * k);
            }
            x += runOffsets.getLast() * k;
        }
    }

    // Tests the same coverage as getGlyphPositions, so a glyph's outline comes from the face that
    // measured it, and the outline takes the same scale as its advance.
    bool getOutlineForGlyph (int glyph, juce::Path& path) override
    {
        if (has ((juce::juce_wchar) glyph))
            return primary->getOutlineForGlyph (glyph, path);
        if (! fallback->getOutlineForGlyph (glyph, path))
            return false;
        path.applyTransform (juce::AffineTransform::scale (scale));
        return true;
    }

    bool has (juce::juce_wchar c) const
    {
        return std::binary_search (covered.begin(), covered.end(), (juce::uint32) c);
    }

private:
    juce::Typeface::Ptr primary, fallback;
    std::vector<juce::uint32> covered;
    float scale;
};

struct FaceFile
{
    const char* data;
    int size;
};

FaceFile faceFile (Face face)
{
    switch (face)
    {
        case Face::light:      return { BinaryData::OpenSansLight_ttf, BinaryData::OpenSansLight_ttfSize };
        case Face::semiBold:   return { BinaryData::OpenSansSemiBold_ttf, BinaryData::OpenSansSemiBold_ttfSize };
        case Face::regular:    return { BinaryData::OpenSansRegular_ttf, BinaryData::OpenSansRegular_ttfSize };
        case Face::bold:       return { BinaryData::OpenSansBold_ttf, BinaryData::OpenSansBold_ttfSize };
        case Face::italic:     return { BinaryData::OpenSansItalic_ttf, BinaryData::OpenSansItalic_ttfSize };
        case Face::anton:      return { BinaryData::AntonRegular_ttf, BinaryData::AntonRegular_ttfSize };
        case Face::cjkRegular: return { BinaryData::NotoSansCJKSubsetRegular_ttf, BinaryData::NotoSansCJKSubsetRegular_ttfSize };
        case Face::cjkBold:    return { BinaryData::NotoSansCJKSubsetBold_ttf, BinaryData::NotoSansCJKSubsetBold_ttfSize };
    }
    return { nullptr, 0 };
}

// Sizes Holder's arrays, which are indexed by the Face value. A new Face needs a higher count here
// as well as a case in faceFile.
constexpr int faceCount = 8;

// The desktop made before the holder joins the objects deleted at shutdown, which go in
// the reverse order of their joining: the holder's destructor still speaks to the
// desktop (it keeps the default look). Made in the holder's own constructor, the desktop
// would join after it, go first and be made anew by that destructor, then never deleted.
struct DesktopFirst
{
    DesktopFirst() { juce::Desktop::getInstance(); }
};

// Fills its slots on first use without a lock, so it is to be used from one thread. DesktopFirst
// has to stay the first base: bases are constructed in the order listed, and DeletedAtShutdown's
// constructor is what joins the shutdown list.
class Holder : private DesktopFirst, private juce::DeletedAtShutdown
{
public:
    Holder() = default;

    ~Holder() override
    {
        // JUCE must let go of the look before it is deleted below. A default look set by other
        // code is left in place.
        if (defaultLook != nullptr && &juce::LookAndFeel::getDefaultLookAndFeel() == defaultLook.get())
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        defaultLook.reset();
        // Clears the static pointer, so getInstance cannot return the deleted holder.
        clearSingletonInstance();
    }

    // The face alone, without fallback. If it cannot be made the slot stays null and the next
    // request tries again.
    juce::Typeface::Ptr embedded (Face face)
    {
        auto& slot = raw[(size_t) face];
        if (slot == nullptr)
        {
            const auto file = faceFile (face);
            slot = zevo::res::embeddedFaceFor (file.data, (size_t) file.size);
        }
        return slot;
    }

    juce::Typeface::Ptr drawn (Face face)
    {
        auto& slot = withFallback[(size_t) face];
        if (slot == nullptr)
        {
            // The Latin faces take what they lack from the CJK face of their weight; the
            // CJK faces take the accented Latin, Greek and Cyrillic letters Noto's CJK
            // faces lack from Open Sans of theirs (names typed in any script, ja and ko).
            const bool cjk = face == Face::cjkRegular || face == Face::cjkBold;
            const bool heavy = face == Face::semiBold || face == Face::bold || face == Face::cjkBold;
            // Semibold counts as heavy: semiBold borrows from cjkBold, while light, italic and
            // anton borrow from cjkRegular.
            const auto fallbackFace = cjk ? (heavy ? Face::bold : Face::regular) : (heavy ? Face::cjkBold : Face::cjkRegular);
            // The fallback is taken from embedded, not drawn: regular and cjkRegular name each
            // other, so drawn would call itself without end. The facts go in as a copy, so the
            // constructor's move leaves the cached list whole.
            slot = new FallbackTypeface (embedded (face), facts (face), embedded (fallbackFace), facts (fallbackFace).emPerHeight);
        }
        return slot;
    }

    const FontFacts& facts (Face face)
    {
        // The optional tells a file not yet read from one that yielded nothing, so each file is
        // parsed once. The returned reference stays valid as long as the holder.
        auto& slot = fontFacts[(size_t) face];
        if (! slot.has_value())
        {
            const auto file = faceFile (face);
            slot = readFontFacts (file.data, file.size);
        }
        return *slot;
    }

    // Chosen once from the families present at the first call; a font installed later does not
    // change it.
    juce::Typeface::Ptr title()
    {
        if (titleFace == nullptr)
            titleFace = zevo::res::titleTypefaceFor (zevo::res::availableFamilies());
        return titleFace;
    }

    const juce::Drawable* picture (int which)
    {
        auto& slot = pictures[(size_t) which];
        if (! pictureTried[(size_t) which])
        {
            // Marked before the attempt, so a picture that fails to parse is not parsed again and
            // stays null. The holder owns the drawable; callers only borrow it.
            pictureTried[(size_t) which] = true;
            slot = which == 0 ? juce::Drawable::createFromImageData (BinaryData::TolvaneLogo_svg, (size_t) BinaryData::TolvaneLogo_svgSize)
                              : juce::Drawable::createFromImageData (BinaryData::OrvantoRavaZEVO_svg, (size_t) BinaryData::OrvantoRavaZEVO_svgSize);
        }
        return slot.get();
    }

    void installLook()
    {
        if (defaultLook == nullptr)
            defaultLook = std::make_unique<ZevoLookAndFeel>();
        if (&juce::LookAndFeel::getDefaultLookAndFeel() != defaultLook.get())
            juce::LookAndFeel::setDefaultLookAndFeel (defaultLook.get());
    }

    // -1 matches neither 0 nor 1, so the first languageChanged always clears the typeface cache.
    int lastLanguageWasCjk = -1;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (Holder)

private:
    // The faces in withFallback share the ones in raw, so each font file is opened once however
    // many faces borrow from it.
    std::array<juce::Typeface::Ptr, faceCount> raw, withFallback;
    std::array<std::optional<FontFacts>, faceCount> fontFacts;
    juce::Typeface::Ptr titleFace;
    std::array<std::unique_ptr<juce::Drawable>, 2> pictures;
    std::array<bool, 2> pictureTried {};
    std::unique_ptr<ZevoLookAndFeel> defaultLook;
};

JUCE_IMPLEMENT_SINGLETON (Holder)

Holder& holder() { return *Holder::getInstance(); }

const juce::StringArray& embeddedFamilies()
{
    static const juce::StringArray names { "Anton", zevo::fonts::cjkFamily, "Open Sans" };
    return names;
}
} // namespace

namespace zevo::res
{
juce::Typeface::Ptr embeddedTypeface (Face face) { return holder().embedded (face); }
juce::Typeface::Ptr typeface (Face face) { return holder().drawn (face); }
juce::Typeface::Ptr titleTypeface() { return holder().title(); }

// Asks the face's own character map; a character that only its fallback draws counts as not
// covered.
bool covers (Face face, juce::juce_wchar c)
{
    const auto& cps = holder().facts (face).codepoints;
    return std::binary_search (cps.begin(), cps.end(), (juce::uint32) c);
}

juce::Typeface::Ptr titleTypefaceFor (const juce::StringArray& familyNames)
{
    // The list is checked first because JUCE answers a request for an absent family with a
    // substitute face.
    if (familyNames.contains ("Impact"))
        if (auto impact = juce::Font ("Impact", "Regular", 20.0f).getTypefacePtr())
            return impact;
    return typeface (Face::anton);
}

juce::StringArray availableFamilies()
{
    juce::StringArray names (embeddedFamilies());
    names.addArray (juce::Font::findAllTypefaceNames());
    // A family both embedded and installed on the system is listed once.
    names.removeDuplicates (false);
    names.sort (false);
    return names;
}

const juce::Drawable* tolvaneLogo() { return holder().picture (0); }
const juce::Drawable* titleArt() { return holder().picture (1); }

// The image cache keeps the decoded strips; each lookup after the first is a hash find.
juce::Image buttonSkin()
{
    return juce::ImageCache::getFromMemory (BinaryData::double_button2X_png, BinaryData::double_button2X_pngSize);
}

juce::Image globeStrip()
{
    return juce::ImageCache::getFromMemory (BinaryData::language_button2X_png, BinaryData::language_button2X_pngSize);
}

void drawSkin (juce::Graphics& g, juce::Rectangle<float> area, bool on, bool pressed, bool hovered)
{
    const auto strip = buttonSkin();
    const auto target = area.toNearestInt(); // whole pixels: the three slices meet without a seam
    if (! strip.isValid() || target.isEmpty())
        return;

    const int frameHeight = strip.getHeight() / 6;
    const int frame = (on ? 1 : 0) + (pressed ? 2 : 0) + (hovered ? 4 : 0);
    const int top = frame * frameHeight;
    // Keeps the 64-pixel ends in proportion: a frame 128 high drawn 32 high gives caps 16 wide.
    // The limit of half the width stops the two caps overlapping on a narrow button; only the
    // middle slice is stretched to fill the rest.
    const int cap = juce::jmin (juce::roundToInt (64.0f * (float) target.getHeight() / (float) frameHeight), target.getWidth() / 2);
    const int right = strip.getWidth() - 64;

    g.drawImage (strip, target.getX(), target.getY(), cap, target.getHeight(), 0, top, 64, frameHeight);
    g.drawImage (strip, target.getX() + cap, target.getY(), target.getWidth() - 2 * cap, target.getHeight(), 64, top, right - 64, frameHeight);
    g.drawImage (strip, target.getRight() - cap, target.getY(), cap, target.getHeight(), right, top, 64, frameHeight);
}

void sheenStroke (juce::Graphics& g, const juce::Path& path, juce::Point<float> start, juce::Point<float> end,
                  float alpha, float thickness)
{
    if (g.getClipBounds().isEmpty())
        return;
    // Clamped before the conversion, because a product outside 0..255 would wrap in a byte; an
    // alpha of 0.4 becomes 102.
    const auto peak = (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, alpha) * 255.0f);
    // Both ends are white at zero opacity rather than another colour, so only the opacity changes
    // along the stroke. It peaks just past the middle, at 0.55 of the way from start to end.
    juce::ColourGradient gradient (juce::Colours::white.withAlpha ((juce::uint8) 0), start,
                                   juce::Colours::white.withAlpha ((juce::uint8) 0), end, false);
    gradient.addColour (0.55, juce::Colours::white.withAlpha (peak));
    g.setGradientFill (gradient);
    g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace zevo::res

namespace zevo::fonts
{
bool cjkLanguage()
{
    const int language = zevo::i18n::current();
    return language == 4 || language == 6;
}

// Maps a font's family and style to an embedded face, or null for a family that is not embedded.
// The light and semibold tests precede the language test, so those weights keep their Latin face
// in Japanese and Korean and borrow the missing characters.
juce::Typeface::Ptr resolve (const juce::Font& font)
{
    using zevo::res::typeface;
    const auto family = font.getTypefaceName().toLowerCase();
    const auto style = font.getTypefaceStyle().toLowerCase();
    const bool semi = style.contains ("semibold") || style.contains ("semi bold");
    // "semibold" contains "bold", so it has to be ruled out first.
    const bool bold = ! semi && (style.contains ("bold") || style.contains ("black") || style.contains ("heavy"));
    const bool italic = style.contains ("italic") || style.contains ("oblique");

    // The embedded Open Sans files call themselves "Open Sans" with the styles Light and
    // Semibold; the window's code names them "Open Sans Light" and "Open Sans SemiBold".
    if (family == "open sans" && style.contains ("light"))
        return typeface (Face::light);
    if (family == "open sans" && semi)
        return typeface (Face::semiBold);

    if (family == juce::Font::getDefaultSansSerifFontName().toLowerCase() || family == "open sans")
    {
        // Here the CJK face draws the Latin letters it has as well. It has no italic, so italic
        // text comes out upright.
        if (cjkLanguage())
            return typeface (bold ? Face::cjkBold : Face::cjkRegular);
        // Bold wins over italic: "Bold Italic" gives the bold face.
        return typeface (bold ? Face::bold : italic ? Face::italic : Face::regular);
    }
    if (family == "open sans light")
        return typeface (Face::light);
    if (family == "open sans semibold")
        return typeface (Face::semiBold);
    if (family == "anton")
        return typeface (Face::anton);
    if (family == juce::String (cjkFamily).toLowerCase())
        return typeface (bold ? Face::cjkBold : Face::cjkRegular);
    return nullptr;
}

void installDefaultLook() { holder().installLook(); }

void languageChanged()
{
    auto& h = holder();
    const int nowCjk = cjkLanguage() ? 1 : 0;
    // resolve depends on the language only through cjkLanguage, so going from German to French
    // keeps the cache, while French to Japanese clears it.
    if (h.lastLanguageWasCjk != nowCjk)
    {
        h.lastLanguageWasCjk = nowCjk;
        juce::Typeface::clearTypefaceCache();
    }
}
} // namespace zevo::fonts
