#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace zevo::i18n
{
// The language in force, 1..6 (1 English until the first window is built).
int& current();

// n itself for 1..6, otherwise the system language (2 de, 3 fr, 4 ja, 5 es, 6 ko, else 1).
int resolve (int n);

// The system's language code, as the environment names it (LANGUAGE's first entry,
// LC_ALL, LC_MESSAGES, LANG); replaceable for tests. Returns "" when none is set.
using LanguageSource = std::function<juce::String()>;
void setSystemLanguageSource (LanguageSource source);
juce::String systemLanguageCode();

// Installs the translation table of language n (2..6) as the current mappings;
// 1, or a language without a table, installs none. The previous table is deleted.
void install (int n);

// Builds the table of one translation text (the framework's localised-strings format).
juce::LocalisedStrings* parseTranslation (const juce::String& text);
} // namespace zevo::i18n

// The window's text in the language in force, cut before its first "@@".
juce::String tr (const char* text);

template <typename... Args> juce::String trf (const char* format, Args... args);

template <> juce::String trf<int> (const char* format, int value);
template <> juce::String trf<juce::String> (const char* format, juce::String value);
template <> juce::String trf<const char*> (const char* format, const char* value);
template <> juce::String trf<juce::String, juce::String> (const char* format, juce::String first, juce::String second);
