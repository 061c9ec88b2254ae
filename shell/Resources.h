#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The window's fonts, pictures and strips, made from the embedded resources once per
// process at first use and shared by every window and instance. Message thread only.
//
// They live in a DeletedAtShutdown holder, not in function-local statics: a drawable is a
// Component, and destroying one in static destruction, after JUCE shut down, asserts and
// can touch the Desktop. In a plug-in JUCE shuts down when its last instance goes; the
// next instance makes them again.
namespace zevo::res
{
enum class Face
{
    light,      // Open Sans Light
    semiBold,   // Open Sans SemiBold
    regular,    // Open Sans Regular: the default family, plain
    bold,       // Open Sans Bold: the default family, bold
    italic,     // Open Sans Italic: the default family, italic
    anton,      // Anton Regular: the title face where "Impact" is missing
    cjkRegular, // the CJK subset, Regular
    cjkBold     // the CJK subset, Bold
};

// The face as the font file has it: no glyphs but its own.
juce::Typeface::Ptr embeddedTypeface (Face face);

// The face as the window draws it: the Latin faces find the characters they lack
// (CJK, star, small triangles) in the CJK subset of their weight; the CJK faces find the
// letters they lack (accented Latin, Greek, Cyrillic) in Open Sans of their weight.
juce::Typeface::Ptr typeface (Face face);

// True when the font file of `face` itself has a glyph for `c` (its cmap maps it).
bool covers (Face face, juce::juce_wchar c);

// The title typeface: "Impact" where a family of that exact name is installed, else Anton.
juce::Typeface::Ptr titleTypeface();

// The title typeface's rule over a list of family names (the seam for tests).
juce::Typeface::Ptr titleTypefaceFor (const juce::StringArray& familyNames);

// Every available family: the embedded ones and the installed ones, without repeats, sorted.
juce::StringArray availableFamilies();

// The two pictures (null if one fails to decode) and the two strips (invalid likewise).
const juce::Drawable* tolvaneLogo();
const juce::Drawable* titleArt();
juce::Image buttonSkin();
juce::Image globeStrip();

// Draws a skinned button's background as the window does: frame 1 when on + 2 while
// pressed + 4 while hovered, in three slices (caps 64, stretchable middle 62) scaled to
// the height of `area`.
void drawSkin (juce::Graphics& g, juce::Rectangle<float> area, bool on, bool pressed, bool hovered);

// Strokes `path` with a white gradient from `start` to `end`: clear at both ends, `alpha`
// (clamped to 0..1) at 0.55; curved joints, rounded ends. Does nothing on an empty clip.
void sheenStroke (juce::Graphics& g, const juce::Path& path, juce::Point<float> start, juce::Point<float> end,
                  float alpha, float thickness);
} // namespace zevo::res

namespace zevo::fonts
{
// The family name of the CJK subset and of the embedded faces, as the resolver knows them.
extern const char* const cjkFamily;

// True while the language in force draws the default family from the CJK faces (ja, ko).
bool cjkLanguage();

// The process-wide typeface resolver: the default sans-serif family and the embedded
// families, by style, to their own typefaces; other names to the system's fonts.
juce::Typeface::Ptr resolve (const juce::Font& font);

// Installs the process-wide look (the resolver) as JUCE's default look and feel.
void installDefaultLook();

// Called by the shell after it set the language in force: drops the cached typefaces
// when the language moves into or out of the CJK faces.
void languageChanged();
} // namespace zevo::fonts
