/*
 * Names the chord held on the thru keys and shares it with other instances through the board.
 * trackThruEvent keeps a count per key; followThru lets melodyRecognise score the held set,
 * against the logged chords first, and then runs melodyFollow. An instance that held three pitch
 * classes within the last 4000 units of `now` writes its chord to the board; otherwise it takes
 * another's chord from there. ThruState holds plain working values, ThruWords the atomic result,
 * whose version is announced after its fields are written.
 */
#include "engine/thru/ThruChords.h"

#include "engine/base/PublishedState.h"
#include "engine/harmony/ChordTables.h"
#include "engine/thru/ChordScore.h"

#include <algorithm>
#include <iterator>

namespace tolvane
{
namespace melodyLink
{
Board board;
}

namespace
{
int clampQuality (int q) noexcept { return std::clamp (q, 0, kNumQualities - 1); }

struct Candidate
{
    int score = -999;
    int root = -1;
    int quality = 0;
    int takeIndex = -1;
};

void show (ThruWords& w, int root, int quality, int key, bool minor, int part, int note) noexcept
{
    w.thruRoot.store (root, kRelaxed);
    w.thruQuality.store (quality, kRelaxed);
    w.thruKey.store (key, kRelaxed);
    w.thruMinor.store (minor ? 1 : 0, kRelaxed);
    w.thruPart.store (part, kRelaxed);
    w.thruNote.store (note, kRelaxed);
}
} // namespace

bool trackThruEvent (ThruState& s, const uint8_t* data, int size, uint32_t now) noexcept
{
    if (data == nullptr || size < 3)
        return false;
    const int type = data[0] & 0xF0;
    const int note = data[1] & 127;
    if (type == 0x90 && data[2] > 0)
    {
        if (s.thruHeld[note] < 255)
            ++s.thruHeld[note];
        s.thruNoteTime[note] = now;
        return true;
    }
    // A 0x90 that gets here has velocity 0, a note-off by MIDI convention. The zero check keeps a
    // stray release from wrapping the count to 255.
    if (type == 0x80 || type == 0x90)
    {
        if (s.thruHeld[note] > 0)
            --s.thruHeld[note];
        return true;
    }
    if (type == 0xB0 && (data[1] == 120 || data[1] == 123))
    {
        std::fill (std::begin (s.thruHeld), std::end (s.thruHeld), (uint8_t) 0);
        return true;
    }
    return false;
}

// The walk goes up the keyboard, so the first held key is the lowest. Keys 48, 52 and 67 give bits
// 0, 4 and 7 (0x91) and lowest 48; with none held, 0 and -1.
uint32_t heldPitchClasses (const ThruState& s, int& lowest) noexcept
{
    uint32_t set = 0;
    lowest = -1;
    for (int octave = 0; octave < 128; octave += 12)
        for (int pc = 0; pc < 12 && octave + pc < 128; ++pc)
            if (s.thruHeld[octave + pc] != 0)
            {
                if (lowest < 0)
                    lowest = octave + pc;
                set |= 1u << pc;
            }
    return set;
}

int pitchClassCount (uint32_t set) noexcept { return chordScore::count12 (set); }

// The root in the bass adds 3: a three-tone chord held whole over its root scores 9 + 3 = 12.
int melodyScore (uint32_t held, int lowest, int root, int quality) noexcept
{
    root = ((root % 12) + 12) % 12;
    const int score = chordScore::scoreAtRoot (chordScore::turnedDown (held, root), clampQuality (quality));
    return score + (lowest >= 0 && lowest % 12 == root ? 3 : 0);
}

void melodyRecognise (ThruState& s, ThruWords& w, const ShownChords& shown, EngineKey engineKey) noexcept
{
    int lowest = -1;
    const uint32_t held = heldPitchClasses (s, lowest);
    if (pitchClassCount (held) < 3)
        return;

    Candidate best;
    const int n = shownCount (shown);
    if (n > 0)
    {
        // Bit 12 marks the root that is in the bass. count12 drops it, so the value can go to
        // scoreAtRoot as it is.
        int turned[12];
        for (int root = 0; root < 12; ++root)
            turned[root] = (int) chordScore::turnedDown (held, root) | (lowest % 12 == root ? 0x1000 : 0);
        const int p = s.thruChordPos;
        // Starts one past the last match and wraps. A position left from a longer log still lands
        // inside: p 20 with n 8 gives 5, and p -1 gives 0.
        int index = (int) ((((int64_t) p + 1) % n + n) % n);
        for (int k = 1; k <= n; ++k, index = index + 1 == n ? 0 : index + 1)
        {
            const auto c = inRange (shown.chords[index]);
            const int t = turned[c.root];
            // Entries beyond the next four lose 2 points, and only a higher score replaces the
            // best, so of equal scores the nearest entry ahead wins.
            const int score = chordScore::scoreAtRoot ((uint32_t) t, c.quality) + ((t & 0x1000) != 0 ? 3 : 0)
                              - (k > 4 ? 2 : 0);
            if (score > best.score)
                best = { score, c.root, c.quality, index };
        }
    }
    if (best.score <= 5)
    {
        // Every chord, roots in order and qualities in order within a root: the
        // first chord of the highest score, as a scan of all 288 would find it.
        for (int root = 0; root < 12; ++root)
        {
            const auto b = chordScore::kBest[chordScore::turnedDown (held, root)];
            const int score = b.score + (lowest % 12 == root ? 3 : 0);
            if (score > best.score)
                best = { score, root, (int) b.quality, -1 };
        }
    }

    // Example: two of a chord's three tones plus a foreign one, root in the bass: 6 - 4 + 3 = 5,
    // too weak, so the shown chord stays.
    if (best.score <= 5)
        return;
    const int shownRoot = w.thruRoot.load();
    const int shownQuality = w.thruQuality.load();
    if (best.root == shownRoot && best.quality == shownQuality)
        return;
    // A new chord must lead by at least 2 points, which steadies the name while keys change: with
    // best at 9, a shown chord scoring 8 stays and one scoring 7 gives way.
    if (shownRoot >= 0 && melodyScore (held, lowest, shownRoot, shownQuality) > best.score - 2)
        return;

    // This is -1 when the full table named the chord, so the next search starts at entry 0.
    s.thruChordPos = best.takeIndex;
    if (best.takeIndex >= 0)
    {
        const auto c = inRange (shown.chords[best.takeIndex]);
        show (w, best.root, best.quality, c.key, c.minor, c.part, c.note);
    }
    else
    {
        show (w, best.root, best.quality, ((engineKey.key % 12) + 12) % 12, engineKey.minor, -1, -1);
    }
    announce (w.thruVersion);
}

void melodyFollow (ThruState& s, ThruWords& w, const ShownChords& shown, melodyLink::Board& board,
                   const void* self, uint32_t now) noexcept
{
    int lowest = -1;
    if (pitchClassCount (heldPitchClasses (s, lowest)) >= 3)
        s.thruChordTime = now;
    // Unsigned subtraction stays right when the clock wraps: 5 - 0xFFFFFFF0 is 21. A time of 0
    // stands for no chord held yet.
    const bool source = s.thruChordTime != 0 && now - s.thruChordTime < 4000u;
    const int n = shownCount (shown);

    if (source)
    {
        const int root = w.thruRoot.load();
        if (root >= 0)
        {
            const int quality = w.thruQuality.load();
            const int part = w.thruPart.load();
            if (board.owner.load() == self && board.root.load() == root && board.quality.load() == quality
                && board.part.load() == part)
            {
                // An unchanged chord only renews its time: it stays within a follower's 60000
                // limit, with no version change to make followers take it again.
                board.timeMs.store (now, kRelaxed);
            }
            else
            {
                board.root.store (root, kRelaxed);
                board.quality.store (quality, kRelaxed);
                board.key.store (w.thruKey.load(), kRelaxed);
                board.minor.store (w.thruMinor.load(), kRelaxed);
                board.part.store (part, kRelaxed);
                board.owner.store (self, kRelaxed);
                board.version.fetch_add (1, kRelease);
                board.timeMs.store (now, kRelaxed);
            }
            w.thruFollowing.store (false, kRelaxed);
        }

        // A source without a log takes its part from a recent follower. If it is still the source
        // on the next call, the part differs from the board's and is published.
        const void* from = board.melodyFrom.load();
        if (from != nullptr && from != self && now - board.melodyTimeMs.load() <= 1999u && n == 0)
        {
            const int part = board.melodyPart.load();
            if (w.thruPart.load() != part)
            {
                w.thruPart.store (part, kRelaxed);
                announce (w.thruVersion);
            }
        }
        return;
    }

    const int root = board.root.load();
    const int version = board.version.load();
    if (root >= 0 && board.owner.load() != self && now - board.timeMs.load() < 60000u
        && (version != s.thruLinkSeen || ! w.thruFollowing.load()))
    {
        s.thruLinkSeen = version;
        const int r = ((root % 12) + 12) % 12;
        const int q = clampQuality (board.quality.load());
        const bool same = w.thruFollowing.load() && w.thruRoot.load() == r && w.thruQuality.load() == q;
        w.thruRoot.store (r, kRelaxed);
        w.thruQuality.store (q, kRelaxed);
        w.thruKey.store (((board.key.load() % 12) + 12) % 12, kRelaxed);
        w.thruMinor.store (board.minor.load() != 0 ? 1 : 0, kRelaxed);
        if (! same || n == 0)
            w.thruPart.store (std::clamp (board.part.load(), -1, 3), kRelaxed);
        if (n > 0)
        {
            const int p = s.thruChordPos;
            const bool atPos = p >= 0 && p < n && inRange (shown.chords[p]).root == r
                               && inRange (shown.chords[p]).quality == q;
            if (! atPos)
            {
                int index = (int) ((((int64_t) p + 1) % n + n) % n);
                for (int m = 1; m <= n; ++m, index = index + 1 == n ? 0 : index + 1)
                {
                    const auto c = inRange (shown.chords[index]);
                    if (c.root == r && c.quality == q)
                    {
                        s.thruChordPos = index;
                        w.thruKey.store (c.key, kRelaxed);
                        w.thruMinor.store (c.minor ? 1 : 0, kRelaxed);
                        w.thruPart.store (c.part, kRelaxed);
                        w.thruNote.store (c.note, kRelaxed);
                        break;
                    }
                }
            }
        }
        w.thruFollowing.store (true, kRelaxed);
        announce (w.thruVersion);
    }

    // Done on each call while following, not just for a new chord, since a source ignores a report
    // older than 1999.
    if (w.thruFollowing.load())
    {
        board.melodyTimeMs.store (now, kRelaxed);
        board.melodyFrom.store (self, kRelaxed);
        board.melodyPart.store (w.thruPart.load(), kRelaxed);
    }
}

void writeBoardChord (melodyLink::Board& board, const void* owner, int root, int quality, int key, bool minor,
                      int part, uint32_t now) noexcept
{
    board.root.store (root, kRelaxed);
    board.quality.store (quality, kRelaxed);
    board.key.store (key, kRelaxed);
    board.minor.store (minor ? 1 : 0, kRelaxed);
    // A part out of range, such as -1, leaves the board's part as it was.
    if (part >= 0 && part <= 3)
        board.part.store (part, kRelaxed);
    board.owner.store (owner, kRelaxed);
    board.timeMs.store (now, kRelaxed);
    board.version.fetch_add (1, kRelease);
}

void followThru (ThruState& s, ThruWords& w, const ShownChords& shown, melodyLink::Board& board,
                 const void* self, EngineKey engineKey, uint32_t now) noexcept
{
    // Recognition comes first so that a chord named now can be published in the same call. It
    // waits for a change of keys; melodyFollow does not, as its time limits run on while the keys
    // rest.
    if (s.thruHeldChanged)
        melodyRecognise (s, w, shown, engineKey);
    s.thruHeldChanged = false;
    melodyFollow (s, w, shown, board, self, now);
}
} // namespace tolvane
