// The language lookup with the five embedded translation files: each parses with its
// name and country, the pairs the window depends on hold, and tr / trf read them as
// the shell installs them.
#include "shell/BinaryData.h"
#include "shell/I18n.h"
#include "tests/plugin/LiveWindow.h"
#include "tests/plugin/LookSupport.h"

#include <gtest/gtest.h>

namespace
{
// The system language for one test, put back after.
struct SystemLanguage
{
    explicit SystemLanguage (const char* code)
    {
        const juce::String text (code);
        // The lambda holds its own String, so the source stays usable after the constructor
        // returns, whatever becomes of the pointer passed in.
        zevo::i18n::setSystemLanguageSource ([text] { return text; });
    }
    // Resets with nullptr, not with the source that was set before, so two of these must not
    // overlap: the outer one would lose its source.
    ~SystemLanguage() { zevo::i18n::setSystemLanguageSource (nullptr); }
};

// A language installed as the shell's build installs it, and English again after.
struct Installed
{
    // The scope member is constructed before install runs. At the end the order is reversed: the
    // destructor body installs 1 first, then the scope is destroyed.
    explicit Installed (int n) : language (n) { zevo::i18n::install (n); }
    ~Installed() { zevo::i18n::install (1); }
    zevo::test::LanguageScope language;
};

// Expected texts outside ASCII must come through here, since juce::String's plain const char*
// constructor is meant for ASCII only.
juce::String text (const char* utf8) { return juce::String::fromUTF8 (utf8); }
} // namespace

TEST (Languages, ResolveKeepsOneToSixAndFollowsTheSystemOtherwise)
{
    // A number from 1 to 6 stands whatever the system says: "de" with 6 gives 6, "ja" with 1 stays
    // English. With any other number the system's code decides: "ko" with 7 gives 6. Case is
    // ignored ("DE" gives 2) and a longer code can match by its start ("jam" gives 4 as "ja"
    // does), while an unmatched, empty or one-letter code falls back to 1.
    const struct
    {
        const char* system;
        int n, expected;
    } cases[] = {
        { "ko", 0, 6 },    { "ko", 7, 6 },    { "ko", -3, 6 }, { "de", 6, 6 },    { "pt", 0, 1 },
        { "zh", 0, 1 },    { "", 0, 1 },      { "DE", 0, 2 },  { "fr", 0, 3 },    { "ja", 0, 4 },
        { "es", 0, 5 },    { "english", 0, 1 }, { "d", 0, 1 },  { "jam", 0, 4 },   { "ja", 1, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.system) + " " + juce::String (c.n));
        SystemLanguage system (c.system);
        EXPECT_EQ (zevo::i18n::resolve (c.n), c.expected);
    }
}

TEST (Languages, EachFileParsesWithItsNameAndCountry)
{
    const struct
    {
        const char *resource, *file, *name, *country;
    } files[] = {
        { "de_txt", "de.txt", "German", "de" },   { "fr_txt", "fr.txt", "French", "fr" },
        { "ja_txt", "ja.txt", "Japanese", "ja" }, { "es_txt", "es.txt", "Spanish", "es" },
        { "ko_txt", "ko.txt", "Korean", "ko" },
    };
    for (const auto& f : files)
    {
        SCOPED_TRACE (f.file);
        int size = 0;
        const char* data = BinaryData::getNamedResource (f.resource, size);
        // Must be an ASSERT, because data[0] is read below.
        ASSERT_NE (data, nullptr);
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (f.resource), f.file);
        EXPECT_GT (size, 10000);
        // Without the cast, a byte of 0xef would be negative where char is signed, never equal
        // 0xef, and the check could not fail.
        EXPECT_NE ((unsigned char) data[0], 0xef); // no byte-order mark
        std::unique_ptr<juce::LocalisedStrings> table (zevo::i18n::parseTranslation (juce::String::fromUTF8 (data, size)));
        EXPECT_EQ (table->getLanguageName(), f.name);
        EXPECT_EQ (table->getCountryCodes(), juce::StringArray (f.country));
        // Every pair line became a mapping (the linter keeps them well formed).
        const auto lines = juce::StringArray::fromLines (juce::String::fromUTF8 (data, size));
        int pairs = 0;
        for (const auto& line : lines)
            pairs += line.startsWithChar ('"') ? 1 : 0;
        // The table keeps one entry per key, so a key on two lines counts twice in pairs but once
        // in the mappings. A second repeated key in any of the files makes the next check fail.
        const bool twice = juce::String (f.country) == "ja" || juce::String (f.country) == "ko"; // "Chords"
        EXPECT_EQ (table->getMappings().size(), pairs - (twice ? 1 : 0));
    }
}

