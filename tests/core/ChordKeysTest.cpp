#include "engine/output/BufferSink.h"
#include "engine/keys/ChordEngine.h"
#include "engine/keys/ChordKeyPath.h"
#include "engine/touch/HumanTouch.h"
#include "engine/base/PublishedState.h"
#include "engine/touch/Runs.h"
#include "engine/library/SongLibrary.h"
#include "engine/library/SongNumbers.h"
#include "tests/core/RecordingSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <memory>
#include <sstream>

using namespace tolvane;

namespace
{
// A note the engine sent, with its absolute time.
struct Sent
{
    bool on;
    int note, velocity;
    int64_t time;
    int lead;
};

// Records every note with its absolute time (the test keeps one block start).
struct TimedSink final : MidiSink
{
    std::vector<Sent> notes;
    std::vector<int64_t> anchors;
    std::vector<std::pair<bool, int64_t>> pedals;
    int64_t blockStart = 0;

    void noteOn (int n, int v, int o) override { notes.push_back ({ true, n, v, blockStart + o, 0 }); }
    void noteOff (int n, int o) override { notes.push_back ({ false, n, 0, blockStart + o, 0 }); }
    void noteOnLead (int n, int v, int o, int l) override { notes.push_back ({ true, n, v, blockStart + o - l, l }); }
    void noteOffLead (int n, int o, int l) override { notes.push_back ({ false, n, 0, blockStart + o - l, l }); }
    void pedal (bool d, int o) override { pedals.push_back ({ d, blockStart + o }); }
    void chordAnchor (int o) override { anchors.push_back (blockStart + o); }

    std::vector<int> onNotes() const
    {
        std::vector<int> v;
        for (const auto& s : notes)
            if (s.on)
                v.push_back (s.note);
        return v;
    }
};

// A bare engine playing song 331 in C major with the default settings, the host
// stopped at 120 bpm, everything at sample times counted from 0.
struct Rig
{
    std::unique_ptr<ChordEngine> engine = std::make_unique<ChordEngine>();
    ChordEngine& e = *engine;
    TimedSink sink;
    PublishedState words;
    MadeSlots made;

    explicit Rig (int song = 331)
    {
        e.sampleRate = 48000.0;
        e.blockStart = 0;
        e.blockBeat = 0.0;
        e.beatsPerSample = 2.0 / 48000.0;
        e.params = Params {};
        e.params.msPerBeat = 500.0f;
        e.keys.links.words = &words;
        setSong (song);
        e.setVariation (7);
        e.fullReset();
    }

    void setSong (int song)
    {
        const Progression* r = songRecord (song, made);
        e.verseChords = {};
        if (r != nullptr)
            e.verseChords = { r->chords, clampedChordCount (*r), r->minor };
        e.chorusChords = e.verseChords;
    }

    // Everything due up to t, then the event.
    void at (int64_t t)
    {
        e.flushPending (t, sink);
        e.renderRest (t, sink);
    }
    void on (int note, int velocity, int64_t t)
    {
        at (t);
        e.noteOn (note, velocity, t, sink);
    }
    void off (int note, int64_t t)
    {
        at (t);
        e.noteOff (note, t, sink);
    }

    // The notes that sound once everything queued so far has gone out.
    std::vector<int> soundingNotes()
    {
        std::vector<int> v;
        for (int n = 0; n < 128; ++n)
            if (e.sounding[n])
                v.push_back (n);
        return v;
    }
};

std::vector<int> pitchClasses (const std::vector<int>& notes)
{
    std::vector<int> pcs;
    for (int n : notes)
        if (std::find (pcs.begin(), pcs.end(), n % 12) == pcs.end())
            pcs.push_back (n % 12);
    std::sort (pcs.begin(), pcs.end());
    return pcs;
}
} // namespace

