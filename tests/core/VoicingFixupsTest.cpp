/*
 * Checks the steps that change a chord's notes after it is voiced, and the pitch-class sets that
 * stand for a key. Most tests walk a table of worked cases: a Voicing is filled by hand, passed
 * through one step, and compared note by note with the expected result, along with the return
 * value and any memory the step writes. One test instead sweeps sounds, registers and qualities
 * through voiceForKey and holds what is heard against what keyClasses foretells. Throughout, -1
 * stands for an absent bass and notes run from low to high.
 */
#include "engine/voicing/VoicingFixups.h"
#include "tests/core/VoicingTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace tolvane;
using zevo::test::show;

namespace
{
// The notes are stored in the order given, without sorting or a check against the size of
// Voicing::notes, so a caller lists them low to high and keeps within that array.
Voicing voicing (std::initializer_list<int> notes, int bass = -1, bool twoHands = false)
{
    Voicing v;
    for (int n : notes)
        v.notes[v.count++] = n;
    v.bass = bass;
    v.twoHands = twoHands;
    return v;
}

std::vector<int> notesOf (const Voicing& v) { return { v.notes, v.notes + v.count }; }
std::vector<int> notesOf (const int* n, int count) { return { n, n + count }; }
} // namespace

TEST (VoicingFixups, TheSlashBassTakesItsPitchClassInTheSameBand)
{
    // The expected step is the distance between the two pitch classes' places in 34..45. A lies at
    // 45 and E at 40, so Am/E moves by -5 and a bass of 33 becomes 28; D at 38 and F# at 42 give
    // +4, so 50 becomes 54. A second bass moves by the same step, and an absent one stays -1.
    const struct
    {
        int root, bass, bass2, slash, wantBass, wantBass2;
    } cases[] = {
        { 0, 36, 48, 7, 43, 55 },   // C/G: up to G, the band from 34 holds 34..45
        { 0, 36, 48, 19, 43, 55 },  // the slash bass is taken as a pitch class
        { 0, 36, -1, 11, 35, -1 },  // C/B stays a semitone under
        { 0, 36, -1, 10, 34, -1 },  // C/Bb lands on the band's floor
        { 9, 45, -1, 8, 44, -1 },   // Am/G#
        { 9, 33, -1, 4, 28, -1 },   // a bass that leapt below the band moves by the same step
        { 2, 50, -1, 6, 54, -1 },   // High plays the octave above and moves the same way
    };
    for (const auto& c : cases)
    {
        Voicing v = voicing ({ 60, 64, 67 }, c.bass);
        v.root = c.root;
        v.bass2 = c.bass2;
        applySlashBass (v, c.slash, 34);
        EXPECT_EQ (v.bass, c.wantBass) << c.root << "/" << c.slash;
        EXPECT_EQ (v.bass2, c.wantBass2) << c.root << "/" << c.slash;
    }

    // An absent bass must not be moved like a note: the step of 7 would turn -1 into note 6.
    Voicing noBass = voicing ({ 60, 64, 67 });
    applySlashBass (noBass, 7, 34);
    EXPECT_EQ (noBass.bass, -1);
    // A slash of -1 means none. Reduced to a pitch class it would be 11, a B, and would pull the
    // bass down to 35.
    Voicing noSlash = voicing ({ 60, 64, 67 }, 36);
    applySlashBass (noSlash, -1, 34);
    EXPECT_EQ (noSlash.bass, 36);
}

TEST (VoicingFixups, TheWheelClimbIsCappedByTheArpeggio)
{
    // The two ceilings differ: 6 is cut to 4 without the arpeggio but passes with it, where 12 is
    // cut to 8. A step below zero gives no climb.
    const struct
    {
        int step;
        bool arp;
        int climb;
    } cases[] = { { -1, false, 0 }, { -1, true, 0 }, { 0, false, 0 }, { 3, false, 3 }, { 6, false, 4 },
                  { 6, true, 6 }, { 12, true, 8 } };
    for (const auto& c : cases)
        EXPECT_EQ (wheelClimbSteps (c.step, c.arp), c.climb) << c.step << " " << c.arp;
}

