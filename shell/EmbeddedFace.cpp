/*
 * Turns a font held in memory into a JUCE typeface, with FreeType reading the outlines. JUCE asks
 * for a glyph when it does not have it yet; its outline becomes a path and is stored with its
 * advance and kerning, so later uses need no FreeType call. Shapes, advances and kerning are all
 * divided by ascender minus descender, which keeps them in proportion.
 */
#include "shell/EmbeddedFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
// One FreeType library for the faces; each face holds it, so it outlives the last face
// whatever order JUCE's typeface cache and our holder release them in.
struct Library : juce::ReferenceCountedObject
{
    Library()
    {
        // A failed start leaves null, which embeddedFaceFor tests before opening a face and the
        // destructor before closing.
        if (FT_Init_FreeType (&library) != 0)
            library = nullptr;
    }
    ~Library() override
    {
        if (library != nullptr)
            FT_Done_FreeType (library);
    }
    FT_Library library = nullptr;

    using Ptr = juce::ReferenceCountedObjectPtr<Library>;
};

class EmbeddedFace : public juce::CustomTypeface
{
public:
    // Takes over the face: the destructor closes it, so the caller must not.
    EmbeddedFace (Library::Ptr lib, FT_Face f) : library (std::move (lib)), face (f)
    {
        // The descender is normally negative, so the difference is the full height: 1600 and -400
        // give 2000 and an ascent of 0.8.
        setCharacteristics (face->family_name, face->style_name,
                            (float) face->ascender / (float) (face->ascender - face->descender), L' ');
    }

    // The body runs before the members are released, so the face is closed while its library still
    // exists.
    ~EmbeddedFace() override { FT_Done_Face (face); }

    bool loadGlyphIfPossible (juce::juce_wchar c) override
    {
        const auto index = FT_Get_Char_Index (face, (FT_ULong) c);
        // Loaded unscaled, in font units, so the face needs no size set first.
        if (FT_Load_Glyph (face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING) != 0
            || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return false;
        const float scale = 1.0f / (float) (face->ascender - face->descender);
        juce::Path shape;
        if (! outline (shape, face->glyph->outline, scale))
            return false;
        addGlyph (c, shape, (float) face->glyph->metrics.horiAdvance * scale);
        // After addGlyph, because JUCE attaches a kerning pair to a glyph it already holds.
        if (FT_HAS_KERNING (face))
            addKerning (c, index);
        return true;
    }

private:
    // The outline in font units to a path one unit of JUCE's font height tall, y down;
    // the same arithmetic as JUCE's FreeType faces, so the pixels are theirs.
    static bool outline (juce::Path& path, const FT_Outline& o, float scaleX)
    {
        const float scaleY = -scaleX;
        auto tag = [&o] (int p) { return FT_CURVE_TAG (o.tags[p]); };
        auto x = [&o, scaleX] (int p) { return scaleX * (float) o.points[p].x; };
        auto y = [&o, scaleY] (int p) { return scaleY * (float) o.points[p].y; };
        for (int c = 0; c < o.n_contours; ++c)
        {
            // FreeType stores the last point of each contour: ends of 3 and 9 make the second
            // contour run from 4 to 9.
            const int first = c == 0 ? 0 : o.contours[c - 1] + 1, last = o.contours[c];
            for (int p = first; p <= last; ++p)
            {
                const float px = x (p), py = y (p);
                if (p == first)
                {
                    if (tag (p) == FT_CURVE_TAG_CONIC)
                    {
                        // A contour that starts off the curve starts where it closes.
                        float sx = x (last), sy = y (last);
                        // Both ends are control points, so the curve passes midway between them
                        // and starts there.
                        if (tag (last) != FT_CURVE_TAG_ON)
                        {
                            sx = (px + sx) * 0.5f;
                            sy = (py + sy) * 0.5f;
                        }
                        path.startNewSubPath (sx, sy);
                    }
                    else
                    {
                        path.startNewSubPath (px, py);
                    }
                }

                if (tag (p) == FT_CURVE_TAG_ON)
                {
                    if (p != first)
                        path.lineTo (px, py);
                }
                else if (tag (p) == FT_CURVE_TAG_CONIC)
                {
                    const int next = p == last ? first : p + 1;
                    float ex = x (next), ey = y (next);
                    // Two control points in a row imply a curve point halfway: 0 and 10 end this
                    // piece at 5. The second stays unconsumed, as it controls the next piece.
                    if (tag (next) == FT_CURVE_TAG_CONIC)
                    {
                        ex = (px + ex) * 0.5f;
                        ey = (py + ey) * 0.5f;
                    }
                    else
                    {
                        // The end point is used up here; visited again, it would add a line of no
                        // length.
                        ++p;
                    }
                    path.quadraticTo (px, py, ex, ey);
                }
                else if (tag (p) == FT_CURVE_TAG_CUBIC)
                {
                    const int next1 = p + 1, next2 = p == last - 1 ? first : p + 2;
                    // A cubic needs a second control point and then a point on the curve, which
                    // may be the contour's first. The range test comes first, so no tag past the
                    // contour is read.
                    if (p >= last || tag (next1) != FT_CURVE_TAG_CUBIC || tag (next2) != FT_CURVE_TAG_ON)
                        return false;
                    path.cubicTo (px, py, x (next1), y (next1), x (next2), y (next2));
                    p += 2;
                }
            }
            path.closeSubPath();
        }
        return true;
    }

    // The legacy kern table's pairs with `c` on the left, as JUCE's FreeType faces add them.
    void addKerning (juce::juce_wchar c, FT_UInt index)
    {
        const auto height = (float) (face->ascender - face->descender);
        FT_UInt right = 0;
        // FreeType reports the end of the character map with a glyph index of 0, not with a
        // character code.
        for (auto code = FT_Get_First_Char (face, &right); right != 0; code = FT_Get_Next_Char (face, code, &right))
        {
            FT_Vector kerning {};
            if (FT_Get_Kerning (face, index, right, FT_KERNING_UNSCALED, &kerning) == 0 && kerning.x != 0)
                addKerningPair (c, (juce::juce_wchar) code, (float) kerning.x / height);
        }
    }

    Library::Ptr library;
    FT_Face face;
};
} // namespace

namespace zevo::res
{
// The bytes are not copied: they must stay in place as long as the returned typeface lives.
juce::Typeface::Ptr embeddedFaceFor (const void* data, size_t size)
{
    static Library::Ptr library; // kept between faces; each face holds its own reference too
    if (library == nullptr)
        library = new Library();
    if (library->library == nullptr || data == nullptr || size == 0)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face (library->library, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &face) != 0)
        return nullptr;
    return new EmbeddedFace (library, face);
}
} // namespace zevo::res