TEST (Languages, PinnedPairsHoldInEachLanguage)
{
    // The key is the text handed to tr. What follows "@@" in a key is a note that is not shown:
    // "home@@journey" reads "Heim" in German and, with no table installed, plain "home" in
    // English.
    const struct
    {
        int language;
        const char *key, *shown;
    } pairs[] = {
        { 2, "CHORD", "AKKORD" },
        { 2, "home@@journey", "Heim" },
        { 2, "%1 chords in %2 bars", "%1 Akkorde in %2 Takten" },
        { 2, "Version", "Version" }, // left out: the English word
        { 3, "Version", "Version" },
        { 4, "Chords", u8"コード" }, // the second of its two lines wins
        { 6, "Chords", u8"코드" },
        { 4, "Version", u8"バージョン" },
        { 5, "Version", u8"Versión" },
        { 6, "Version", u8"버전" },
        { 1, "home@@journey", "home" },
        { 2, "chord", "chord" }, // keys are compared with their case
        { 4, "PLAY", u8"演奏" },
        { 2, "Sounding now: %1 notes", "Klingt gerade: %1 Noten" },
        { 6, "Sounding now: %1 notes", u8"지금 울리는 음: %1개" },
    };
    for (const auto& p : pairs)
    {
        SCOPED_TRACE (juce::String (p.language) + " " + p.key);
        Installed language (p.language);
        EXPECT_EQ (tr (p.key), text (p.shown));
    }
}

TEST (Languages, LineBreaksQuotesAndNotesSurviveTheRealFiles)
{
    // Starts at 2 because installing 1 leaves no current mappings, and the pointer is dereferenced
    // below.
    for (int n = 2; n <= 6; ++n)
    {
        SCOPED_TRACE (n);
        Installed language (n);
        const auto& table = *juce::LocalisedStrings::getCurrentMappings();
        for (const auto& key : table.getMappings().getAllKeys())
        {
            // Goes through tr instead of reading the mapped value, so the text is checked as a
            // caller gets it.
            const auto shown = tr (key.toRawUTF8());
            EXPECT_FALSE (shown.contains ("@@")) << key;
            EXPECT_FALSE (shown.contains ("\\n") || shown.contains ("\\\"")) << key; // escapes read
            // Compares only whether there is a line break, not how many, so a translation may wrap
            // differently.
            EXPECT_EQ (shown.containsChar ('\n'), key.containsChar ('\n')) << key;
        }
        // The one key with an escaped quote reads it as a quote in every language.
        const char* quoted = "The piano's left hand on a chord held over half a bar - most of it on beat 4, a pickup "
                             "into what follows (jazz a half step; soul, funk and disco the octave and jazz-funk a "
                             "half step, both off the beat on the \"and\" of 4; pop and bossa the fifth). Solo: the "
                             "left hand alone - the root again on a new bar, the style's note on 3, the pickup on "
                             "4. Ballad: the bass rings, the pickup on 4. Band: only the pickup into the next "
                             "chord. Ballad and Band leave the low end to a real bass: the piano stays above C2. "
                             "Loudness goes from the chord's bass toward the next one's.";
        // A missed lookup gives the key back. If the file's key kept its backslashes, it would not
        // match this text, tr would return the English and the check would fail.
        EXPECT_NE (tr (quoted), text (quoted));
    }
}

