/*
 * Chooses the window's language and looks its texts up in an embedded translation table. resolve
 * turns a language number or the system's locale code into 1..6, and install hands the matching
 * table to JUCE, whose current mappings tr and trf then read. The number in current and the
 * installed table are separate states: install does not set current, so a caller that changes one
 * must change the other.
 */
#include "shell/I18n.h"

#include "shell/BinaryData.h"

#include <cstdlib>

namespace zevo::i18n
{
namespace
{
LanguageSource& languageSource()
{
    static LanguageSource source; // a std::function: safe to outlive JUCE
    return source;
}

juce::String environmentLanguage()
{
    for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
    {
        const char* value = std::getenv (name);
        // An empty variable counts as unset, so the next name is tried.
        if (value == nullptr || *value == 0)
            continue;

        // The cuts turn "de_AT.UTF-8:fr" into "de_AT.UTF-8" and then "de".
        auto code = juce::String (juce::CharPointer_UTF8 (value)).upToFirstOccurrenceOf (":", false, false);
        for (auto stop : { "_", ".", "@" })
            code = code.upToFirstOccurrenceOf (stop, false, false);
        code = code.trim();
        if (code.isEmpty())
            continue;
        // These name the untranslated locale. Answering "en" ends the search here, and resolve
        // turns it into 1.
        if (code == "C" || code == "POSIX")
            return "en";
        return code;
    }
    return {};
}

// The embedded translation file of language 2..6, or null (size 0) for any other.
const char* translationResource (int n, int& size)
{
    struct Resource
    {
        const char* data;
        int size;
    };
    // Entry n - 2 is language n, so the order must match the codes in resolve.
    static const Resource files[] = { { BinaryData::de_txt, BinaryData::de_txtSize },
                                      { BinaryData::fr_txt, BinaryData::fr_txtSize },
                                      { BinaryData::ja_txt, BinaryData::ja_txtSize },
                                      { BinaryData::es_txt, BinaryData::es_txtSize },
                                      { BinaryData::ko_txt, BinaryData::ko_txtSize } };
    if (n < 2 || n > 6)
    {
        size = 0;
        return nullptr;
    }
    size = files[n - 2].size;
    return files[n - 2].data;
}
} // namespace

int& current()
{
    static int language = 1;
    return language;
}

void setSystemLanguageSource (LanguageSource source) { languageSource() = std::move (source); }

juce::String systemLanguageCode()
{
    // An empty function tests false, so setting one brings the environment's answer back.
    if (auto& source = languageSource())
        return source();
    return environmentLanguage();
}

int resolve (int n)
{
    if (n >= 1 && n <= 6)
        return n;

    const auto code = systemLanguageCode().toLowerCase().substring (0, 2);
    const char* codes[] = { "de", "fr", "ja", "es", "ko" };
    for (int i = 0; i < 5; ++i)
        if (code == codes[i])
            return i + 2;
    return 1;
}

juce::LocalisedStrings* parseTranslation (const juce::String& text)
{
    return new juce::LocalisedStrings (text, false);
}

void install (int n)
{
    int size = 0;
    const char* data = (n >= 2 && n <= 6) ? translationResource (n, size) : nullptr;

    if (data == nullptr || size <= 0)
    {
        // Without mappings juce::translate returns its key, so the English texts in the code show
        // as they are.
        juce::LocalisedStrings::setCurrentMappings (nullptr);
        return;
    }
    juce::LocalisedStrings::setCurrentMappings (parseTranslation (juce::String::fromUTF8 (data, size)));
}
} // namespace zevo::i18n

juce::String tr (const char* text)
{
    const juce::String key = text == nullptr ? juce::String() : juce::String (juce::CharPointer_UTF8 (text));
    const auto translated = juce::translate (key);
    // Cut after the lookup, so the table is searched with the whole key; an untranslated
    // "Off@@filter" shows "Off".
    const int cut = translated.indexOf ("@@");
    return cut < 0 ? translated : translated.substring (0, cut);
}

template <> juce::String trf<int> (const char* format, int value)
{
    // Translated before the value goes in, so the table's key holds the literal "%1".
    return tr (format).replace ("%1", juce::String (value));
}

template <> juce::String trf<juce::String> (const char* format, juce::String value)
{
    return tr (format).replace ("%1", value);
}

template <> juce::String trf<const char*> (const char* format, const char* value)
{
    // One character per byte: callers pass ASCII note and key names.
    juce::String text;
    for (const char* c = value; c != nullptr && *c != 0; ++c)
        text += juce::String::charToString ((juce::juce_wchar) (unsigned char) *c);
    return tr (format).replace ("%1", text);
}

template <> juce::String trf<juce::String, juce::String> (const char* format, juce::String first, juce::String second)
{
    return tr (format).replace ("%1", first).replace ("%2", second);
}
