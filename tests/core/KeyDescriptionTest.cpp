/*
 * Pins the sentence shown for a keyboard key, given a KeyContext with the settings, the key in
 * force and the songs in use. lounge() supplies the base context, a test changes a few fields, and
 * describe() returns the finished text. The first tests compare whole sentences, so a changed word
 * or space fails them. The last ones check structure instead: prefixes and roles for the palette
 * octaves, and accidentals for the slash chords of the song library.
 */
#include "music/KeyDescription.h"

#include "engine/harmony/ChordTables.h"
#include "engine/harmony/KeySlots.h"
#include "engine/library/SongLibrary.h"

#include <gtest/gtest.h>
#include <string>

using namespace tolvane;
using namespace tolvane::music;

namespace
{
// describeKey() passes its fixed texts through the callback it is given. This one returns them
// unchanged, so the expected strings are the untranslated wording.
std::string describe (const KeyContext& c, int note)
{
    return describeKey (c, note, [] (const char* t) { return std::string (t); });
}

KeyContext lounge()
{
    // Fields not set here keep their defaults. The context is returned by value, so a test can
    // alter its own copy freely.
    KeyContext c;
    PaletteSettings s;
    currentPre (s, c.pre);
    currentBridge (s, c.bridge);
    c.chorus = 0; // the chords of the key in both octaves
    return c;
}

// Belongs to keys above note 84 that have a function. A 61-key keyboard starting at C0, note 24,
// ends at 24 + 60 = 84, so 84 has no suffix while 85, 90 and 96 to 98 do. From 99 up the keys pass
// through and have none either.
const std::string kExtra = "  (above a 61-key C0-C5 keyboard: an extra)";
} // namespace

TEST (KeyDescription, ExamplesKeyswitchesArpeggioAndExtras)
{
    KeyContext c = lounge();
    // Differs from c in one switch, so the changed sentences for 24 and 25 come from that switch
    // alone.
    KeyContext off = c;
    off.keyswitches = false;
    KeyContext arp = c;
    arp.arpOn = true;
    const std::string wayHome = "the next chord on the way - press once per chord, in time. For legato, alternate C#0 and D#0: "
                                "press the next one before you let go (the boxes show the way; Way goes to says where it leads)";
    // The contexts are held by pointer and must outlive the table. The expected names count C3 as
    // note 60, which makes note 0 C-2 and note 12 C-1.
    const struct { const KeyContext* ctx; int note; std::string text; } cases[] = {
        { &c, 40, "VERSE  E1: iii = Em11  (a chord of the key)" },
        { &c, 24, "KEYSWITCH  C0: bass deep" },
        { &c, 90, "KEY CHANGE  Gb5: down a half step  - changes the key and plays its new I" + kExtra },
        { &c, 84, "KEY CHANGE  C5: back to the home key  - changes the key and plays its new I" },
        { &c, 85, "KEY CHANGE  Db5: lift +1  - changes the key and plays its new I" + kExtra },
        { &c, 25, "WAY HOME  Db0: " + wayHome },
        { &c, 27, "WAY HOME  Eb0: " + wayHome },
        { &c, 35, "KEYSWITCH  B0: register high" },
        { &off, 24, "C0: plays through unchanged" },
        { &off, 25, "Db0: plays through unchanged" },
        { &c, 12, "C-1: plays through unchanged" },
        { &c, 0, "C-2: plays through unchanged" },
        { &arp, 32, "KEYSWITCH  Ab0: harp run - no effect while the arpeggio plays (its pedal would blur the pattern)" },
        { &arp, 30, "KEYSWITCH  Gb0: broken chords - no effect while the arpeggio plays (it breaks the chords itself)" },
        { &c, 30, "KEYSWITCH  Gb0: held: every chord broken into single notes - soft falls from the top, hard rises from the bass" },
        { &c, 96, "AUTO FINGERS  C6: soft (1-31) off: the mod wheel only sets where the next chord is struck; 32-127 on: the "
                  "held chord climbs at once" + kExtra },
        { &c, 97, "TIMING  Db6: by how hard: 1-25 Spread, 26-50 Pianist, 51-75 Relaxed, 76-100 Tight, 101-127 Off (dead tight)"
                      + kExtra },
        { &c, 98, "BASS LENGTH  D6: by how hard: 1-47 with the chord, 48-79 1/1, 80-103 1/2, 104-119 1/4, 120-127 1/8 - struck "
                  "once a bar, it ends on the beat" + kExtra },
        { &c, 99, "Eb6: plays through to the instrument" },
        { &c, 127, "G8: plays through to the instrument" },
        { &c, 60, "CHORUS  C3: I = Cmaj9  (a chord of the key)" },
    };
    for (auto& k : cases)
        EXPECT_EQ (describe (*k.ctx, k.note), k.text) << k.note;
}