TEST (ChordKeys, AVerseKeyPlaysItsEntryAndPublishesIt)
{
    Rig rig;
    rig.e.params.timingProfile = TimingProfile::off;
    rig.e.params.liveGrace = 0;
    rig.on (40, 100, 1000); // E1: entry 2 of song 331, iii11 = Em11
    EXPECT_EQ (rig.words.lastRoot.load(), 4);
    EXPECT_EQ (rig.words.lastQuality.load(), 2);
    EXPECT_STREQ (rig.words.lastLabel.load(), "iii11");
    EXPECT_EQ (rig.words.lastPart.load(), 0);
    EXPECT_EQ (rig.words.chordCount.load(), 1);
    EXPECT_EQ (rig.e.heldKey, 40);
    EXPECT_EQ (rig.e.lastCell, 2);

    // Bass E under G B D A, all at the key with the timing off.
    const auto notes = rig.sink.onNotes();
    ASSERT_EQ (notes.size(), 5u);
    EXPECT_EQ (notes[0] % 12, 4);
    EXPECT_EQ (pitchClasses ({ notes.begin() + 1, notes.end() }), (std::vector<int> { 2, 7, 9, 11 }));
    for (const auto& s : rig.sink.notes)
        EXPECT_EQ (s.time, 1000);
    ASSERT_EQ (rig.sink.anchors.size(), 1u);
    EXPECT_EQ (rig.sink.anchors[0], 1000);

    // The note-off ends every note of the chord.
    rig.off (40, 5000);
    EXPECT_TRUE (rig.soundingNotes().empty());
    EXPECT_EQ (rig.e.heldKey, -1);
}

TEST (ChordKeys, KeyChangesMoveTheKeyInForce)
{
    Rig rig;
    struct Step
    {
        int note;
        int key;
        bool minor;
        int root, quality;
        const char* label;
    };
    // From C major: F (to the IV key), A (relative minor), C (home), then A again.
    for (const Step s : { Step { 101, 5, false, 5, 0, "I" }, Step { 105, 2, true, 2, 1, "i" },
                          Step { 96, 0, false, 0, 0, "I" }, Step { 105, 9, true, 9, 1, "i" } })
    {
        rig.on (s.note, 90, 1000);
        rig.off (s.note, 2000);
        EXPECT_EQ (rig.e.curKey, s.key) << s.note;
        EXPECT_EQ (rig.e.curMinor, s.minor) << s.note;
        EXPECT_EQ (rig.words.lastRoot.load(), s.root) << s.note;
        EXPECT_EQ (rig.words.lastQuality.load(), s.quality) << s.note;
        EXPECT_STREQ (rig.words.lastLabel.load(), s.label);
        EXPECT_EQ (rig.words.keyChangeRoute.load(), s.note - 96);
    }
    EXPECT_EQ (rig.words.keyChangeCount.load(), 4);
    // A key change key has no part: lastPart stays what the last part key set.
    EXPECT_EQ (rig.words.lastPart.load(), -1);

    // The verse now plays in A minor's key: entry 0 (Imaj9) on A.
    rig.on (36, 90, 3000);
    EXPECT_EQ (rig.words.lastRoot.load(), 9);
    rig.off (36, 4000);

    // A new "key" parameter wins at the next chord key.
    rig.e.params.key = 2;
    rig.on (36, 90, 5000);
    EXPECT_EQ (rig.e.curKey, 2);
    EXPECT_FALSE (rig.e.curMinor);
    EXPECT_EQ (rig.words.lastRoot.load(), 2);
    EXPECT_EQ (rig.words.keyChangeCount.load(), 4);
}

TEST (ChordKeys, SongZeroPlaysTheChordsOfTheKey)
{
    Rig rig (0);
    rig.e.params.style = 6; // Pop: the white keys take Pop's row
    rig.on (43, 90, 1000);  // G1: V of C
    EXPECT_EQ (rig.words.lastRoot.load(), 7);
    EXPECT_EQ (rig.words.lastQuality.load(), kStyleMajor[6][4].quality);
    rig.off (43, 2000);
    rig.on (37, 90, 3000); // C#1: the black key plays the chord of the key on that pitch class
    EXPECT_EQ (rig.words.lastRoot.load(), kHomeMajor[1].root % 12);
    EXPECT_EQ (rig.words.lastQuality.load(), kHomeMajor[1].quality);
}

