/*
 * Drives the chord output functions against a bare OutputBook and compares the note calls that a
 * RecordingSink collects as strings with the expected ones. The book is the shared state: which
 * keys sound, when they were last struck and released, and what is still queued.
 * releaseChordBefore fills the ChordRelease that sendReleases then plays, strikeChord plays or
 * queues the new notes, and flushPending plays queued entries once they are due. Times are sample
 * positions, and the sink prints them as offsets from blockStart.
 */
#include "engine/output/TouchOutput.h"
#include "tests/core/RecordingSink.h"

#include <gtest/gtest.h>

using namespace tolvane;

namespace
{
using Calls = std::vector<std::string>;

struct Rig
{
    OutputBook book;
    RecordingSink sink;
    static constexpr int64_t now = 10100; // offset 100 of the block at 10000

    Rig()
    {
        book.blockStart = 10000;
        // At 48 samples a millisecond, 5 ms is 240 samples, 10 ms is 480 and 50 ms is 2400; the
        // expected times below are built from these.
        book.sampleRate = 48000.0;
        // Far enough back that neither the 480-sample re-strike gap nor a 2400-sample grace lead
        // meets an old release, unless a test sets one.
        for (auto& t : book.lastOff)
            t = -100000;
        for (auto& t : book.lastOn)
            t = -100000;
    }

    // Changes the book alone, so the sink sees no call. The strike time matters because an early
    // release may not go ahead of it.
    void sound (int note, int64_t since = 0)
    {
        book.sounding[note] = true;
        book.lastOn[note] = since;
    }

    std::vector<PendingNote> queue() const { return { book.pending, book.pending + book.pendingCount }; }
};

// Voices are indexed with the bass first, and the times follow the same order. Without a bass (-1)
// the first upper note takes index 0.
VoiceList chordOf (int bass, std::initializer_list<int> upper, std::initializer_list<float> times = {})
{
    // Room for four upper notes, which is the most a caller may pass.
    int notes[4] {};
    int n = 0;
    for (int u : upper)
        notes[n++] = u;
    VoiceList list = makeVoiceList (bass, -1, notes, n);
    int i = 0;
    for (float t : times)
        list.timeMs[i++] = t;
    // A velocity of its own for each index shows which voice a call came from: the bass of a
    // five-note chord gets 90 and its top note 94.
    for (int k = 0; k < list.count; ++k)
        list.voice[k].velocity = 90 + k;
    return list;
}

bool same (const PendingNote& p, int note, int velocity, int64_t time, int lead)
{
    return p.note == note && p.velocity == velocity && p.time == time && p.lead == lead;
}
} // namespace

TEST (TouchOutput, TheChordBeforeIsReleasedExceptCommonTonesAndTheRingingBass)
{
    struct Case
    {
        bool holdCommon, bassRings;
        std::vector<int> released;
    };
    // The next chord shares 40, 60 and 64 with the sounding one, so holding common tones leaves
    // just 67 to release, while a ringing bass alone spares 40.
    for (const Case& c : { Case { false, false, { 40, 60, 64, 67 } }, Case { true, false, { 67 } },
                           Case { false, true, { 60, 64, 67 } }, Case { true, true, { 67 } } })
    {
        Rig rig;
        for (int n : { 40, 60, 64, 67 })
            rig.sound (n);
        // A note still waiting from the old chord has to be dropped, or it would strike in the
        // middle of the new one.
        rig.book.pushPending ({ 72, 80, 20000, 0 });
        const VoiceList next = chordOf (40, { 60, 64, 69 });
        ChordRelease release;
        releaseChordBefore (rig.book, next, c.holdCommon, c.bassRings, 40, -1, release);
        EXPECT_EQ (rig.book.pendingCount, 0);
        EXPECT_EQ (std::vector<int> (release.released, release.released + release.releasedCount), c.released);
        // before keeps what sounded ahead of the release, so 60 is set even in the cases that
        // release it.
        EXPECT_TRUE (release.before[60]);
        for (int n : c.released)
            EXPECT_FALSE (rig.book.sounding[n]);
    }
}

