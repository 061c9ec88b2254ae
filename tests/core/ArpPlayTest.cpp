#include "engine/arp/ArpSteps.h"
#include "engine/frame/ThruBlock.h"
#include "engine/keys/WheelVoicing.h"
#include "tests/core/FrameRig.h"
#include "tests/core/RecordingSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

using namespace tolvane;
using namespace zevo::test;

namespace
{
struct Note
{
    bool on;
    int note, velocity;
    int64_t time;
};

int patternNamed (const char* name)
{
    for (int i = 0; i < kArpPatternCount; ++i)
        if (std::strcmp (kArpPatterns[i].name, name) == 0)
            return i;
    ADD_FAILURE() << name;
    return 0;
}

// The block frame at 48 kHz with the arpeggio on ("Up" at 1/16, synced, no swing,
// no accents or dynamics, no human timing), the host playing from beat 0 at 120
// bpm unless a test moves it; every note the engine sends, with its absolute time.
struct ArpRig
{
    FrameRig rig;
    ChordEngine& e = rig.engine;
    NotePairing pairing;
    std::vector<Note> notes;
    HostPosition pos;
    int blockSize = 64;

    ArpRig()
    {
        Params& p = e.params;
        p.arpOn = true;
        p.arpPattern = 0;
        p.arpStepBeats = 0.25f;
        p.arpSync = true;
        p.arpGate = 0.5f;
        p.swing = 0.5f;
        p.dynamics = 0.0f;
        p.accent = 0;
        p.timingProfile = 0;
        p.liveGrace = 0;
        p.velFeel = 0;
        e.setVariation (5);
        pos.known = true;
        pos.playing = true;
        pos.tempo = 120.0;
    }

    void block (const juce::MidiBuffer& in)
    {
        pos.bar = pos.ppq / 4.0;
        rig.block (in, blockSize, pos);
        take();
        if (pos.playing)
            pos.ppq += blockSize * pos.tempo / 60.0 / 48000.0;
    }
    void take()
    {
        pairing.take (rig.buffer);
        for (const auto m : rig.buffer)
        {
            const int type = m.data[0] & 0xF0;
            if (type == 0x90 && m.data[2] > 0)
                notes.push_back ({ true, m.data[1], m.data[2], rig.frame.sampleClock - blockSize + m.samplePosition });
            else if (type == 0x80 || type == 0x90)
                notes.push_back ({ false, m.data[1], 0, rig.frame.sampleClock - blockSize + m.samplePosition });
        }
    }
    // Blocks until the sample clock reaches `time`; events at their own times.
    // Whole blocks up to the one that holds `time`.
    void runTo (int64_t time) { while (rig.frame.sampleClock + blockSize <= time) block ({}); }
    void event (int64_t time, const juce::MidiMessage& m)
    {
        runTo (time);
        EXPECT_LE (rig.frame.sampleClock, time);
        juce::MidiBuffer in;
        in.addEvent (m, (int) std::max<int64_t> (0, time - rig.frame.sampleClock));
        block (in);
    }

    std::vector<Note> upperOns (int64_t from = 0) const
    {
        std::vector<Note> v;
        for (const auto& n : notes)
            if (n.on && n.time >= from && n.note != e.voicing.bass && n.note != e.voicing.bass2)
                v.push_back (n);
        return v;
    }
    std::vector<int> upper() const { return std::vector<int> (e.voicing.notes, e.voicing.notes + e.voicing.count); }
};
} // namespace

TEST (ArpGrid, StepsLieOnTheHostsGrid)
{
    struct Case
    {
        const char* name;
        float stepBeats;
        float swing;
        std::vector<int64_t> offsets; // of the first steps
    };
    const Case cases[] = {
        // 1/16 with 66 % swing on 1/8: 0, .33, .66 and .83 of each beat.
        { "swung 1/16", 0.25f, 0.66f, { 0, 7920, 15840, 19920, 24000, 31920, 39840, 43920 } },
        { "1/16 at 50 %", 0.25f, 0.5f, { 0, 6000, 12000, 18000, 24000 } },
        { "1/8T ignores the swing", 1.0f / 3.0f, 0.66f, { 0, 8000, 16000, 24000, 32000 } },
    };
    for (const auto& c : cases)
    {
        ArpRig a;
        a.e.params.arpStepBeats = c.stepBeats;
        a.e.params.arpTriplet = c.stepBeats != 0.25f;
        a.e.params.swing = c.swing;
        a.e.params.swingGridBeats = 0.5f;
        a.event (0, on (1, 36, 100));
        a.runTo (50000);
        const auto ons = a.upperOns();
        ASSERT_GE (ons.size(), c.offsets.size()) << c.name;
        for (size_t i = 0; i < c.offsets.size(); ++i)
            EXPECT_EQ (ons[i].time, c.offsets[i]) << c.name << " step " << i;
        // "Up" cycles through the upper notes in rising order.
        const auto up = a.upper();
        for (size_t i = 0; i < c.offsets.size(); ++i)
            EXPECT_EQ (ons[i].note, up[i % up.size()]) << c.name;
    }
}