TEST (ChordKeys, AKeyWithoutAnEntryRepublishesTheHeldChord)
{
    // A part of three entries: C, D and E hold them, the other keys hold none.
    static const ProgChord three[12] {
        { 0, 0, -1, "I", -1, 2 }, { 2, 1, -1, "ii", -1, 2 }, { 4, 1, -1, "iii", -1, 1 },
    };
    Rig rig;
    rig.e.verseChords = { three, 3, false };
    rig.on (38, 90, 3000);
    rig.at (10000);
    const size_t before = rig.sink.notes.size();
    const int count = rig.words.chordCount.load();
    rig.on (43, 90, 11000); // G1: entry 4
    EXPECT_EQ (rig.sink.notes.size(), before);
    EXPECT_EQ (rig.words.chordCount.load(), count + 1);
    EXPECT_EQ (rig.words.lastRoot.load(), 2);
    EXPECT_STREQ (rig.words.lastLabel.load(), "ii");
    EXPECT_EQ (rig.e.heldKey, 38);

    // Releasing a key other than the held one does nothing.
    rig.off (43, 12000);
    EXPECT_EQ (rig.e.heldKey, 38);
    EXPECT_FALSE (rig.soundingNotes().empty());

    // Before any chord there is nothing to repeat.
    Rig fresh;
    fresh.e.verseChords = { three, 3, false };
    fresh.on (43, 90, 1000);
    EXPECT_EQ (fresh.words.chordCount.load(), 0);
    EXPECT_EQ (fresh.words.lastRoot.load(), -1);
    EXPECT_EQ (fresh.e.heldKey, -1);
}

TEST (ChordKeys, TheBassRingsOnPastTheKeyUntilItsRingEnds)
{
    Rig rig;
    rig.e.params.timingProfile = TimingProfile::off;
    rig.e.params.liveGrace = 0;
    rig.e.params.bassRingBeats = 2.0f; // 1/2: two beats
    rig.on (36, 90, 24000); // beat 1: the ring ends on beat 2
    const int bass = rig.e.voicing.bass;
    ASSERT_GE (bass, 0);
    EXPECT_EQ (rig.e.bassOffAt, 48000);
    rig.off (36, 30000);
    EXPECT_EQ (rig.soundingNotes(), (std::vector<int> { bass }));
    rig.at (48001);
    EXPECT_TRUE (rig.soundingNotes().empty());
    EXPECT_EQ (rig.sink.notes.back().time, 48000);

    // "Each chord": the bass ends with the key.
    Rig each;
    each.e.params.bassRingBeats = 0.0f;
    each.on (36, 90, 1000);
    each.at (10000);
    each.off (36, 12000);
    EXPECT_TRUE (each.soundingNotes().empty());
}

TEST (ChordKeys, TheSameBassRingsOnUnderTheNextChordOfTheBar)
{
    Rig rig;
    rig.e.params.timingProfile = TimingProfile::off;
    rig.e.params.liveGrace = 0;
    rig.e.params.bassRingBeats = 4.0f;
    rig.e.params.bassMode = 1;
    rig.on (36, 90, 1000); // Cmaj9 over C
    const int bass = rig.e.voicing.bass;
    const int64_t offAt = rig.e.bassOffAt;
    EXPECT_EQ (offAt, 96000);
    rig.off (36, 6000);
    // Half a beat later the same root again on another key of the bar: the bass is not struck again.
    const size_t before = rig.sink.notes.size();
    rig.on (36, 90, 12000);
    EXPECT_EQ (rig.e.bassOffAt, offAt);
    for (size_t i = before; i < rig.sink.notes.size(); ++i)
        EXPECT_NE (rig.sink.notes[i].note, bass);
    EXPECT_TRUE (rig.e.sounding[bass]);
}

TEST (ChordKeys, AnArpeggioReleaseIsCancelledByTheSameKey)
{
    Rig rig;
    rig.e.params.arpOn = true;
    rig.e.params.timingProfile = TimingProfile::off;
    rig.on (36, 90, 500);
    EXPECT_EQ (rig.e.heldKey, 36);
    rig.off (36, 1000);
    EXPECT_EQ (rig.e.releaseAt, 1000 + 7200);
    const size_t sent = rig.sink.notes.size();
    const int count = rig.words.chordCount.load();
    rig.on (36, 70, 3000);
    EXPECT_EQ (rig.e.releaseAt, -1);
    EXPECT_EQ (rig.e.lastVelocity, 70);
    EXPECT_EQ (rig.sink.notes.size(), sent);
    EXPECT_EQ (rig.words.chordCount.load(), count + 1);

    // Released and left alone, everything stops 0.15 s later.
    rig.off (36, 4000);
    rig.at (4000 + 7200 + 1);
    EXPECT_TRUE (rig.soundingNotes().empty());
    EXPECT_EQ (rig.e.heldKey, -1);
    // A press after the release starts a new chord.
    rig.on (36, 90, 20000);
    EXPECT_GT (rig.sink.notes.size(), sent);
}

