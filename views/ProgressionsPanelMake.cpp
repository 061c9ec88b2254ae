// make: a new song, or new parts of the current one, from the generator.
#include "views/ProgressionsPanel.h"

#include "engine/library/SongLibrary.h"
#include "shell/I18n.h"

#include <algorithm>

namespace
{
using tolvane::GenChord;
using tolvane::GenProg;
using tolvane::LabSong;

bool dominantOnI (int quality) noexcept
{
    return quality == 6 || quality == 7 || quality == 10 || quality == 20 || quality == 23;
}

bool opensOnDominant (const GenProg& part) noexcept
{
    return part.length >= 1 && part.chords[0].root % 12 == 0 && dominantOnI (part.chords[0].quality);
}

// The pre-chorus and bridge are not tested: make keeps them as small numbers, with no chords that
// could be absent.
bool complete (const LabSong& s) noexcept
{
    return s.verse.length > 0 && s.verse.prog.stepCount > 0 && s.chorus.length > 0 && s.chorus.prog.stepCount > 0;
}

// The first-step chord of a library song that opens on a dominant I, or null.
const tolvane::ProgChord* dominantOpening (const tolvane::Progression& p) noexcept
{
    // The first step is an index into p.chords, so its range is checked before it is used.
    if (p.minor || p.stepCount <= 0 || p.steps[0] < 0 || p.steps[0] >= tolvane::kEntries)
        return nullptr;
    const auto& c = p.chords[p.steps[0]];
    return c.fill == tolvane::kFillOwn && c.root % 12 == 0 && dominantOnI (c.quality) ? &c : nullptr;
}

// The verse's opening chord in Dominant colour, drawn among the openings of the style's
// songs (an opening shared by more songs is drawn more often), then Jazz's, then I9.
GenChord drawDominant (int group, std::mt19937& rng)
{
    // Repeats are kept on purpose, as they are the weights: three songs opening on quality 6 and
    // one on quality 7 make 6 come up three times in four.
    std::vector<GenChord> candidates;
    for (int g : { group, 1 })
    {
        for (const auto& p : tolvane::kProgressions)
            if (p.group == g)
                if (const auto* c = dominantOpening (p); c != nullptr && c->bass < 0)
                    candidates.push_back ({ 0, c->quality, -1, c->label != nullptr ? c->label : "I9" });
        // Group 1 is searched only when the style itself gave nothing; the two are not mixed.
        if (! candidates.empty())
            break;
    }
    // Also keeps the upper bound of the draw below from being -1.
    if (candidates.empty())
        candidates.push_back ({ 0, 6, -1, "I9" });
    std::uniform_int_distribution<int> pick (0, (int) candidates.size() - 1);
    return candidates[(size_t) pick (rng)];
}

// Labels are left out, so two spellings of one chord count as the same.
bool sameChord (const GenChord& a, const GenChord& b) noexcept
{
    return a.root == b.root && a.quality == b.quality && a.bass == b.bass;
}
} // namespace