TEST (ArpGrid, SyncedFiguresRestartEveryBarUnsyncedAtTheKey)
{
    // A 6-step figure at 1/16 plays steps 1-6, 1-6, 1-4 in every bar.
    ArpRig a;
    a.e.params.arpPattern = patternNamed ("Rolling"); // 1 2 3 4 3 2
    a.event (0, on (1, 36, 100));
    a.runTo (2 * 96000);
    const auto up = a.upper();
    ASSERT_EQ (up.size(), 4u);
    const int places[6] = { 0, 1, 2, 3, 2, 1 };
    const auto ons = a.upperOns();
    ASSERT_GE (ons.size(), 32u);
    for (size_t i = 0; i < 32; ++i)
        EXPECT_EQ (ons[i].note, up[(size_t) places[(i % 16) % 6]]) << i;

    // Without sync the figure's first step sounds at the key, whatever the beat.
    ArpRig u;
    u.e.params.arpSync = false;
    u.e.params.arpPattern = patternNamed ("Classic broken"); // 1 3 2 3
    u.event (10050, on (1, 36, 100));
    u.runTo (40000);
    const auto v = u.upper();
    const auto free = u.upperOns();
    ASSERT_GE (free.size(), 4u);
    EXPECT_EQ (free[0].time, 10050);
    EXPECT_EQ (free[1].time, 16050);
    EXPECT_EQ (free[0].note, v[0]);
    EXPECT_EQ (free[1].note, v[2]);
    EXPECT_EQ (free[2].note, v[1]);

    // Synced, a key in the second half of a step plays the next line's step at once
    // (that line does not strike again); in the first half, its own step, and the
    // next line follows on time.
    for (const auto& [key, step] : { std::pair { 5000, 1 }, std::pair { 2000, 0 } })
    {
        ArpRig s;
        s.event (key, on (1, 36, 100));
        s.runTo (20000);
        const auto synced = s.upperOns();
        ASSERT_GE (synced.size(), 2u);
        EXPECT_EQ (synced[0].time, key);
        EXPECT_EQ (synced[0].note, s.upper()[(size_t) step]);
        EXPECT_EQ (synced[1].time, (step + 1) * 6000);
        EXPECT_EQ (synced[1].note, s.upper()[(size_t) step + 1]);
    }
}

TEST (ArpGrid, HostJumpsRealignTheStepWithoutABurst)
{
    for (double jump : { -3.0, 40.0, -0.01 })
    {
        ArpRig a;
        a.event (0, on (1, 36, 100));
        a.runTo (48000);
        a.pos.ppq += jump;
        const size_t before = a.upperOns().size();
        a.block ({});
        a.block ({});
        // Two blocks (128 samples) hold at most one step.
        EXPECT_LE (a.upperOns().size() - before, 1u) << jump;
        a.runTo (96000);
        // Steps go on at the grid's pace: 6000 samples apart (one may fall by the jump).
        const auto ons = a.upperOns (48000 + 128);
        ASSERT_GE (ons.size(), 4u) << jump;
        for (size_t i = 2; i < ons.size(); ++i)
            EXPECT_EQ (ons[i].time - ons[i - 1].time, 6000) << jump;
        EXPECT_EQ (a.pairing.doubleOns + a.pairing.strayOffs, 0) << jump;
    }
}