TEST (TouchOutput, ReleasesLeadAGraceBeforeTheBeatButNeverTheirOwnNoteOn)
{
    Rig rig;
    // With a lead of 300, the key struck 1000 samples ago is released the full 300 early. The one
    // struck 100 ago gets 99, one sample after its strike, and the one struck right now gets a
    // plain note-off.
    rig.sound (60, Rig::now - 1000);
    rig.sound (64, Rig::now - 100);
    rig.sound (67, Rig::now);
    ChordRelease release;
    releaseChordBefore (rig.book, chordOf (-1, { 50 }), false, false, -1, -1, release);

    sendReleases (rig.book, rig.sink, release, Rig::now, 300);
    EXPECT_EQ (rig.sink.calls, (Calls { "offLead 60 @100 -300", "offLead 64 @100 -99", "off 67 @100" }));
    // The book records when the release takes effect, not when it was sent: 10100 - 300 = 9800.
    // Re-strike gaps are measured from this time.
    EXPECT_EQ (rig.book.lastOff[60], Rig::now - 300);
    EXPECT_EQ (rig.book.lastOff[64], Rig::now - 99);
    EXPECT_EQ (rig.book.lastOff[67], Rig::now);

    Rig plain;
    plain.sound (60, 0);
    // The same release is filled again and must not keep the notes of the first chord.
    releaseChordBefore (plain.book, chordOf (-1, { 50 }), false, false, -1, -1, release);
    sendReleases (plain.book, plain.sink, release, Rig::now, 0);
    EXPECT_EQ (plain.sink.calls, (Calls { "off 60 @100" }));
}

TEST (TouchOutput, EntriesStrikeNowOrWaitForTheirTimes)
{
    Rig rig;
    rig.sound (64); // held over from the chord before: not struck again
    rig.book.lastOff[67] = Rig::now - 96; // stopped 2 ms ago: deferred to 10 ms after
    const VoiceList chord = chordOf (40, { 60, 64, 67, 71 }, { 0, 0, 0, 0, 5 });
    StrikePlan plan;
    strikeChord (rig.book, rig.sink, chord, plan, Rig::now);
    EXPECT_EQ (rig.sink.calls, (Calls { "on 40 90 @100", "on 60 91 @100" }));
    const auto q = rig.queue();
    ASSERT_EQ (q.size(), 2u);
    // The queue stands in time order: 71 is due at 10340, ahead of 67 at 10484, although 67 comes
    // first in the chord.
    EXPECT_TRUE (same (q[0], 71, 94, Rig::now + 240, 0));
    // The gap counts from the release, not from now: 10004 + 480 = 10484. A strike put off by the
    // gap carries a lead of -1.
    EXPECT_TRUE (same (q[1], 67, 93, Rig::now - 96 + 480, -1));
    EXPECT_EQ (rig.book.lastOn[60], Rig::now);

    // With the arpeggio only the bass; a ringing bass is never struck again.
    Rig arp;
    plan.bassOnly = true;
    strikeChord (arp.book, arp.sink, chord, plan, Rig::now);
    EXPECT_EQ (arp.sink.calls, (Calls { "on 40 90 @100" }));
    Rig ring;
    plan.bassOnly = false;
    // Nothing in this book marks 40 as sounding, so it is the plan that keeps the bass from being
    // struck.
    plan.bassRings = true;
    plan.bassNote = 40;
    strikeChord (ring.book, ring.sink, chordOf (40, { 60 }), plan, Rig::now);
    EXPECT_EQ (ring.sink.calls, (Calls { "on 60 91 @100" }));
}