TEST (KeyDescription, ChordNamesFollowTheKeyInForceWhileKeyNamesStayFlat)
{
    KeyContext d = lounge();
    d.keyNow = 2;
    EXPECT_EQ (describe (d, 36), "VERSE  C1: I = Dmaj9  (a chord of the key)");
    EXPECT_EQ (describe (d, 40), "VERSE  E1: iii = F#m11  (a chord of the key)");
    EXPECT_EQ (describe (d, 37), "VERSE  Db1: II7 = E7alt  (a chord of the key)");
    KeyContext bMinor = lounge(); // B minor spells like D major; its chords come from the minor table
    // 11 + 3 is 14, or 2 modulo 12, the D major whose sharps it shares. Its ii is 11 + 2 = 13, so
    // pitch class 1, written C# and not Db.
    bMinor.keyNow = 11;
    bMinor.minorNow = true;
    EXPECT_EQ (describe (bMinor, 36), "VERSE  C1: i = Bm9  (a chord of the key)");
    EXPECT_EQ (describe (bMinor, 38), "VERSE  D1: ii = C#m7b5  (a chord of the key)");
}

TEST (KeyDescription, SongEntriesSlashBassRolesAndNoChord)
{
    Progression song {};
    song.name = "Slash descent";
    song.chordCount = 3;
    // The first number is the root and the third the bass, both in semitones above the tonic, with
    // -1 for no separate bass. The last is the role: 2 for a main chord, 1 for one of the chords,
    // 0 for another that fits.
    song.chords[0] = ProgChord { 0, 11, -1, "I", kFillOwn, 2 };
    // In D the bass is 2 + 6 = 8, written G#.
    song.chords[1] = ProgChord { 0, 11, 6, "I/#IV", kFillOwn, 1 };
    // A fill of 5 replaces the entry's own chord and label: 2 + 5 = 7 gives G, with the name and
    // quality the key has on IV.
    song.chords[2] = ProgChord { 0, 0, -1, nullptr, 5, 0 }; // a fill: the chord of the key on IV
    song.stepCount = 2;
    // Only the first made slot is filled, and 763 below is the number that leads to it. The slots
    // hold pointers, so song and made have to stay alive while c is in use.
    const Progression* slot[4] = { &song, nullptr, nullptr, nullptr };
    MadeSlots made;
    for (int i = 0; i < 4; ++i)
        made.slot[i] = slot[i];

    KeyContext c = lounge();
    c.made = &made;
    c.progression = 763;
    c.chorus = 763;
    c.keyNow = 2;
    // The white keys take the entries in order, so C, D and E show entries 0 to 2. F would be
    // entry 3, past chordCount, and the black key 61 has no chord here.
    const struct { int note; std::string text; } cases[] = {
        { 36, "VERSE  C1: I  (D)  - a main chord of 'Slash descent'" },
        // The slash bass is spelled as the chord's root is: sharps in D.
        { 38, "VERSE  D1: I/#IV  (D/G#)  - one of the chords of 'Slash descent'" },
        { 40, "VERSE  E1: IV  (Gmaj9#11)  - another chord that fits" },
        { 41, "VERSE  F1: no chord" },
        { 61, "CHORUS  Db3: no chord" },
        { 64, "CHORUS  E3: IV  (Gmaj9#11)  - another chord that fits" },
    };
    for (auto& k : cases)
        EXPECT_EQ (describe (c, k.note), k.text) << k.note;
}