TEST (ArpRelease, EverythingStops150msAfterTheKeyUnlessItComesBack)
{
    ArpRig a;
    a.e.params.arpGate = 0.95f;
    a.e.params.bassRingBeats = 0.0f;
    a.event (0, on (1, 36, 100));
    a.event (30000, off (1, 36));
    a.runTo (60000);
    EXPECT_EQ (a.pairing.stillOn(), 0);
    int64_t last = 0;
    for (const auto& n : a.notes)
        last = std::max (last, n.time);
    EXPECT_LE (last, 30000 + 7200);
    EXPECT_EQ (a.e.heldKey, -1);

    // Back within the 0.15 s: the pattern goes on with the new velocity, nothing new struck now.
    ArpRig b;
    b.event (0, on (1, 36, 100));
    b.event (30000, off (1, 36));
    const size_t sent = b.notes.size();
    b.event (31000, on (1, 36, 50));
    EXPECT_EQ (b.notes.size(), sent);
    b.runTo (80000);
    const auto later = b.upperOns (31001);
    ASSERT_GE (later.size(), 5u);
    for (const auto& n : later)
        EXPECT_EQ (n.velocity, 50);
    EXPECT_EQ (later[0].time, 36000);
    EXPECT_EQ (later.back().time, 78000);

    // Back after it: a new chord, its bass struck again.
    ArpRig c;
    c.event (0, on (1, 36, 100));
    c.event (30000, off (1, 36));
    c.runTo (40000);
    const size_t quiet = c.notes.size();
    c.event (40000, on (1, 36, 90));
    ASSERT_GT (c.notes.size(), quiet);
    EXPECT_EQ (c.notes[quiet].note, c.e.voicing.bass);
}

TEST (ArpRelease, TheRingingBassEndsOnTimeUnderAnyTempo)
{
    for (double tempo : { 120.0, 1.0e9, 1.0e-9 })
    {
        ArpRig a;
        a.e.params.bassRingBeats = 0.5f;
        a.event (0, on (1, 36, 100));
        const int64_t ends = a.e.bassOffAt;
        a.pos.tempo = tempo; // a step shorter than a sample plays nothing; the block still ends
        a.event (1000, off (1, 36));
        a.runTo (20000);
        EXPECT_EQ (a.pairing.stillOn(), 0) << tempo;
        EXPECT_EQ (a.pairing.doubleOns + a.pairing.strayOffs, 0) << tempo;
        if (tempo == 120.0)
        {
            EXPECT_EQ (ends, 12000);
        }
    }
}

TEST (ArpOverChord, TheBedSoundsUnderTheStepsUntilTheChordEnds)
{
    ArpRig a;
    a.e.params.arpVoices = 3;
    a.e.params.velInner = 100;
    a.event (0, on (1, 36, 100));
    const auto up = a.upper();
    // At the key: the bass, the first step (above the second-highest note) and the bed.
    std::vector<int> struck;
    for (const auto& n : a.notes)
        if (n.on && n.time == 0 && n.note != a.e.voicing.bass)
            struck.push_back (n.note);
    std::vector<int> expected = { up[0] + 12 };
    for (int note : up)
        expected.push_back (note);
    EXPECT_EQ (struck, expected);
    for (const auto& n : a.notes)
        if (n.on && n.time == 0 && n.note != up[0] + 12 && n.note != a.e.voicing.bass)
        {
            EXPECT_EQ (n.velocity, 72);
        }
    a.runTo (40000);
    // The bed holds on; its top, which "Up" plays itself, sounds from its own step.
    for (size_t i = 0; i + 1 < up.size(); ++i)
        EXPECT_TRUE (a.e.sounding[up[i]]) << up[i];
    a.event (40000, off (1, 36));
    a.runTo (60000);
    EXPECT_EQ (a.pairing.stillOn(), 0);
    EXPECT_EQ (a.pairing.doubleOns + a.pairing.strayOffs, 0);
}