// parts is a bit mask: 1 verse, 2 pre-chorus, 4 chorus, 8 bridge, 15 a whole new song. Work is
// done on copies, and the history is touched only once a complete song exists.
void ProgressionsPanel::make (unsigned parts)
{
    const int s = styleBox.getSelectedId();
    if (s <= 0)
        return;
    const int g = s - 1;
    const int c = colourBox.getSelectedId();
    const bool minor = c == 2;
    auto& rng = processor.rng();

    // The locked chords are copied out first: the attempts below replace the song, the
    // candidates and (at the end) the history entry a pointer into them would name.
    GenChord verseKept[8], chorusKept[8], dominant {};
    const GenChord* verseLock[8] {};
    const GenChord* chorusLock[8] {};
    // The labels the copies point at live as long as this call.
    char keptLabels[16][GenProg::kLabelBytes + 1] {};

    const LabSong* current = currentSong();
    // The current song serves as the base only if it matches both boxes. Otherwise the locks are
    // ignored and all four parts are made.
    const bool base = current != nullptr && current->verse.prog.group == g && current->verse.prog.minor == minor
                      && opensOnDominant (current->verse) == (c == 3);
    LabSong song;
    if (base)
    {
        song = *current;
        // A chord's label is a pointer, so copying the chord alone would leave it tied to the song
        // being replaced. Verse labels take slots 0 to 7, chorus labels 8 to 15.
        auto keep = [&] (const GenProg& part, const bool* locks, GenChord* kept, const GenChord** out, int labelBase) {
            for (int i = 0; i < std::clamp ((int) part.length, 0, 8); ++i)
                if (locks[i])
                {
                    kept[i] = part.chords[i];
                    std::snprintf (keptLabels[labelBase + i], sizeof (keptLabels[0]), "%s",
                                   part.chords[i].label != nullptr ? part.chords[i].label : "");
                    kept[i].label = keptLabels[labelBase + i];
                    out[i] = &kept[i];
                }
        };
        keep (song.verse, verseLocks, verseKept, verseLock, 0);
        keep (song.chorus, chorusLocks, chorusKept, chorusLock, 8);
    }

    // A whole new song gets a new number and loses the old name, even when it is built round the
    // current song's locked chords.
    if (parts == 15)
    {
        song.number = processor.madeCount() + 1;
        song.name.clear();
    }

    const bool hasDominant = c == 3;
    // Drawn once per call, so all the attempts below share the same opening chord.
    if (hasDominant)
        dominant = drawDominant (g, rng);

    // Asking for the chorus alone (4) after switching to another style becomes 15, as there is no
    // fitting song to put it into.
    const unsigned p = base ? parts : 15u;
    bool success = false;

    for (int attempt = 0; attempt < 6 && ! success; ++attempt)
    {
        // Each attempt starts again from song, so a failed one leaves no half-made parts behind
        // for the next.
        LabSong cand = song;
        const int number = base ? song.number : processor.madeCount() + 1;
        const bool fresh = cand.verse.prog.group != g || cand.verse.prog.minor != minor || ! complete (cand);
        unsigned asked = p;
        if (fresh)
        {
            cand = LabSong();
            cand.number = number;
            asked = 15;
        }

        bool verseDone = true;
        if ((asked & 1) != 0)
        {
            const GenChord* locks[8];
            std::copy (std::begin (verseLock), std::end (verseLock), locks);
            // Counted before the dominant goes into slot 0: that chord is not the user's lock and
            // must not tie the verse to its old length.
            const bool anyLock = std::any_of (std::begin (locks), std::end (locks), [] (auto* l) { return l != nullptr; });
            if (hasDominant && locks[0] == nullptr)
                locks[0] = &dominant;
            // With locks the verse keeps its length, so the locked positions stay inside it.
            // Without them a typical length of 4 is tried as 4, 4, 4, 3, 3, 3, and one of 2 as 3,
            // 3, 3, 2, 2, 2.
            const int L = anyLock ? (int) cand.verse.length : processor.typicalLen (g, minor);
            const int M = L >= 4 ? L : 3;
            verseDone = false;
            for (int t = 0; t < 6 && ! verseDone; ++t)
            {
                GenProg tmp;
                const int length = anyLock ? L : (t < 3 ? M : M - 1);
                if (processor.makePart (g, minor, length, locks, number, tmp))
                {
                    cand.verse = tmp;
                    verseDone = true;
                }
            }
        }

        bool result = verseDone;
        if ((asked & 4) != 0)
        {
            const GenChord* locks[8];
            std::copy (std::begin (chorusLock), std::end (chorusLock), locks);
            const bool anyChorusLock = std::any_of (std::begin (locks), std::end (locks), [] (auto* l) { return l != nullptr; });
            const int L = anyChorusLock ? (int) cand.chorus.length : processor.typicalLen (g, minor);
            const bool thirteen = cand.verse.length > 0 && cand.verse.chords[0].quality == 7;
            const GenChord four { 5, thirteen ? 7 : 6, -1, thirteen ? "IV13" : "IV9" };
            if (hasDominant && ! minor && opensOnDominant (cand.verse) && locks[0] == nullptr)
                locks[0] = &four;

            bool accepted = false;
            for (int i = 0; i < 12 && ! accepted; ++i)
            {
                GenProg tmp;
                // The chorus is numbered 1000 above the song, as stored below. Unlike the verse
                // loop, a refusal ends the tries at once, since the arguments would be the same
                // again.
                if (! processor.makePart (g, minor, L, locks, number + 1000, tmp))
                    break;
                bool accept = false;
                if (cand.verse.length <= 0 || cand.verse.prog.stepCount <= 0)
                    accept = true;
                else
                {
                    const bool sameStart = tmp.length > 0 && sameChord (tmp.chords[0], cand.verse.chords[0]);
                    bool identical = tmp.length == cand.verse.length;
                    for (int k = 0; identical && k < std::min ((int) tmp.length, 8); ++k)
                        identical = sameChord (tmp.chords[k], cand.verse.chords[k]);
                    // A chorus that starts like the verse is taken only if it differs later on,
                    // and then only with a chorus lock or on the twelfth try. One that starts
                    // differently is taken at once.
                    accept = sameStart ? ! identical && (anyChorusLock || i == 11) : ! identical;
                }
                if (accept)
                {
                    cand.chorus = tmp;
                    accepted = true;
                }
            }
            result = verseDone && accepted;
        }

        // An existing song moves on to the next of four, with 3 going back to 0. Retries do not
        // add up, because cand is copied afresh each time.
        if ((asked & 2) != 0)
            cand.pre = fresh ? std::uniform_int_distribution<int> (0, 3) (rng) : (cand.pre + 1) % 4;
        if ((asked & 8) != 0)
        {
            // Bridge and parallel are stepped as one number from 0 to 7: bridge 3 without parallel
            // is 3, so the next is 4, which is bridge 0 with parallel.
            const int v = fresh ? std::uniform_int_distribution<int> (0, 7) (rng)
                                : ((cand.bridge & 3) + 4 * (cand.parallel ? 1 : 0) + 1) % 8;
            cand.parallel = v >= 4;
            cand.bridge = v % 4;
        }

        success = result && complete (cand);
        // The last attempt is kept even if it failed, so the test below can still find a complete
        // song in it.
        if (success || attempt == 5)
            song = std::move (cand);
    }

    if (success || complete (song))
    {
        song.verse.number = song.number;
        song.chorus.number = song.number + 1000;
        if (song.name.empty())
        {
            song.verse.setTitle ({});
            song.chorus.setTitle ({});
        }
        // A single part replaces the history entry in place, so the position and the number of
        // songs stay as they were.
        if (base && parts != 15)
        {
            *currentSong() = std::move (song);
            status = success ? tr ("A new part - the rest of the song stayed.")
                             : tr ("Nothing new with these locks - unlock a chord and try again.");
        }
        else
        {
            processor.setMadeCount (processor.madeCount() + 1);
            auto& history = processor.history();
            history.push_back (std::move (song));
            // The 100th song pushes the oldest out: 99 stay.
            while (history.size() >= 100)
                history.erase (history.begin());
            // Set after the trimming: with 99 songs left the newest is at 98. Any pointer into the
            // history from before the push may be dead, hence the fresh currentSong() below.
            processor.historyPos() = (int32_t) history.size() - 1;
            // A song built on the current one was made round its locks, so they still name the
            // same chords and stay.
            if (! base)
                clearLocks();
            status = tr ("A new song.");
        }
        const auto* now = currentSong();
        // A part may have become shorter. With 3 chords, slots 3 to 7 are cleared, or a hidden
        // lock would come back with the next longer part.
        for (int i = std::max (0, (int) now->verse.length); i < 8; ++i)
            verseLocks[i] = false;
        for (int i = std::max (0, (int) now->chorus.length); i < 8; ++i)
            chorusLocks[i] = false;
        updateButtons();
    }
    else
        status = tr ("Nothing new with these locks - unlock a chord and try again.");

    repaint();
}
