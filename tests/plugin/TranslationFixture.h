#pragma once

#include "shell/I18n.h"
#include "shell/Resources.h"
#include "tests/plugin/LookSupport.h"
#include "tests/plugin/TestTranslations.h"

#include <juce_core/juce_core.h>

namespace zevo::test
{
// A translation for one test: the language in force and a table in the framework's format,
// installed as the shell's build would, and both taken away again. The one scope of every
// window test: a second class of this name in the same binary would break the rule of one
// definition.
struct TranslationScope
{
    // A table of one's own, in the language it is written in.
    TranslationScope (int languageNumber, const char* table) : language (languageNumber) { install (table); }

    // The shared test table of the language (German 2 or Japanese 4, TestTranslations.h);
    // no table for the others.
    explicit TranslationScope (int languageNumber) : TranslationScope (languageNumber, testTranslation (languageNumber)) {}

    // A table of one's own, the language in force kept.
    explicit TranslationScope (const char* table) : TranslationScope (zevo::i18n::current(), table) {}

    ~TranslationScope() { juce::LocalisedStrings::setCurrentMappings (nullptr); }

    LanguageScope language;

private:
    static void install (const char* table)
    {
        juce::LocalisedStrings::setCurrentMappings (
            table != nullptr ? zevo::i18n::parseTranslation (juce::String::fromUTF8 (table)) : nullptr);
    }
};

// Japanese for the keyboard's and the melody guide's words, in characters the embedded
// CJK subset holds (a test checks that), so a screenshot shows real glyphs. The other
// texts stay English, as a partial translation shows them.
inline const char* const japaneseKeysTable = u8R"(language: Japanese
"land" = "コード音"
"safe" = "いい音"
"colour" = "色"
"passing" = "間の音"
"spice" = "揺らぎ"
"avoid" = "×"
"SCALE" = "音の色"
"the notes for a melody over this chord" = "このコードに合わせた音"
"play a chord" = "コードを弾きます"
"CHORD" = "コード"
)";
} // namespace zevo::test