TEST (KeyDescription, PaletteKeysNameTheirChordsAndRoles)
{
    KeyContext c = lounge();
    // The step of 13 after 59 jumps to 72 and so leaves out the chorus octave, 60 to 71.
    for (int note = 48; note < 84; note += (note == 59 ? 13 : 1))
    {
        const std::string text = describe (c, note);
        const std::string head = note < 60 ? "PRE-CHORUS  " : "BRIDGE  ";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ (text.rfind (head + keyName (note) + ": ", 0), 0u) << text;
        const bool named = text.find ("  (") != std::string::npos && text.find (")  - ") != std::string::npos;
        EXPECT_TRUE (named || text.find (": no chord") != std::string::npos) << text;
    }
    // A reference into c, so the shortened count is seen by the next describe (c, ...). Entries 0
    // and 1 remain, and the first still names its role.
    BridgePalette& pre = c.pre;
    pre.chordCount = 2;
    EXPECT_EQ (describe (c, 52), "PRE-CHORUS  E2: no chord"); // E holds entry 2
    const std::string first = describe (c, 48);
    EXPECT_NE (first.find ("where the pre-chorus starts or ends"), std::string::npos) << first;
}

// Every slash chord of the library, in every key and sound: the bass is written with the
// root's accidentals (never a sharp root over a flat bass or the other way round), and
// F# major and D# minor write their F as E#.
TEST (KeyDescription, SlashBassesAreSpelledInTheKey)
{
    // The loop skips much of what it visits. These counts make sure that enough chords were really
    // examined.
    int slashes = 0, eSharps = 0;
    for (int n = 1; n <= kNumSongs; ++n)
    {
        const Progression& song = kProgressions[n - 1];
        for (int key = 0; key < 12; ++key)
            for (int sound = 0; sound < kNumSounds; sound += 3)
            {
                KeyContext c = lounge();
                c.progression = n;
                c.keyNow = key;
                // Each song is described in its own mode, which the spelling check below also
                // assumes.
                c.minorNow = song.minor;
                c.sound = sound;
                for (int note = 36; note < 48; ++note)
                {
                    const std::string text = describe (c, note);
                    const auto open = text.find ("  ("), close = text.find (")  - ");
                    // Skips keys without a chord, so the entry looked up next is one that the text
                    // really described.
                    if (open == std::string::npos || close == std::string::npos)
                        continue;
                    // Cuts out what stands between the brackets: from "I/#IV  (D/G#)  - one of" it
                    // takes "D/G#". The 3 is the length of the two spaces and the bracket.
                    const std::string name = text.substr (open + 3, close - open - 3);
                    // The last slash separates the bass. An earlier slash would stay part of the
                    // chord's own name.
                    const auto slash = name.rfind ('/');
                    const ProgChord& e = song.chords[progIndexForKey (note)];
                    // A filled entry shows a chord of the key instead of its own, and an entry
                    // without a bass has nothing to compare.
                    if (e.fill >= 0 || e.bass < 0 || slash == std::string::npos)
                        continue;
                    ++slashes;
                    const std::string bass = name.substr (slash + 1);
                    // An accidental is the second character of a note name. A one-letter name
                    // gives 0, which matches neither sign.
                    const char rootMark = name.size() > 1 ? name[1] : 0, bassMark = bass.size() > 1 ? bass[1] : 0;
                    EXPECT_FALSE ((rootMark == '#' && bassMark == 'b') || (rootMark == 'b' && bassMark == '#'))
                        << text << " key " << key;
                    // Adding 3 turns a minor key into its relative major: D# minor is 3, and 3 + 3
                    // = 6. The sharp test is needed as well because pitch class 6 can also be
                    // written as Gb.
                    const bool fSharpMajor = keySpellsSharp (key, song.minor) && (key + (song.minor ? 3 : 0)) % 12 == 6;
                    // Does nothing outside those two keys. Inside them an F has to be followed by
                    // a sharp, since the natural is written E#.
                    for (size_t i = 0; fSharpMajor && i < name.size(); ++i)
                        EXPECT_FALSE (name[i] == 'F' && (i + 1 == name.size() || name[i + 1] != '#')) << text;
                    eSharps += fSharpMajor && name.find ("E#") != std::string::npos ? 1 : 0;
                }
            }
    }
    EXPECT_GT (slashes, 1000);
    EXPECT_GT (eSharps, 0);
}