TEST (ChordKeys, RunsBreakTheChordIntoSteps)
{
    Rig rig;
    rig.e.params.runSync = true;
    rig.e.params.runBeats = 0.25f; // 1/16 at 120 bpm: 125 ms
    rig.e.runHeld = true;
    rig.e.runDown = true;
    rig.on (36, 90, 1000);
    rig.at (480000);
    std::vector<Sent> ons;
    for (const auto& s : rig.sink.notes)
        if (s.on)
            ons.push_back (s);
    ASSERT_GE (ons.size(), 4u);
    std::sort (ons.begin(), ons.end(), [] (const Sent& a, const Sent& b) { return a.time < b.time; });
    for (size_t i = 0; i < ons.size(); ++i)
    {
        EXPECT_EQ (ons[i].time, 1000 + (int64_t) i * 6000) << i;
        if (i > 0)
        {
            EXPECT_LT (ons[i].note, ons[i - 1].note); // falling from the top
        }
    }
    ASSERT_EQ (rig.sink.anchors.size(), 1u);
    EXPECT_EQ (rig.sink.anchors[0], 1000);
}

TEST (ChordKeys, HarpGlidesSweepAboveTheHeldChord)
{
    Rig rig;
    rig.e.params.timingProfile = TimingProfile::off;
    rig.e.params.liveGrace = 0;
    rig.e.harpRun (500, 110, rig.sink); // no chord held: nothing
    EXPECT_EQ (rig.e.pendingCount, 0);

    rig.on (36, 90, 1000);
    const int top = rig.e.voicing.notes[rig.e.voicing.count - 1];
    const size_t before = rig.sink.notes.size();
    rig.e.harpRun (1100, 110, rig.sink);
    rig.at (480000);
    std::vector<int> glide;
    for (size_t i = before; i < rig.sink.notes.size(); ++i)
        if (rig.sink.notes[i].on)
            glide.push_back (rig.sink.notes[i].note);
    ASSERT_GE (glide.size(), 3u);
    EXPECT_GT (glide.front(), top);
    EXPECT_LE (glide.back(), 108);
    EXPECT_TRUE (std::is_sorted (glide.begin(), glide.end()));
    // The glide's notes ring under the pedal until the key goes up.
    rig.off (36, 500000);
    EXPECT_TRUE (rig.soundingNotes().empty());
}

TEST (ChordKeys, ARepeatedKeyWithinTwoAndAHalfSecondsGetsNoGrace)
{
    // With "Many" most first presses get a grace note; a repeat of the key never does.
    int graced = 0;
    for (int variation = 1; variation <= 40; ++variation)
    {
        Rig rig;
        rig.e.params.liveGrace = 3;
        rig.e.params.timingProfile = TimingProfile::off;
        rig.e.setVariation (variation);
        auto onsFrom = [&] (size_t from)
        {
            int ons = 0;
            for (size_t i = from; i < rig.sink.notes.size(); ++i)
                ons += rig.sink.notes[i].on ? 1 : 0;
            return ons;
        };
        rig.on (36, 90, 1000);
        rig.at (48000);
        const Voicing& v = rig.e.voicing;
        const int chordNotes = v.count + (v.bass >= 0 ? 1 : 0) + (v.bass2 >= 0 ? 1 : 0);
        graced += onsFrom (0) > chordNotes ? 1 : 0;
        rig.off (36, 48000);
        const size_t before = rig.sink.notes.size();
        rig.on (36, 90, 96000); // one second later, same key
        rig.at (200000);
        EXPECT_EQ (rig.e.repeatCount, 1);
        EXPECT_EQ (onsFrom (before), chordNotes) << variation;
    }
    EXPECT_GT (graced, 10);
}