TEST (VoicingFixups, TheWheelClimbInvertsUpwardAndKeepsTheNotesAsMade)
{
    // Each step raises the lowest note by an octave and puts it back in order: 60 64 67 71 becomes
    // 64 67 71 72, then 67 71 72 76. In 52 57 62 67 the raised note is 64 and lands under the top,
    // so adding it at the end would break the low to high order. With two hands the first note
    // takes no part.
    const struct
    {
        std::vector<int> made;
        bool twoHands;
        int step;
        std::vector<int> climbed;
    } cases[] = {
        { { 60, 64, 67, 71 }, false, 2, { 67, 71, 72, 76 } },
        { { 45, 60, 64, 67 }, true, 1, { 45, 64, 67, 72 } },  // the left hand stays
        { { 45, 60, 64, 67 }, true, 4, { 45, 76, 79, 84 } },  // three steps move the right hand an octave
        { { 85, 89, 92, 95 }, false, 3, { 89, 92, 95, 97 } }, // a note above 88 ends the climb
        { { 52, 57, 62, 67 }, false, 1, { 57, 62, 64, 67 } }, // a shape wider than an octave stays in order
        { { 60, 67 }, false, 3, { 79, 84 } },
    };
    for (const auto& c : cases)
    {
        Voicing v;
        for (int n : c.made)
            v.notes[v.count++] = n;
        v.twoHands = c.twoHands;
        int climbBase[4] = {};
        // The result is the climb granted after the cap, not the count of inversions made: the
        // shape from 85 stops after one, at a top of 97, and still returns 3.
        EXPECT_EQ (applyWheelClimb (v, c.step, false, climbBase), c.step > 4 ? 4 : c.step);
        EXPECT_EQ (notesOf (v), c.climbed) << show (v);
        // climbBase receives the notes from before the first inversion, the left hand included.
        EXPECT_EQ (notesOf (climbBase, v.count), c.made);
    }
}

TEST (VoicingFixups, TheChorusArrivalLiftInvertsUntilTheTopReachesTheChordBefore)
{
    // The lift is all or nothing. From 60 62 65 71 toward 72, one inversion reaches 72 but leaves
    // 71 and 72 on top, so a second is made and ends at 74. From 60 64 67 toward 90, three
    // inversions reach only 79, so the chord goes back to its first notes.
    const struct
    {
        std::vector<int> notes;
        bool twoHands;
        int prevTop;
        bool lifted;
        std::vector<int> after;
    } cases[] = {
        { { 60, 64, 67, 71 }, false, 74, true, { 67, 71, 72, 76 } }, // one inversion tops at 72: two
        { { 60, 64, 67, 70 }, false, 72, true, { 64, 67, 70, 72 } },
        { { 60, 64, 67, 71 }, false, 71, false, { 60, 64, 67, 71 } }, // already as high
        { { 60, 62, 65, 71 }, false, 72, true, { 65, 71, 72, 74 } },  // 71-72 would end in a semitone
        { { 45, 60, 64, 67 }, true, 70, true, { 45, 64, 67, 72 } },   // the left hand stays
        { { 60, 64, 67 }, false, 90, false, { 60, 64, 67 } },         // three inversions are not enough
        { { 80, 90, 109 }, false, 115, false, { 80, 90, 109 } },      // a try above 108 ends it
        { { 62 }, false, 80, false, { 62 } },                         // one note is not lifted
    };
    for (const auto& c : cases)
    {
        Voicing v;
        for (int n : c.notes)
            v.notes[v.count++] = n;
        v.twoHands = c.twoHands;
        EXPECT_EQ (chorusArrivalLift (v, c.prevTop), c.lifted) << c.prevTop;
        EXPECT_EQ (notesOf (v), c.after) << show (v);
    }
}

TEST (VoicingFixups, ThePartEntryDropBringsAHighTopDownUnderItsTests)
{
    // A drop takes the top note down an octave. Toward 62, 60 64 67 71 becomes 59 60 64 67, whose
    // top is still too high, then 55 59 60 64. With a bass of 55 the second drop is refused but
    // the first one stays; with a bass of 57 the first is already refused.
    const struct
    {
        std::vector<int> notes;
        int bass, prevTop;
        std::vector<int> after;
        const char* why;
    } cases[] = {
        { { 60, 64, 67, 71 }, -1, 62, { 55, 59, 60, 64 }, "two drops" },
        { { 60, 64, 67, 71 }, -1, 69, { 59, 60, 64, 67 }, "one drop reaches the chord before" },
        { { 60, 64, 67, 71 }, 55, 62, { 59, 60, 64, 67 }, "the second would sit on the bass" },
        { { 60, 64, 67, 71 }, 57, 62, { 60, 64, 67, 71 }, "the first would sit a tone over the bass" },
        { { 55, 59, 62, 66 }, -1, 60, { 55, 59, 62, 66 }, "a top under 67 stays" },
        { { 60, 62, 65, 72 }, -1, 70, { 60, 62, 65, 72 }, "the new top would fall too far" },
        { { 60, 66, 67, 71 }, -1, 64, { 60, 66, 67, 71 }, "the new top two would be a semitone" },
        { { 60, 64, 67, 71 }, -1, 70, { 60, 64, 67, 71 }, "the top is within a tone" },
        { { 60, 67 }, -1, 50, { 60, 67 }, "two notes stay" },
    };
    for (const auto& c : cases)
    {
        Voicing v;
        for (int n : c.notes)
            v.notes[v.count++] = n;
        v.bass = c.bass;
        VoicingEngine voicer;
        // The starting values are marks: no case has three notes, and none has a note as low as 1,
        // so a write to either memory by a refused drop shows up below.
        voicer.prevCount = 3;
        int climbBase[4] = { 1, 2, 3, 4 };
        const bool changed = partEntryDrop (v, c.prevTop, climbBase, voicer);
        EXPECT_EQ (notesOf (v), c.after) << c.why;
        EXPECT_EQ (changed, c.after != c.notes) << c.why;
        // A drop that happens has to reach three places: the voicing, the base the wheel climbs
        // from and the voicer's memory of the last chord. If one kept the old notes, it would
        // disagree with what sounds.
        if (changed)
        {
            EXPECT_EQ (notesOf (climbBase, v.count), c.after) << c.why;
            EXPECT_EQ (notesOf (voicer.prevNotes, v.count), c.after) << c.why;
            EXPECT_EQ (voicer.prevCount, v.count) << c.why;
        }
        else
        {
            EXPECT_EQ (climbBase[0], 1) << c.why;
            EXPECT_EQ (voicer.prevCount, 3) << c.why;
        }
    }
}