TEST (ArpOverChord, FastStepsOverHeldNotesNeverEndANoteBeforeItStarts)
{
    // 1/32 at 300 bpm with the shortest gate: a step is 25 ms, its note 2.5 ms, under
    // the 10 ms a re-struck note waits.
    ArpRig a;
    a.pos.tempo = 300.0;
    a.e.params.arpVoices = 3;
    a.e.params.arpStepBeats = 0.125f;
    a.e.params.arpGate = 0.1f;
    a.e.params.arpPattern = patternNamed ("Top pedal");
    a.event (0, on (1, 36, 100));
    a.runTo (48000);
    EXPECT_EQ (a.pairing.doubleOns + a.pairing.strayOffs, 0) << a.pairing.firstStray;
    // The top, struck by every other step, sounds each time from its note-on to its note-off.
    const int top = a.upper().back();
    int ons = 0;
    int64_t lastOn = -1;
    for (const auto& n : a.notes)
    {
        if (n.note != top)
            continue;
        if (n.on)
            lastOn = n.time, ++ons;
        else if (lastOn >= 0)
        {
            EXPECT_GT (n.time, lastOn);
        }
    }
    EXPECT_GT (ons, 10);
    a.event (48000, off (1, 36));
    a.runTo (60000);
    EXPECT_EQ (a.pairing.stillOn(), 0);
}

TEST (ArpOutput, AFullQueueStillEndsTheNoteAtTheRelease)
{
    ChordEngine e;
    RecordingSink sink;
    e.sampleRate = 48000.0;
    e.beatsPerSample = 2.0 / 48000.0;
    e.params.arpOn = true;
    e.voicing.notes[0] = 60;
    e.voicing.notes[1] = 64;
    e.voicing.count = 2;
    e.heldKey = 36;
    for (int i = 0; i < OutputBook::kPendingSize; ++i)
        e.pushPending ({ 100, 0, 1 << 30, 0 });
    e.arpPlayStep (0, 100, sink, false);
    EXPECT_EQ (sink.calls, (std::vector<std::string> { "on 60 100 @100" }));
    EXPECT_TRUE (e.sounding[60]); // its note-off found no place
    e.releaseAt = 500;
    e.renderRest (1000, sink);
    EXPECT_EQ (sink.calls.back(), "off 60 @500");
    EXPECT_FALSE (e.sounding[60]);

    // The next chord ends it too.
    ArpRig a;
    a.event (0, on (1, 36, 100));
    for (int i = a.e.pendingCount; i < OutputBook::kPendingSize; ++i)
        a.e.pushPending ({ 100, 0, 1 << 30, 0 });
    a.runTo (7000); // step 1 at 6000: its note-off is dropped
    const int stuck = a.upper()[1];
    EXPECT_TRUE (a.e.sounding[stuck]);
    a.event (7000, on (1, 38, 100));
    a.event (9000, off (1, 36));
    a.event (9100, off (1, 38));
    a.runTo (30000);
    EXPECT_EQ (a.pairing.stillOn(), 0);
}

TEST (ArpWheel, NineStopsTheBedChangesAtOnceTheStepsFromTheNext)
{
    for (int voices : { 0, 3 })
    {
        ArpRig a;
        a.rig.wheelVoicingOn = true;
        a.e.params.arpVoices = voices;
        a.event (0, on (1, 36, 100));
        const auto before = a.upper();
        const size_t sent = a.notes.size();
        a.event (3000, cc (1, 1, 60)); // 60 x 9 / 128: stop 4
        EXPECT_EQ (a.e.wheelStep, 4);
        const auto after = a.upper();
        EXPECT_NE (after, before);
        size_t atOnce = 0;
        for (size_t i = sent; i < a.notes.size(); ++i)
            atOnce += a.notes[i].on && a.notes[i].time == 3000 ? 1 : 0;
        // Over chord: the new bed notes now; otherwise nothing until the next step.
        EXPECT_EQ (atOnce > 0, voices == 3) << voices;
        a.runTo (7000);
        const auto steps = a.upperOns (6000);
        ASSERT_FALSE (steps.empty());
        const int expected = voices == 3 ? -1 : after[1];
        if (voices == 0)
        {
            EXPECT_EQ (steps[0].note, expected);
        }
        a.event (7000, off (1, 36));
        a.runTo (20000);
        EXPECT_EQ (a.pairing.stillOn(), 0) << voices;
    }
}