TEST (TouchOutput, GraceNotesCrushIntoTheirMainNote)
{
    StrikePlan plan;
    plan.grace.chosen = true;
    plan.grace.note = 63;
    // Index 1 of a chord without bass is its second note, 64 with velocity 91.
    plan.grace.mainIndex = 1;
    plan.grace.velocity = 58;
    plan.grace.gapMs = 50.0f;     // 2400 samples
    plan.grace.overlapMs = 10.0f; // 480 samples

    struct Case
    {
        bool before, graceSounding;
        float mainTime;
        Calls calls;
        // An entry with velocity 0 is the grace's note-off, due 480 samples after the main note.
        // On the beat the main note waits 2400 behind the grace, so a 5 ms entry gives 240, 2640
        // and 3120.
        std::vector<PendingNote> queue;
        // About a million samples, long enough ago not to limit the lead. Cases that test the
        // limit give their own value last.
        int64_t graceReleasedAgo = 1 << 20;
    };
    const int64_t now = Rig::now;
    for (const Case& c : {
             Case { false, false, 0, { "on 63 58 @100" }, { { 64, 91, now + 2400, 0 }, { 63, 0, now + 2880, 0 } } },
             // A sounding grace is stopped first, and then waits out the re-strike gap.
             Case { false, true, 0, { "off 63 @100" }, { { 63, 58, now + 480, -1 }, { 64, 91, now + 2400, 0 }, { 63, 0, now + 2880, 0 } } },
             Case { false, false, 5, {}, { { 63, 58, now + 240, 0 }, { 64, 91, now + 2640, 0 }, { 63, 0, now + 3120, 0 } } },
             Case { true, false, 0, { "onLead 63 58 @100 -2400", "on 64 91 @100" }, { { 63, 0, now + 480, 0 } } },
             // Before the beat the grace never starts ahead of its key's last release
             // (it would cut that note): it starts just after it, or not at all.
             Case { true, true, 0, { "on 64 91 @100" }, {} },
             Case { true, false, 0, { "onLead 63 58 @100 -999", "on 64 91 @100" }, { { 63, 0, now + 480, 0 } }, 1000 },
             Case { true, false, 0, { "on 64 91 @100" }, {}, 0 },
             Case { true, false, 5, {}, { { 63, 58, now + 240, 2400 }, { 64, 91, now + 240, 0 }, { 63, 0, now + 720, 0 } } },
         })
    {
        Rig rig;
        if (c.graceSounding)
            rig.sound (63);
        // Written after the Rig is built, since its constructor resets the release times. A
        // release 1000 samples ago allows a lead of 999, and one at this very sample allows none,
        // so the grace and its note-off are both left out.
        rig.book.lastOff[63] = now - c.graceReleasedAgo;
        plan.graceBeforeBeat = c.before;
        const VoiceList chord = chordOf (-1, { 60, 64 }, { 0, c.mainTime });
        strikeChord (rig.book, rig.sink, chord, plan, now);
        Calls want { "on 60 90 @100" };
        want.insert (want.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ (rig.sink.calls, want) << c.before << " " << c.mainTime;
        const auto q = rig.queue();
        ASSERT_EQ (q.size(), c.queue.size()) << c.before << " " << c.mainTime;
        for (size_t i = 0; i < q.size(); ++i)
            EXPECT_TRUE (same (q[i], c.queue[i].note, c.queue[i].velocity, c.queue[i].time, c.queue[i].lead))
                << c.before << " " << c.mainTime << " " << i;
        if (c.before && c.mainTime == 0 && ! c.graceSounding && c.graceReleasedAgo > 2400)
        {
            EXPECT_TRUE (rig.book.sounding[63]);
            // The strike time is the early start of the grace, not the sample at which the call
            // was made.
            EXPECT_EQ (rig.book.lastOn[63], now - 2400);
        }
    }
}

TEST (TouchOutput, DueEntriesLeaveInTimeOrderWhateverOrderTheyCameIn)
{
    // A glide queued after a chord can hold an earlier note of the same pitch: the
    // earlier strike goes first, the later one stops it and waits out the gap.
    OutputBook book;
    RecordingSink sink;
    for (auto& t : book.lastOff)
        t = -100000;
    book.pushPending ({ 68, 90, 2000, 0 });
    book.pushPending ({ 70, 70, 2600, 0 });
    book.pushPending ({ 68, 80, 1000, 0 });
    book.pushPending ({ 72, 60, 9000, 0 });
    // 68 starts at 1000 and is stopped at 2000 by its second strike, which then waits until 2480
    // and still goes ahead of 70 at 2600.
    book.flushPending (3000, sink);
    EXPECT_EQ (sink.calls, (Calls { "on 68 80 @1000", "off 68 @2000", "on 68 90 @2480", "on 70 70 @2600" }));
    // The entry at 9000 lies past the flush limit of 3000 and stays queued.
    ASSERT_EQ (book.pendingCount, 1);
    EXPECT_EQ (book.pending[0].note, 72);
}

TEST (TouchOutput, AQueuedGraceBeforeTheBeatNeverStartsAheadOfItsKeysRelease)
{
    // A grace due at 5000 asks to start 2400 samples early; its key's last note-off
    // (the chord before, released late) bounds how early it may go.
    struct Case
    {
        const char* name;
        bool sounding;
        int64_t lastOff;
        Calls calls;
    };
    // With a release at 4000 the grace may start at 4001, which is 5000 - 999. A release at 5000
    // leaves no room before the beat, so the entry is dropped instead of being played late.
    for (const Case& c : { Case { "released long ago", false, -100000, { "onLead 63 58 @5000 -2400" } },
                           Case { "released inside the lead", false, 4000, { "onLead 63 58 @5000 -999" } },
                           Case { "released at the beat", false, 5000, {} },
                           Case { "still sounding", true, -100000, {} } })
    {
        OutputBook book;
        RecordingSink sink;
        book.lastOff[63] = c.lastOff;
        book.sounding[63] = c.sounding;
        book.pushPending ({ 63, 58, 5000, 2400 });
        book.flushPending (6000, sink);
        EXPECT_EQ (sink.calls, c.calls) << c.name;
        // A dropped grace leaves the key as it was: silent if released, still sounding if held.
        EXPECT_EQ (book.sounding[63], c.sounding || ! c.calls.empty()) << c.name;
    }
}