TEST (VoicingFixups, TheKeysPitchClassesAreThoseItsVoicingSounds)
{
    // Every sound, in and out of a solo step, open and close, in every register and
    // under the wheel, each chord leading from the one before: the upper notes sound
    // the row's pitch classes or, with a fixed shape, the rootless alternative's, and
    // a row of different pitch classes always finds its notes.
    int rootless = 0, voicings = 0;
    for (int sound = 0; sound < 10; ++sound)
        for (const bool solo : { false, true })
            for (const bool open : { false, true })
                for (int reg = 0; reg < 3; ++reg)
                {
                    Params p;
                    p.style = sound;
                    p.open = open;
                    p.registerIndex = reg;
                    // The solo colour and bass mode follow the register, which brings in bass
                    // modes 0 to 2 without further loops.
                    p.soloColour = reg == 2 ? 2 : 1;
                    p.bassMode = reg;
                    // One voicer serves all the chords of a setting. Made inside the loop, it
                    // would start each chord without a memory, and leading from the chord before
                    // would go untested.
                    VoicingEngine voicer;
                    for (int i = 0; i < 24 * 12; ++i)
                    {
                        const int root = (i * 7) % 12, quality = i % 24, wheel = i % 5 - 1;
                        int climbBase[4] {};
                        int climb = 0;
                        const Voicing v = voiceForKey (voicer, root, quality, -1, p, solo, wheel, climbBase, climb);
                        const KeyClasses k = keyClasses (root, quality, p, solo);
                        const KeyClasses heard = soundingClasses (v);
                        const std::string what = "sound " + std::to_string (sound) + " solo " + std::to_string (solo) + " open "
                                                 + std::to_string (open) + " register " + std::to_string (reg) + " root "
                                                 + std::to_string (root) + " quality " + std::to_string (quality);
                        EXPECT_TRUE (v.count == 0 || heard.row == k.row || (k.rootless != 0 && heard.row == k.rootless)) << what;
                        // An empty voicing passes the check above, so this one limits it to keys
                        // whose classes do not promise a sound.
                        EXPECT_TRUE (v.count > 0 || ! k.sounds) << what;
                        // The foretold and the heard classes belong to the same key press, so
                        // telling them apart in either order would be a wrong answer.
                        EXPECT_TRUE (maySoundAlike (k, heard) && maySoundAlike (heard, k)) << what;
                        // Counts the voicings that sounded something other than the row. The final
                        // check needs at least one, or the rootless branch of the comparison would
                        // never have been exercised.
                        rootless += v.count > 0 && heard.row != k.row ? 1 : 0;
                        ++voicings;
                    }
                }
    EXPECT_EQ (voicings, 10 * 2 * 2 * 3 * 24 * 12);
    EXPECT_GT (rootless, 0);
}

TEST (VoicingFixups, PitchClassesTellApartOnlyWhatCanNeverSoundAlike)
{
    // Bit n stands for pitch class n: 0x491 sets bits 0, 4, 7 and 10, which are C, E, G and Bb.
    // The second value is the rootless alternative, with 0 for none, and the flag says that the
    // key is sure to find notes.
    const KeyClasses c7 { 0x491, 0, true }, c7shape { 0x491, 0x890, true }, doubled { 0x91, 0, false };
    const KeyClasses heardRootless { 0x890, 0, true }, silent {};
    const struct
    {
        KeyClasses a, b;
        bool alike;
        const char* why;
    } cases[] = {
        { c7, c7, true, "the same row" },
        { c7shape, heardRootless, true, "the shape's rootless alternative is what sounded" },
        { c7, heardRootless, false, "no alternative, another set" },
        { doubled, silent, true, "both may find no notes" },
        { c7, silent, false, "a row of different pitch classes always sounds" },
        { doubled, c7, false, "different sets, one of them always sounds" },
    };
    for (const auto& c : cases)
    {
        // Asked both ways round, since the answer must not depend on which key comes first.
        EXPECT_EQ (maySoundAlike (c.a, c.b), c.alike) << c.why;
        EXPECT_EQ (maySoundAlike (c.b, c.a), c.alike) << c.why;
    }
}
