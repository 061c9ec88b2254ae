// The test translation table: installed through the window's lookup, and drawable.
#include "tests/plugin/TranslationFixture.h"

using namespace zevo::test;

TEST (TestTranslations, InstallsThroughTheLookupAndEveryCharacterHasAGlyph)
{
    {
        TranslationScope german (2);
        EXPECT_EQ (zevo::i18n::current(), 2);
        EXPECT_EQ (tr ("KEYSWITCH"), "TASTENSCHALTER");
        EXPECT_EQ (tr ("TRY NEXT"), juce::String::fromUTF8 (u8"ALS NÄCHSTES"));
        EXPECT_EQ (tr ("Version"), "Version"); // the German file has no entry for it
        EXPECT_EQ (trf ("%1 progressions", 762), "762 Akkordfolgen");
    }
    EXPECT_EQ (tr ("KEYSWITCH"), "KEYSWITCH");
    {
        TranslationScope japanese (4);
        EXPECT_EQ (tr ("SONG LAB"), juce::String::fromUTF8 (u8"ソングラボ"));
        EXPECT_EQ (tr ("Version"), juce::String::fromUTF8 (u8"バージョン"));
        EXPECT_TRUE (tr (keys::tipBody).contains ("\n\n"));
    }
    EXPECT_EQ (zevo::i18n::current(), 1);

    // Every character of the Japanese table is in both CJK faces (window-texts.txt holds them).
    const auto table = juce::String::fromUTF8 (testTranslation (4));
    juce::String missing;
    for (auto t = table.getCharPointer(); ! t.isEmpty(); ++t)
        if (*t >= 0x80 && (! zevo::res::covers (zevo::res::Face::cjkRegular, *t) || ! zevo::res::covers (zevo::res::Face::cjkBold, *t)))
            missing << juce::String::charToString (*t);
    EXPECT_TRUE (missing.isEmpty()) << missing << " (add them to shell/resources/window-texts.txt)";
    EXPECT_EQ (testTranslation (1), nullptr);
}
