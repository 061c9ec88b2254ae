/*
 * Scores the twelve keys of one chord octave as followers of the chord just played and keeps the
 * best three, each with a short reason. octaveForSuggestions and sectionForSuggestions choose the
 * octave and the section whose rules apply, currentPre and currentBridge build the palettes for
 * octaves 1 and 3, and SuggestionMemory tracks recent roots and how many chords the section has
 * had. rank works from its input alone, and tryNextText turns its result into display text. Roots
 * are semitones above the key, so 0 is home throughout.
 */
#include "music/Suggestions.h"

#include "engine/harmony/ChordTables.h"
#include "engine/harmony/EntryChord.h"
#include "engine/harmony/KeySlots.h"
#include "engine/harmony/PaletteChoice.h"
#include "engine/library/VerseSong.h"

namespace tolvane::music
{
namespace
{
int pitchClass (int v) noexcept { return ((v % 12) + 12) % 12; }
int clampInt (int v, int lo, int hi) noexcept { return v < lo ? lo : (v > hi ? hi : v); }

// Indexed by part number 0..3, the same order as the octaves.
constexpr int kSectionOfPart[4] = { verse, preChorus, chorus, bridge };
// Form step kinds 0 A, 1 B, 2 C, 3 I, 4 O, 5 P, 6 S.
constexpr int kSectionOfKind[7] = { verse, chorus, bridge, intro, outro, preChorus, verse };
// -1 marks a step kind with no octave of its own; octaveForSuggestions then reads the step's
// playsOn instead. Kind 6 is such a case although it follows the verse's section rules.
constexpr int kOctaveOfKind[7] = { 0, 2, 3, -1, -1, 1, -1 };
constexpr uint32_t kOctaveColour[4] = { 0xFF4AA3DFu, 0xFF53C7BDu, 0xFF7D8CFFu, 0xFFE07AA8u };

// One bit per quality number, so the members must lie in 0..31.
constexpr uint32_t bitsOf (std::initializer_list<int> qs)
{
    uint32_t m = 0;
    for (int q : qs)
        m |= 1u << q;
    return m;
}
constexpr uint32_t kDominantQualities = bitsOf ({ 3, 5, 6, 7, 10, 20, 23 });
constexpr uint32_t kMinorQualities = bitsOf ({ 1, 2, 4, 8, 12, 16, 19, 21 });

bool isDominant (int q) noexcept { return (kDominantQualities >> q) & 1u; }
bool isMinor (int q) noexcept { return (kMinorQualities >> q) & 1u; }
// Whatever is in neither set counts as major, which takes in the chords without a third such as
// sus2, sus4 and the bare fifth.
bool isMajor (int q) noexcept { return ! isDominant (q) && ! isMinor (q); }

enum Function { tonic, away, dominant };

// The dominant test comes first and wins: a dominant quality on 2 or 9 pulls like a dominant, even
// though 9 would be tonic in a major key. On 0 it is exempt, so a dominant seventh on the home
// note still counts as home. Roots 1, 7 and 11 are dominant whatever their quality.
Function functionOf (int r, int q, bool keyMinor) noexcept
{
    if ((isDominant (q) && r != 0 && r != 7) || r == 1 || r == 7 || r == 11)
        return dominant;
    if (keyMinor ? (r == 0 || r == 3) : (r == 0 || r == 4 || r == 9))
        return tonic;
    return away;
}

enum Family { jazz, pop, groove };

// Takes a song's group or, where no song is in play, the sound number; rank passes either one. A
// number not listed falls to jazz.
Family familyOf (int group) noexcept
{
    switch (group)
    {
        case 6: case 7: case 10: case 11: case 14: case 15: return pop;
        case 2: case 4: case 5: return groove;
        default: return jazz;
    }
}

struct Slot
{
    int root = 0;
    int quality = 0;
    int weight = 0;
    const char* label = "";
    // Stays false for a key that no entry reaches, and rank then leaves that key out.
    bool filled = false;
};

// Without a song this gives a null pointer and a count of 0, so callers have to test before they
// index. The count is held to kMaxSteps whatever the song says.
const int32_t* stepsOf (const SuggestionInput& in, int& count) noexcept
{
    count = in.song != nullptr ? clampInt (in.song->stepCount, 0, kMaxSteps) : 0;
    return in.song != nullptr ? in.song->steps : nullptr;
}

void fillFromEntries (Slot (&slots)[12], const ProgChord* chords, int count, bool minor, int sound) noexcept
{
    for (int j = 0; j < count; ++j)
    {
        const EntryChord c = entryChord (chords[j], minor, sound);
        // The entry number is turned into the key that plays it, so slots are in keyboard order,
        // not in the order of the song's entries.
        Slot& s = slots[keyForProgIndex (j < 11 ? j : 11)];
        // Root, quality and weight are forced into range here because rank shifts bit sets by the
        // quality and compares roots with fixed numbers.
        s = { pitchClass (c.root), clampInt (c.quality, 0, kNumQualities - 1), clampInt (chords[j].weight, 0, 2), c.label, true };
    }
}

bool usesSong (const SuggestionInput& in) noexcept { return in.octave == 0 || in.octave == 2; }

// The song's next key after the chord just played, or -1; wraps tells whether the
// play order starts again there.
int songNextKey (const SuggestionInput& in, bool songMinor, int root, bool& wraps) noexcept
{
    wraps = false;
    int stepCount = 0;
    const int32_t* steps = stepsOf (in, stepCount);
    // A sequence needs two steps before it has a next chord; octaves 1 and 3 play palettes and
    // have no step order.
    if (! usesSong (in) || steps == nullptr || stepCount < 2)
        return -1;
    const int chordCount = clampedChordCount (*in.song);
    auto rootAt = [&] (int p) {
        const int entry = clampInt (steps[p], 0, kEntries - 1);
        // An entry past the song's chords plays nothing: it matches no root.
        if (entry >= chordCount)
            return -1;
        return pitchClass (entryChord (in.song->chords[entry], songMinor, in.sound).root);
    };
    // The first pass looks for a step whose root and whose predecessor both match what was played,
    // which tells repeats of a chord apart. With step roots 0, 7, 0, 5 and a 0 played after a 7,
    // it finds step 2 and so suggests 5; the root alone would find step 0 and suggest 7. The
    // predecessor of step 0 is the last step.
    int found = -1;
    if (in.recentCount > 1)
        for (int p = 0; p < stepCount && found < 0; ++p)
            if (rootAt (p) == root && rootAt ((p + stepCount - 1) % stepCount) == pitchClass (in.recentRoots[1]))
                found = p;
    // Falls back to the first step with the right root when the pair did not match or there is no
    // earlier chord.
    for (int p = 0; p < stepCount && found < 0; ++p)
        if (rootAt (p) == root)
            found = p;
    if (found < 0)
        return -1;
    wraps = found + 1 == stepCount;
    return keyForProgIndex (clampInt (steps[(found + 1) % stepCount], 0, 11));
}
} // namespace

// The part last played wins, then the form's current step, then the section parameter. A negative
// lastPart means none has been played.
int octaveForSuggestions (int lastPart, const FormView& form, int sectionParam) noexcept
{
    if (lastPart >= 0)
        return clampInt (lastPart, 0, 3);
    if (form.count > 0)
    {
        // The step is held within the form's count, and that within 16, before it indexes the
        // form's arrays.
        const int step = clampInt (form.step, 0, clampInt (form.count, 1, 16) - 1);
        const int kind = clampInt (form.kind[step], 0, 6);
        // An intro step with playsOn 2 therefore suggests keys of octave 2, while a step of kind 1
        // gives 2 whatever playsOn says.
        return kOctaveOfKind[kind] >= 0 ? kOctaveOfKind[kind] : clampInt (form.playsOn[step], 0, 3);
    }
    switch (sectionParam)
    {
        case preChorus: return 1;
        case chorus: return 2;
        case bridge: return 3;
        default: return 0;
    }
}

int sectionForSuggestions (int lastPart, const FormView& form, int sectionParam) noexcept
{
    if (lastPart >= 0)
    {
        const int part = clampInt (lastPart, 0, 3);
        // The form is asked for its own octave by passing -1 as the part. If it differs from the
        // part played, the player has left the form and the part decides. If they agree, the
        // form's kind decides below: part 0 played during an intro on octave 0 keeps the intro's
        // rules rather than the verse's.
        if (form.count <= 0 || octaveForSuggestions (-1, form, sectionParam) != part)
            return kSectionOfPart[part];
    }
    if (form.count > 0)
    {
        const int step = clampInt (form.step, 0, clampInt (form.count, 1, 16) - 1);
        return kSectionOfKind[clampInt (form.kind[step], 0, 6)];
    }
    // The clamp relies on intro being the lowest and outro the highest section value.
    return clampInt (sectionParam, intro, outro);
}

bool paletteSongMinor (const PaletteSettings& s) noexcept
{
    // Stands in for a null made, so the lookup always has a set of slots to refer to.
    static const MadeSlots none {};
    return verseMinor (s.progression, s.modeMinor, s.made != nullptr ? *s.made : none);
}

namespace
{
bool paletteDominant (const PaletteSettings& s) noexcept
{
    static const MadeSlots none {};
    return verseOnDominant (s.progression, s.made != nullptr ? *s.made : none);
}
} // namespace

void currentPre (const PaletteSettings& s, BridgePalette& out) noexcept
{
    const bool minor = paletteSongMinor (s);
    // The dominant flag is passed only for a major song; in minor it is false without the lookup
    // being made.
    out = makePalette (preChorusTemplate (minor, ! minor && paletteDominant (s), s.preVariant), minor);
    // kind is set after the assignment, which would otherwise overwrite it. A pre-chorus has no
    // kind, so it gets -1.
    out.kind = -1;
}

void currentBridge (const PaletteSettings& s, BridgePalette& out) noexcept
{
    const bool minor = paletteSongMinor (s);
    // A bridgeWay of 1 is the parallel bridge; other values give the relative one.
    const bool parallel = s.bridgeWay == 1;
    out = makePalette (bridgeTemplate (minor, ! minor && paletteDominant (s), s.bridgeVariant, parallel), minor);
    out.kind = bridgeKind (minor, parallel);
}

void SuggestionMemory::chordPlayed (int root) noexcept
{
    // Runs from the end down so that each root is moved before its place is overwritten. The
    // newest root sits at index 0 and the fifth newest drops out.
    for (int i = 3; i > 0; --i)
        recentRoots[i] = recentRoots[i - 1];
    recentRoots[0] = pitchClass (root);
    // Stops at 4, the size of the history, while sectionChordCount goes on counting because rank
    // looks at phrases of four chords.
    recentCount = clampInt (recentCount + 1, 1, 4);
    sectionChordCount += 1;
}

// Returns true when the context has changed. The section's chord count restarts only if the last
// decimal digit differs: 12 to 22 keeps it, 12 to 13 clears it. The double modulo makes -1 count
// as 9.
bool SuggestionMemory::contextIs (int c) noexcept
{
    if (c == context)
        return false;
    auto mod10 = [] (int n) { return ((n % 10) + 10) % 10; };
    if (mod10 (c) != mod10 (context))
        sectionChordCount = 0;
    context = c;
    return true;
}

uint32_t suggestionColour (int octave) noexcept { return kOctaveColour[clampInt (octave, 0, 3)]; }

// Each key collects points from the interval, the section, the song and the recent chords, in that
// order. There is one reason per key, and a later rule that sets it replaces the earlier one, so
// the order of the rules decides which text is shown. Rules that test for an empty reason only
// fill a gap.
SuggestionResult rank (const SuggestionInput& in) noexcept
{
    SuggestionResult out;
    const int sound = clampInt (in.sound, 0, kNumSounds - 1);
    const int octave = clampInt (in.octave, 0, 3);
    const int section = clampInt (in.section, intro, outro);
    const int root = pitchClass (in.root);
    const int quality = clampInt (in.quality, 0, kNumQualities - 1);
    const int recentCount = clampInt (in.recentCount, 0, 4);
    const int chordsIn = in.sectionChordCount < 0 ? 0 : in.sectionChordCount;
    out.colour = suggestionColour (octave);

    // Step 2: the twelve keys of the octave and the chords they play.
    Slot slots[12];
    // The mode that "fits" belongs to the source of the chords: the palette's, the song's or, with
    // neither, the key's. functionOf is always given the key's own mode instead.
    bool songMinor = in.keyMinor;
    if (octave == 1 || octave == 3)
    {
        songMinor = in.paletteMinor;
        if (in.palette != nullptr)
            fillFromEntries (slots, in.palette->chords, clampInt (in.palette->chordCount, 0, kEntries), songMinor, sound);
    }
    else if (in.song == nullptr)
    {
        for (int k = 0; k < 12; ++k)
        {
            const ChordItem& c = homeChord (k, in.keyMinor, sound);
            // Keys that kHomeWhite lists get weight 1, the rest 0, so the key's own chords gain 6
            // points over the others later on.
            slots[k] = { pitchClass (c.root), c.quality, kHomeWhite[k] >= 0 ? 1 : 0, c.label != nullptr ? c.label : "", true };
        }
    }
    else
    {
        songMinor = in.song->minor;
        fillFromEntries (slots, in.song->chords, clampedChordCount (*in.song), songMinor, sound);
    }

    // Step 3: the style family.
    const Family family = familyOf (usesSong (in) && in.song != nullptr ? in.song->group : sound);

    // Step 4: the song's own next chord.
    bool wraps = false;
    const int nextKey = songNextKey (in, songMinor, root, wraps);
    const char* nextReason = wraps ? "back to the start" : "the song's next chord";

    // Step 5: what the chord just played does in the key.
    const Function played = functionOf (root, quality, in.keyMinor);
    const bool playedDominantQuality = isDominant (quality);

    for (int key = 0; key < 12; ++key)
    {
        const Slot& s = slots[key];
        // A chord on the root just played is left out even if its quality differs, so am below is
        // 1..11 and never 0.
        if (! s.filled || s.root == root)
            continue;
        const int o = s.root;
        const int q = s.quality;
        // Semitones upwards from the old root to the new one: from 7 to 0 is 5, the fall of a
        // fifth.
        const int am = pitchClass (o - root);
        const Function fn = functionOf (o, q, in.keyMinor);
        const bool fit = songMinor ? isMinor (q) : isMajor (q);
        int score = 0;
        const char* reason = "";

        // Step 6.1 to 6.4: the interval and the dominant's pull.
        switch (am)
        {
            case 5: score += 30; reason = NEEDS_TRANS ("strong pull"); break;
            case 2: case 10: score += 15; reason = NEEDS_TRANS ("smooth step"); break;
            case 7: score += 10; reason = NEEDS_TRANS ("opens up"); break;
            case 3: case 4: case 8: case 9: score += 10; reason = NEEDS_TRANS ("shares notes"); break;
            // A tritone leap helps only a dominant chord, yet both cases carry the same word.
            case 6: score += isDominant (q) ? 15 : -10; reason = NEEDS_TRANS ("spicy"); break;
            default: break;
        }
        // Comes on top of the 30 for the interval, so a dominant chord falling a fifth starts with
        // 60.
        if (playedDominantQuality && am == 5)
        {
            score += 30;
            reason = NEEDS_TRANS ("resolves");
        }
        if (root == 7 && playedDominantQuality && (o == 8 || o == 9))
        {
            score += 15;
            reason = NEEDS_TRANS ("unexpected turn");
        }
        if (isDominant (q) && o != 7 && played == tonic)
            score += 5;

        // Step 6.5: the section's rules.
        switch (section)
        {
            case intro:
            case verse:
                // A dominant seventh on 7 moving to a major chord on 0 in a major verse has 60 so
                // far, gains 20 here and 10 below, and stands at 90 with "home" in place of
                // "resolves".
                score += fn == tonic ? 20 : (fn == away ? 15 : 5);
                if (played == dominant && o == 0)
                {
                    score += 10;
                    reason = NEEDS_TRANS ("home");
                }
                // The switch on am leaves the reason empty only for a semitone move, 1 or 11, so
                // this text appears just there, for example from 4 up to 5.
                if (fn == away && reason[0] == '\0')
                    reason = NEEDS_TRANS ("gentle move away");
                break;
            case preChorus:
                if (fn == dominant)
                    score += chordsIn >= 2 ? 45 : 15;
                else if (fn == away)
                {
                    score += chordsIn >= 2 ? 10 : 25;
                    reason = NEEDS_TRANS ("builds");
                }
                else
                    score -= 5;
                // A chord on 0 is always tonic to functionOf, so it loses 20 in all with the 5
                // just taken.
                if (o == 0)
                    score -= 15;
                if (chordsIn >= 2 && fn == dominant)
                    reason = NEEDS_TRANS ("sets up the chorus");
                break;
            case chorus:
                // These openings count only for the section's first chord. A fitting chord on 5 in
                // a major song gets 15 + 40 here and 18 further down, 73 from the section, and
                // keeps its first reason because the later text needs chordsIn of at least 1.
                if (chordsIn == 0)
                {
                    score += fit ? 15 : -20;
                    if (! songMinor)
                    {
                        if (fit && o == 5) { score += 40; reason = NEEDS_TRANS ("lift - the most energy"); }
                        else if (o == 8 || o == 10) { score += 25; reason = NEEDS_TRANS ("big lift (borrowed)"); }
                        else if (o == 0) { score += 20; reason = NEEDS_TRANS ("arrives home"); }
                    }
                    else
                    {
                        if (o == 0) { score += 15; reason = NEEDS_TRANS ("arrives home"); }
                        else if (o == 3 && ! isMinor (q)) { score += 30; reason = NEEDS_TRANS ("the relative major's light"); }
                        else if (o == 5) { score += 20; reason = NEEDS_TRANS ("lift"); }
                        else if (o == 8 && ! isMinor (q)) { score += 40; reason = NEEDS_TRANS ("lift - the most energy"); }
                    }
                }
                // Not tied to the first chord: a dominant that goes home scores this anywhere in
                // the chorus.
                if (played == dominant && o == 0)
                {
                    score += 40;
                    reason = NEEDS_TRANS ("lands home");
                }
                if (fit && o == 5)
                {
                    score += 18;
                    if (chordsIn >= 1)
                        reason = NEEDS_TRANS ("lift");
                }
                if (fn == dominant && played == away)
                {
                    score += 18;
                    reason = NEEDS_TRANS ("drives to I");
                }
                if (o == 0 && played != dominant)
                    score += 8;
                break;
            case bridge:
            {
                // Home is held back in a bridge, except when a minor song turns to its parallel
                // major, where a home chord that is not minor is the point of the change.
                if (o == 0 && ! (in.parallelBridge && songMinor && ! isMinor (q)))
                    score -= 30;
                // Each of the four cases, major or minor song with a relative or parallel bridge,
                // names the chords that bring its new colour. A null word means no bonus and
                // leaves the reason as it was.
                const char* word = nullptr;
                if (! songMinor && ! in.parallelBridge)
                    word = (o == 2 || o == 4 || o == 9) && isMinor (q) ? NEEDS_TRANS ("relative minor") : nullptr;
                else if (! songMinor)
                    word = (o == 3 || o == 8 || o == 10 || (o == 5 && isMinor (q))) ? NEEDS_TRANS ("borrowed from minor") : nullptr;
                else if (! in.parallelBridge)
                    word = (o == 3 || o == 8 || o == 10) && ! isMinor (q) ? NEEDS_TRANS ("relative major") : nullptr;
                else
                    word = ((o == 0 || o == 5) && isMajor (q)) || (o == 7 && ! isMinor (q)) ? NEEDS_TRANS ("turns major") : nullptr;
                if (word != nullptr)
                {
                    score += 22;
                    reason = word;
                }
                // From the section's fourth chord on, the chord on 7 leads out, and this reason
                // replaces the colour word set just above.
                if (o == 7 && chordsIn > 2)
                {
                    score += 30;
                    reason = NEEDS_TRANS ("back to the chorus");
                }
                break;
            }
            case outro:
                // Going home is marked as plagal when the chord just played was on 5; from other
                // roots it is plain home with the same 25 points.
                if (o == 0)
                {
                    score += 25;
                    reason = root == 5 ? NEEDS_TRANS ("plagal amen") : NEEDS_TRANS ("home");
                }
                else if (o == 5)
                {
                    score += 15;
                    reason = NEEDS_TRANS ("plagal");
                }
                else if (o == 8 || o == 10)
                {
                    score += 12;
                    reason = NEEDS_TRANS ("soft landing");
                }
                break;
            default: break;
        }

        // Step 6.6 and 6.7: the song's own weight and its next chord.
        score += s.weight == 2 ? 12 : (s.weight == 1 ? 6 : 0);
        const bool isNext = key == nextKey;
        bool skipPenalty = false;
        if (isNext)
        {
            // In pop the song's own order outweighs most other rules, takes over the reason and
            // lifts the penalty for recent chords, since a loop has to repeat. The other families
            // get a smaller push and keep a reason they already have.
            if (family == pop)
            {
                score += 40;
                reason = nextReason;
                skipPenalty = true;
            }
            else
            {
                score += 15;
                if (reason[0] == '\0')
                    reason = nextReason;
            }
        }

        // Step 6.8: home and the chords just played.
        const bool homeSections = section == intro || section == verse || section == chorus;
        // This branch replaces the jazz rules and the repeat penalty, so a groove can return home
        // as often as it likes. The song's next chord keeps the reason it has; otherwise the text
        // is replaced.
        if (family == groove && homeSections && o == 0)
        {
            if (! (isNext && reason[0] != '\0'))
                reason = NEEDS_TRANS ("back to the groove");
            score += 10;
        }
        else
        {
            if (family == jazz && homeSections)
            {
                // Chords that can take home's place: minor ones on 4 and 9 in a major key, major
                // ones on 3 and 8 in a minor key.
                const bool standsIn = in.keyMinor ? ((o == 3 || o == 8) && isMajor (q))
                                                  : ((o == 4 || o == 9) && isMinor (q));
                if (chordsIn % 4 == 3)
                {
                    if (o == 0)
                    {
                        reason = NEEDS_TRANS ("ends the phrase");
                        score += played == dominant ? 30 : 15;
                    }
                }
                else if (chordsIn > 0)
                {
                    if (o == 0)
                        score -= 20;
                    if (standsIn)
                    {
                        score += 12;
                        if (am != 5 || reason[0] == '\0')
                            reason = NEEDS_TRANS ("stands in for home");
                    }
                }
            }
            if (! skipPenalty)
                for (int i = 1; i < recentCount; ++i)
                    if (pitchClass (in.recentRoots[i]) == o)
                        score -= 15;
        }

        // Indexed by key, so keys that were skipped keep their default entry.
        out.candidates[key] = { key, score, reason, s.label };

        // Step 7: strict-greater insertion keeps the lower key ahead on a tie.
        for (int place = 0; place < 3; ++place)
        {
            // A place is free while its key is negative. An equal score does not displace the one
            // there, so with 40 on keys 2 and 9, key 2 stays in front.
            if (out.best[place].key >= 0 && score <= out.best[place].tenths)
                continue;
            // Shifts the lower places down from the end, so the third drops out and nothing is
            // overwritten before it is copied.
            for (int j = 2; j > place; --j)
                out.best[j] = out.best[j - 1];
            out.best[place] = { key, score, reason, s.label };
            break;
        }
    }

    for (const auto& b : out.best)
        out.count += b.key >= 0 ? 1 : 0;
    for (int place = 0; place < out.count; ++place)
    {
        // One bit per key over all four octaves: key 5 in octave 2 is bit 29. The highest is 11 +
        // 36 = 47, which is why the shift needs 64 bits.
        const uint64_t bit = uint64_t { 1 } << (out.best[place].key + 12 * octave);
        (place == 0 ? out.bestMask : out.otherMask) |= bit;
    }
    return out;
}

// Gives an empty string when there is nothing to suggest. Reasons are translated here and not in
// rank, which hands on plain English pointers.
std::string tryNextText (const SuggestionResult& r, int octave, const Translate& translate)
{
    if (r.count <= 0)
        return {};
    std::string list;
    for (int place = 0; place < r.count && place < 3; ++place)
    {
        const Suggestion& s = r.best[place];
        if (place > 0)
            list += "    ";
        list += kSharpNames[pitchClass (s.key)];
        // Octaves 0..3 are shown as 1..4.
        list += std::to_string (clampInt (octave, 0, 3) + 1);
        list += ' ';
        list += s.label != nullptr ? s.label : "";
        if (s.reason != nullptr && s.reason[0] != '\0')
            list += "  (" + translate (s.reason) + ")";
    }
    return translate ("TRY NEXT") + "  " + list;
}
} // namespace tolvane::music