TEST (ArpOutput, AStepThatStrikesItsKeyAgainOwnsItUntilItsOwnNoteOff)
{
    // Swing makes a step shorter than the note before it: a one-note chord at 1/16,
    // 120 bpm (6000 samples a step), gate 95 %, the next strike 3000 samples on.
    // The earlier note-off (5699) must neither end the re-strike (due at 3480) nor
    // turn it into silence.
    ChordEngine e;
    RecordingSink sink;
    e.sampleRate = 48000.0;
    e.beatsPerSample = 2.0 / 48000.0;
    e.params.arpOn = true;
    e.params.arpGate = 0.95f;
    e.params.arpSync = false;
    e.params.dynamics = 0.0f;
    e.voicing.notes[0] = 60;
    e.voicing.count = 1;
    e.heldKey = 36;
    e.lastVelocity = 100;
    e.params.velTop = 100;
    e.arpPlayStep (0, 0, sink, true);
    e.flushPending (3001, sink);
    e.arpPlayStep (1, 3000, sink, false);
    e.flushPending (20000, sink);
    EXPECT_EQ (sink.calls, (std::vector<std::string> { "on 60 100 @0", "off 60 @3000", "on 60 100 @3480", "off 60 @8699" }));
    EXPECT_EQ (e.pendingCount, 0);
}

namespace
{
// A verse key held for `steps` steps at 1/16: the upper notes the steps struck.
std::vector<Note> heldSteps (int pattern, int variation, float dynamics, int steps, int octaves = 1)
{
    ArpRig a;
    a.e.params.arpPattern = pattern;
    a.e.params.arpOctaves = octaves;
    a.e.params.dynamics = dynamics;
    a.e.params.velTop = 90;
    a.e.params.velInner = 70;
    a.e.setVariation (variation);
    a.event (0, on (1, 36, 100));
    a.runTo (6000LL * steps - 100);
    return a.upperOns();
}

std::vector<int> notesOf (const std::vector<Note>& v)
{
    std::vector<int> n;
    for (const auto& x : v)
        n.push_back (x.note);
    return n;
}
} // namespace

TEST (ArpPlain, RandomIsTheSameForTheSameVariationAndPosition)
{
    const int random = patternNamed ("Random");
    const auto first = notesOf (heldSteps (random, 5, 0.0f, 64));
    ASSERT_EQ (first.size(), 64u);
    EXPECT_EQ (notesOf (heldSteps (random, 5, 0.0f, 64)), first);
    EXPECT_NE (notesOf (heldSteps (random, 6, 0.0f, 64)), first);
    // It draws from the whole chord, not one note.
    EXPECT_GE (std::set<int> (first.begin(), first.end()).size(), 3u);
}

TEST (ArpVelocity, DynamicsVaryEachRoleWithinAQuarterTheSameOnEveryPlaythrough)
{
    // Two octaves of "Up": the top note of the list (in the second octave) takes the
    // top's percent, every other note the inner one: 90 and 70 of the key's 100.
    const auto flat = heldSteps (0, 5, 0.0f, 32, 2);
    ASSERT_EQ (flat.size(), 32u);
    const auto played = notesOf (flat);
    const int top = *std::max_element (played.begin(), played.end());
    for (const auto& n : flat)
        EXPECT_EQ (n.velocity, n.note == top ? 90 : 70) << n.note;

    const auto lively = heldSteps (0, 5, 1.0f, 32, 2);
    ASSERT_EQ (lively.size(), 32u);
    std::set<int> seen;
    for (const auto& n : lively)
    {
        const int base = n.note == top ? 90 : 70;
        EXPECT_LE (std::abs (n.velocity - base), base / 4 + 1) << n.note;
        seen.insert (n.velocity);
    }
    EXPECT_GE (seen.size(), 8u);
    const auto again = heldSteps (0, 5, 1.0f, 32, 2);
    for (size_t i = 0; i < lively.size(); ++i)
        EXPECT_EQ (again[i].velocity, lively[i].velocity) << i;
}

TEST (ArpRelease, AStopBeforeANoteThatStartedLaterEndsItAfterItsStart)
{
    // The flush before an event sends a note due between the ring's end (or the
    // release) and the event; the stop that follows must not go out ahead of it.
    for (const bool ringEnd : { true, false })
    {
        ChordEngine e;
        RecordingSink sink;
        e.sampleRate = 48000.0;
        e.bassNote = 40;
        e.heldKey = ringEnd ? -1 : 36;
        (ringEnd ? e.bassOffAt : e.releaseAt) = 100;
        e.pushPending ({ 40, 20, 115, 0 });
        e.flushPending (216, sink);
        e.renderRest (216, sink);
        EXPECT_EQ (sink.calls, (std::vector<std::string> { "on 40 20 @115", "off 40 @115" })) << ringEnd;
        EXPECT_FALSE (e.sounding[40]);
    }
}

