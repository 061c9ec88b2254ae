#pragma once

#include <juce_graphics/juce_graphics.h>

// Names as players type them, one a script, and the check that a font draws each of
// their characters with a glyph of its own rather than a missing-glyph box.
namespace zevo::test
{
inline juce::StringArray typedNames()
{
    return { juce::String::fromUTF8 (u8"鬱蒼な夜 봄비 Ωμ"),        // the name of the report: Japanese, Korean, Greek
             juce::String::fromUTF8 (u8"カラオケの夜・東京"),     // kana and kanji
             juce::String::fromUTF8 (u8"휘뚜루마뚜루 겨울밤"),    // Hangul syllables off the common list
             juce::String::fromUTF8 (u8"夜上海 龍門客棧 爱情"),   // simplified and traditional Chinese
             juce::String::fromUTF8 (u8"Καλημέρα Αθήνα ΐΰ"),    // Greek, with its accents
             juce::String::fromUTF8 (u8"Ночь в Москве Ґґ Її"),  // Cyrillic, Ukrainian letters too
             juce::String::fromUTF8 (u8"Crème brûlée Ærø Łódź Şişli Tiếng Việt Ǻ") }; // accented Latin
}

// The characters of `text` that `font` draws as its missing-glyph box (or not at all).
inline juce::String missingGlyphs (const juce::Font& font, const juce::String& text)
{
    auto face = font.getTypefacePtr();
    juce::Path box;
    face->getOutlineForGlyph (0xe000, box); // a private-use character no face has
    juce::String missing;
    for (auto t = text.getCharPointer(); ! t.isEmpty(); ++t)
    {
        if (*t == ' ')
            continue;
        juce::Path glyph;
        face->getOutlineForGlyph ((int) *t, glyph);
        if (glyph.isEmpty() || glyph.getBounds() == box.getBounds())
            missing << juce::String::charToString (*t) << " (U+" << juce::String::toHexString ((int) *t).toUpperCase() << ") ";
    }
    return missing;
}
} // namespace zevo::test
