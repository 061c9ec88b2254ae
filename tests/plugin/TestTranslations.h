#pragma once

// A few window texts in German and Japanese, installed through the window's own lookup,
// so views can be tested and looked at in other languages before the translation files
// are written (TranslationFixture.h installs them). Its Japanese characters are in
// shell/resources/window-texts.txt, so the CJK subset draws them.
namespace zevo::test
{
// The table of language 2 (German) or 4 (Japanese) in the translation files' format;
// null for any other language (English needs none).
const char* testTranslation (int language);

// Keys the table covers (the views' texts and two samples for the note card).
namespace keys
{
inline constexpr const char* tipBody = "The bright keys are the notes of the chord: they always fit.\n\n"
                                       "The others are the key's notes between them; hold a bright one for long notes.";
} // namespace keys
} // namespace zevo::test