TEST (Languages, TrfFillsTheTranslatedFormat)
{
    Installed german (2);
    EXPECT_EQ (trf ("%1 chords in %2 bars", juce::String ("4"), juce::String ("8")), "4 Akkorde in 8 Takten");
    // With one argument only %1 is filled, and %2 stays in the text.
    EXPECT_EQ (trf ("%1 chords in %2 bars", -4), "-4 Akkorde in %2 Takten");
    // The arguments go in one after the other, so a placeholder inside the first is filled by the
    // second: "A%2 Akkorde in %2 Takten" becomes "AB Akkorde in B Takten".
    EXPECT_EQ (trf ("%1 chords in %2 bars", juce::String ("A%2"), juce::String ("B")), "AB Akkorde in B Takten");
    EXPECT_EQ (trf ("Key of %1 minor", "Eb"), text (u8"Tonart Eb-Moll"));
    // Installed over the German, which is still alive. This one is destroyed first, so the two
    // scopes unwind in reverse order.
    Installed japanese (4);
    // The placeholders may stand in another order in a translation.
    EXPECT_EQ (trf ("%1 chords in %2 bars", juce::String ("4"), juce::String ("8")), text (u8"8 小節に 4 コード"));
}

TEST (Languages, EnglishAndAnUnknownNumberInstallNoTable)
{
    for (int n : { 1, 0, 7, -1 })
    {
        // German goes in first, so the null below shows that the second install removed a table,
        // not that there was none. The number is passed on unresolved: resolve would turn 0 or 7
        // into the system's language.
        zevo::i18n::install (2);
        zevo::i18n::install (n);
        EXPECT_EQ (juce::LocalisedStrings::getCurrentMappings(), nullptr) << n;
        EXPECT_EQ (tr ("CHORD"), "CHORD");
    }
}

// The texts the window builds from the engine's words follow the language too: the way's
// ending in the Ending menu's own words, and the log's first line.
TEST (Languages, TheWaysEndingAndTheLogHeaderAreTranslated)
{
    // The two lists pair up by index and differ only in capitals. That matters because keys are
    // compared with their case: the menu's spelling is the one looked up.
    const char* engineNames[] = { "tritone slide", "classic V", "back door", "soul dominant", "plagal, minor iv", "aeolian lift" };
    const char* menuNames[] = { "Tritone slide", "Classic V", "Back door", "Soul dominant", "Plagal, minor iv", "Aeolian lift" };
    for (int language = 1; language <= 6; ++language)
    {
        SCOPED_TRACE (language);
        Installed installed (language);
        // Declared after the language, so the window is both built and destroyed while that
        // language is installed.
        zevo::test::LiveWindow live;
        auto& p = live.p;
        // A way of one chord, standing at step 0, is written straight into the processor's fields.
        // The loop then changes only the ending's name.
        p.wayRoot[0].store (7);
        p.wayLabel[0].store ("V");
        p.wayCount.store (1);
        p.wayStep.store (0);
        for (int i = 0; i < 6; ++i)
        {
            p.wayEndingName.store (engineNames[i]);
            // The window takes up the new name on its tick, so one must run between the store and
            // the check.
            live.tick();
            EXPECT_EQ (live.window.wayHome.ending, tr (menuNames[i]));
            if (language != 1)
            {
                // The comparison above would also pass if the key were missing, since both sides
                // would then be English. This one catches that.
                EXPECT_NE (live.window.wayHome.ending, menuNames[i]) << "left in English";
            }
        }
        p.logFifo.push ({ 'I', 60, 100, 1, 0 });
        live.tick();
        // Indexing past the end of a StringArray gives an empty string, so an empty log fails the
        // comparison instead of crashing.
        const auto header = juce::StringArray::fromLines (live.shownLog())[0];
        EXPECT_EQ (header, trf ("Sounding now: %1 notes", 0));
        if (language != 1)
        {
            // As with the endings, a missing translation would make both sides of the check above
            // the same English text.
            EXPECT_FALSE (header.startsWith ("Sounding")) << header;
        }
    }
}