TEST (ArpGrid, AKeyOnALineOrUpToHalfAStepBeforeItPlaysThatLinesStepAtTheKey)
{
    // "Up" synced over the held chord, a key near the grid line closest to beat 10.5:
    // the first step sounds at the key's own sample and is the line's step (its place
    // in the bar); the next two follow on their lines, none left out, none doubled.
    struct Rate
    {
        const char* name;
        double stepBeats;
        bool triplet;
    };
    const Rate rates[] = { { "1/8", 0.5, false }, { "1/8T", 1.0 / 3.0, true }, { "1/16", 0.25, false }, { "1/16T", 1.0 / 6.0, true } };
    for (const double tempo : { 60.0, 90.0, 120.0, 150.0, 174.0, 180.0 })
        for (const auto& r : rates)
        {
            const double bps = tempo / 60.0 / 48000.0;
            const double stepSamples = r.stepBeats / bps;
            const int64_t line = std::llround (10.5 / r.stepBeats);
            const double lineAt = (double) line * r.stepBeats / bps;
            struct Offset
            {
                const char* name;
                int64_t key;
                int64_t step; // the grid step the key plays
            };
            const Offset offsets[] = {
                { "on the line", std::llround (lineAt), line },
                { "1 sample early", std::llround (lineAt) - 1, line },
                { "20 ms early", std::llround (lineAt - 960.0), line },
                { "half a step early", (int64_t) std::ceil (lineAt - stepSamples / 2.0), line },
                { "3 ms late", std::llround (lineAt + 144.0), line },
                { "more than half a step early", (int64_t) std::floor (lineAt - stepSamples / 2.0) - 2, line - 1 },
            };
            for (const auto& o : offsets)
            {
                ArpRig a;
                a.blockSize = 256;
                a.pos.tempo = tempo;
                a.e.params.arpStepBeats = (float) r.stepBeats;
                a.e.params.arpTriplet = r.triplet;
                a.event (o.key, on (1, 36, 100));
                a.runTo (o.key + (int64_t) (3.2 * stepSamples));
                const auto up = a.upper();
                const auto ons = a.upperOns();
                const std::string what = std::string (r.name) + " at " + std::to_string ((int) tempo) + " bpm, " + o.name;
                ASSERT_GE (ons.size(), 3u) << what;
                const int64_t perBar = std::llround (4.0 / r.stepBeats);
                for (size_t i = 0; i < 3; ++i)
                {
                    const int64_t k = o.step + (int64_t) i;
                    EXPECT_EQ (ons[i].note, up[(size_t) ((k % perBar) % (int64_t) up.size())]) << what << ", step " << i;
                    if (i == 0)
                        EXPECT_EQ (ons[i].time, o.key) << what;
                    else
                        EXPECT_NEAR ((double) ons[i].time, (double) k * r.stepBeats / bps, 1.0) << what << ", step " << i;
                }
                EXPECT_EQ (a.pairing.doubleOns + a.pairing.strayOffs, 0) << what;
            }
        }
}

TEST (ArpOutput, ScaleStepsReadTheSoundingChordsQuality)
{
    // Bb9 held in C: "Invention" plays Bb, C, D, E from its first steps, never B.
    ChordEngine e;
    RecordingSink sink;
    e.sampleRate = 48000.0;
    e.beatsPerSample = 2.0 / 48000.0;
    e.params.arpOn = true;
    e.params.arpSync = false;
    e.params.arpPattern = patternNamed ("Invention");
    const int notes[4] = { 62, 65, 68, 72 };
    std::copy (notes, notes + 4, e.voicing.notes);
    e.voicing.count = 4;
    e.voicing.bass = 46;
    e.voicing.root = 10;
    e.voicing.quality = 6;
    e.heldKey = 36;
    e.lastVelocity = 100;
    for (int k = 0; k < 4; ++k)
        e.arpPlayStep (k, 1000 * k, sink, k == 0);
    std::vector<std::string> ons;
    for (const auto& c : sink.calls)
        if (c.rfind ("on ", 0) == 0)
            ons.push_back (c.substr (3, 2));
    EXPECT_EQ (ons, (std::vector<std::string> { "58", "60", "62", "64" }));
}