TEST (ChordKeys, GraceNotesBeforeTheBeatLeadTheirMainNote)
{
    int found = 0;
    for (int variation = 1; variation <= 200 && found < 3; ++variation)
    {
        Rig rig;
        rig.e.params.liveGrace = 3;
        rig.e.params.graceBeforeBeat = true;
        rig.e.params.timingProfile = TimingProfile::off;
        rig.e.setVariation (variation);
        rig.on (40, 80, 10000);
        rig.at (29999);
        const size_t before = rig.sink.notes.size();
        rig.on (36, 80, 30000);
        rig.at (100000);
        const Sent* lead = nullptr;
        for (size_t i = before; i < rig.sink.notes.size(); ++i)
            if (rig.sink.notes[i].on && rig.sink.notes[i].lead > 0)
                lead = &rig.sink.notes[i];
        if (lead == nullptr)
            continue;
        ++found;
        // A black key, a semitone from a chord tone, sounding before the beat.
        const int pc = lead->note % 12;
        EXPECT_TRUE (pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10);
        EXPECT_LT (lead->time, 30000);
        // The previous chord ended no earlier than one sample after its own note-on,
        // and up to the grace's lead early.
        for (size_t i = before; i < rig.sink.notes.size(); ++i)
        {
            const auto& s = rig.sink.notes[i];
            if (! s.on && s.time < 30000)
            {
                EXPECT_GE (s.time, lead->time);
                EXPECT_GT (s.time, 10000);
            }
        }
    }
    EXPECT_GT (found, 0);
}

TEST (ChordKeys, EveryChordKeyRecordsItsChordWhileATakeRecords)
{
    Rig rig;
    auto ring = std::make_unique<RecRing>();
    std::atomic<bool> armed { false };
    bool playing = true;
    rig.e.keys.links.recFifo = ring.get();
    rig.e.keys.links.recArmed = &armed;
    rig.e.keys.links.hostPlaying = &playing;
    rig.e.blockBeat = 8.0;

    rig.on (36, 90, 1000); // not recording
    armed = true;
    rig.on (74, 90, 24000); // D4: the bridge octave
    rig.on (105, 90, 48000); // A5 moved up: relative minor, the part stays the bridge's
    std::vector<RecEvent> recs;
    ring->drain ([&] (const RecEvent& r) { recs.push_back (r); });
    std::vector<RecEvent> chords;
    for (const auto& r : recs)
        if (r.ctrl == RecKind::chord)
            chords.push_back (r);
    ASSERT_EQ (chords.size(), 2u);
    EXPECT_EQ (chords[0].type, 1);
    EXPECT_EQ (chords[0].note, 2);
    EXPECT_EQ (chords[0].channel, packChordKey (0, false, 3));
    EXPECT_EQ (chords[0].chordNote, 74);
    EXPECT_DOUBLE_EQ (chords[0].time, 9.0);
    EXPECT_EQ (chords[1].note, 9);
    EXPECT_EQ (chords[1].velocity, 1);
    EXPECT_EQ (chords[1].channel, packChordKey (9, true, 3));
    EXPECT_EQ (chords[1].chordNote, 105);
    EXPECT_DOUBLE_EQ (chords[1].time, 10.0);
}

TEST (ChordKeys, EveryLibrarySongsEveryChordPublishesItsOwnLabel)
{
    // Hundreds of distinct labels, each published as its own static text (never a
    // copy that a full book would turn into the empty text).
    Rig rig;
    rig.e.params.liveGrace = 0;
    std::set<std::string> seen;
    int64_t t = 1000;
    for (int song = 1; song <= kNumSongs; ++song)
    {
        rig.setSong (song);
        const Progression* r = songRecord (song, rig.made);
        std::set<std::string> want, got;
        for (int i = 0; i < clampedChordCount (*r); ++i)
            if (r->chords[i].label != nullptr)
                want.insert (r->chords[i].label);
        for (int key = 36; key < 48; ++key, t += 24000)
        {
            const int before = rig.words.chordCount.load();
            rig.on (key, 90, t);
            rig.off (key, t + 12000);
            if (rig.words.chordCount.load() == before)
                continue;
            const char* label = rig.words.lastLabel.load();
            ASSERT_NE (label, kMadeLabelShown);
            EXPECT_EQ (label, rig.e.voicing.label) << song << " key " << key;
            EXPECT_STRNE (label, "") << song << " key " << key;
            got.insert (label);
        }
        for (const auto& l : want)
            EXPECT_TRUE (got.count (l) > 0) << "song " << song << " never showed " << l;
        seen.insert (got.begin(), got.end());
    }
    EXPECT_GT (seen.size(), 200u);
}
