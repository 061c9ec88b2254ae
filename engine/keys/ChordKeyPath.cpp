/*
 * Turns a key of the chord window into a sounding chord. noteOn takes the chord from a song part,
 * the planned way or a key change, then voices it, sends it out and publishes it; the order
 * matters, as later steps read engine fields that earlier ones write. The state lives in the
 * ChordEngine record, where the voicing, the goal cache and the ringing bass carry over from chord
 * to chord. noteOff ends the held chord, and harpRun queues a glide over it.
 */
#include "engine/keys/ChordKeyPath.h"

#include "engine/keys/ChordEngine.h"
#include "engine/harmony/EntryChord.h"
#include "engine/touch/HumanTouch.h"
#include "engine/harmony/KeyRoutes.h"
#include "engine/harmony/KeySlots.h"
#include "engine/base/PublishedState.h"
#include "engine/touch/Runs.h"
#include "engine/output/TouchOutput.h"
#include "engine/voicing/VoicingFixups.h"
#include "engine/base/Pitch.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tolvane
{
namespace
{
constexpr int kSoloKind = 6;
constexpr int kWayOctave = 6;
constexpr int kKeyChangeOctave = 5;

// Converts a sample time to beats, counted from the block's start. At 120 bpm and 48 kHz a sample
// is 1/24000 beat, so 480 samples into a block starting at beat 8.0 gives 8.02.
double beatAt (const ChordEngine& e, int64_t time) noexcept
{
    return e.blockBeat + (double) (time - e.blockStart) * e.beatsPerSample;
}

bool harpPedalDown (const ChordEngine& e) noexcept
{
    return e.keys.links.harpPedal != nullptr && *e.keys.links.harpPedal;
}

// Lifts only the pedal the engine pressed itself during a wheel change. The flag is cleared either
// way, but no pedal-up goes out while the harp key still holds the pedal.
void releaseEnginePedal (ChordEngine& e, int64_t time, MidiSink& sink) noexcept
{
    if (! e.enginePedal)
        return;
    e.enginePedal = false;
    if (! harpPedalDown (e))
        sink.pedal (false, e.offsetOf (time));
}

const ChordEngine::PartRecord& partRecord (const ChordEngine& e, int part) noexcept
{
    switch (part)
    {
        case 1: return e.preChords;
        case 2: return e.chorusChords;
        case 3: return e.bridgeChords;
        default: return e.verseChords;
    }
}

bool inSoloStep (const ChordEngine& e) noexcept
{
    return e.stepCount > 0 && e.stepIndex >= 0 && e.stepIndex < e.stepCount
           && e.steps[e.stepIndex].kind == kSoloKind;
}

// What a chord key plays before it is voiced.
struct KeyChord
{
    int root = 0;
    int quality = 0;
    const char* label = "";
    int slashBass = -1;
};

// Every chord outside the way octave plans the way anew from its own degree.
void wayFromChord (ChordEngine& e, int degree) noexcept
{
    e.buildCadence (degree);
}

// The part a goal lands in: home, bridge, chorus, verse, pre-chorus.
constexpr int kPartOfGoal[5] = { 0, 3, 2, 0, 1 };
// The part an arrival is filed under; home is none.
constexpr int kArrivalPart[5] = { -1, 3, 2, 0, 1 };

int partOfFormStep (const ChordEngine& e, int index) noexcept { return e.partOfStep (index); }

// What a press of C#0 or D#0 plays: the next chord of the plan, the arrival at the
// goal, or the goal again. `part` is what the chord is filed under (-1 none) and
// `arrived` is set for an arrival that leaves the song going on.
struct WayPress
{
    int part = -1;
    bool chorusArrival = false;
    bool arrived = false;
    bool formMoved = false;
};

// Presses move wayStep through three stages. With a plan of three chords, steps 0 to 2 play the
// plan, step 3 is the arrival with its form move and bookkeeping, and later presses on that plan
// repeat the goal without moving anything.
WayPress wayChord (ChordEngine& e, KeyChord& out) noexcept
{
    const Params& p = e.params;
    const bool followsForm = p.wayTarget < 0;
    int length = std::clamp (p.wayChords, 1, 8);
    // A form step with a way length of its own overrides the setting, but only while the target
    // follows the form.
    if (followsForm && e.stepCount > 0 && e.stepIndex >= 0 && e.stepIndex < e.stepCount
        && e.steps[e.stepIndex].wayChords > 0)
        length = std::min<int> (e.steps[e.stepIndex].wayChords, 8);
    if (e.wayCount <= 0 || length != e.wayLen || e.cadTargetKey() != e.wayTargetKey)
        e.buildCadence (-1);

    WayPress press;
    const int count = std::clamp (e.wayCount, 0, 8);
    if (e.wayStep < count)
    {
        const int i = std::max (e.wayStep, 0);
        const ChordItem& c = e.wayPlan[i];
        out = { e.curKey + c.root, c.quality, c.label != nullptr ? c.label : "", e.wayBass[i] >= 0 ? e.curKey + e.wayBass[i] : -1 };
        if (i == count - 1)
        {
            // The way arrives on the voicing its goal part started with.
            const auto& slot = e.goalCache[kPartOfGoal[std::clamp (e.wayGoal, 0, 4)]];
            // Overwriting the voicer's previous notes here, before voiceChord runs, sets the last
            // planned chord against the goal's cached notes instead of the chord just played. An
            // empty slot, or one with another root, changes nothing.
            if (slot.voicing.count >= 1 && slot.root == pitchClass (e.curKey + e.cadenceGoal().root))
            {
                std::copy (slot.voicing.notes, slot.voicing.notes + 4, e.voicer.prevNotes);
                e.voicer.prevCount = slot.voicing.count;
            }
        }
        ++e.wayStep;
        return press;
    }

    const ChordItem goal = e.cadenceGoal();
    out = { e.curKey + goal.root, goal.quality, goal.label != nullptr ? goal.label : "", -1 };
    if (e.wayStep > count)
        return press;

    // Reached only on the arrival itself. noteOn clears the flag before every new chord, so a
    // repeated goal is not rolled.
    e.arrivalRoll = e.wayEndsSong;
    ++e.wayArrivals;
    const int goalCode = std::clamp (e.wayGoal, 0, 4);
    if (! e.wayEndsSong)
    {
        if (followsForm && e.stepCount > 0)
        {
            // The step wraps at the form's end: with four steps, index 3 goes to 0. A negative
            // index counts as 0 and goes to 1.
            e.stepIndex = (std::max (e.stepIndex, 0) + 1) % e.stepCount;
            e.currentPart = partOfFormStep (e, e.stepIndex);
            e.chordsInStep = 0;
            e.enteredPart();
            // Rounds to the nearest bar, so an arrival slightly early or late starts the step on
            // the same bar: 7.9 and 8.2 both give 8.
            e.stepStartBar = e.wasPlaying ? std::floor (e.barPos + 0.5) : 0.0;
            e.chordsInStep = 1;
            press.formMoved = true;
        }
        else
        {
            e.currentPart = kPartOfGoal[goalCode];
        }
        press.part = kArrivalPart[goalCode];
        press.chorusArrival = goalCode == 2;
        press.arrived = true;
    }
    ++e.wayStep;
    return press;
}

// Call point of the arpeggiator: the grid starts at the key and its first step
// sounds at once.
void startArpeggio (ChordEngine& e, int64_t time, MidiSink& sink) noexcept { e.arpStart (time, sink); }

// Sends the voicing the engine holds, not one worked out from the note, so a key without an entry
// or a resumed arpeggio sends the current chord again. The note serves only for the part and the
// take's record.
void publish (ChordEngine& e, int note, int64_t time) noexcept
{
    // Before the first chord there is nothing to repeat.
    if (e.lastChordTime < 0)
        return;
    auto& links = e.keys.links;
    int part = -1;
    if (links.words != nullptr)
    {
        auto& w = *links.words;
        w.lastRoot.store (e.voicing.root, kRelaxed);
        w.lastQuality.store (e.voicing.quality, kRelaxed);
        w.lastRootless.store (e.voicing.rootless ? 1 : 0, kRelaxed);
        e.keys.labels.publish (e.voicing.label, w.lastLabel, w.lastMadeLabel);
        // Notes 36..83 are the four part octaves, so 62 gives part 2. Other notes leave lastPart
        // alone, and the load below then returns the part stored earlier.
        if (note >= 36 && note <= 83)
            w.lastPart.store ((note - 36) / 12, kRelaxed);
        if (e.lastRoute >= 0)
        {
            w.keyChangeRoute.store (e.lastRoute, kRelaxed);
            announce (w.keyChangeCount);
        }
        announce (w.chordCount);
        part = w.lastPart.load (kRelaxed);
    }
    else if (note >= 36 && note <= 83)
    {
        part = (note - 36) / 12;
    }

    if (links.writeBoard != nullptr)
        links.writeBoard (links.boardOwner,
                          { e.voicing.root, e.voicing.quality, e.curKey, e.curMinor, part >= 0 && part <= 3 ? part : -1 });

    if (part >= 0 && part <= 3)
        e.keys.recPart = part;
    if (takeRecording (links.recFifo, links.recArmed))
    {
        const bool playing = links.hostPlaying != nullptr ? *links.hostPlaying : e.wasPlaying;
        links.recFifo->push ({ (uint8_t) (playing ? 1 : 0), (uint8_t) e.voicing.root, (uint8_t) e.voicing.quality,
                               packChordKey (e.curKey, e.curMinor, e.keys.recPart), beatAt (e, time), RecKind::chord,
                               (int8_t) note });
    }
}

// Part octaves: the song's entry for the key, or the chord of the key when the
// part has no chords. False when the key holds no entry.
bool partChord (ChordEngine& e, int octave, int pc, KeyChord& out) noexcept
{
    const auto& rec = partRecord (e, octave);
    const int count = std::clamp (rec.count, 0, kEntries);
    if (rec.chords != nullptr && count > 0)
    {
        const int entry = progIndexForKey (pc);
        // An entry past the song's chords is refused before playedPart, so the form does not move.
        // noteOn then publishes without striking anything.
        if (entry >= count)
            return false;
        // The form moves first: the key that enters a step plays in that step's key.
        e.playedPart (octave, entry);
        const EntryChord c = entryChord (rec.chords[entry], rec.minor, e.params.style);
        out = { e.curKey + c.root, c.quality, c.label, c.bass >= 0 ? e.curKey + c.bass : -1 };
        e.lastCell = octave * 12 + entry;
        return true;
    }
    e.playedPart (octave, -1);
    const ChordItem& item = homeChord (pc, e.curMinor, e.params.style);
    out = { e.curKey + item.root, item.quality, item.label != nullptr ? item.label : "", -1 };
    return true;
}

// Finds the new key from the key in force and the home key, and plays its tonic. The key must be
// written before noteOn plans the next way, which then starts from degree 0. Setting lastRoute
// makes publish announce the route.
void keyChange (ChordEngine& e, int pc, KeyChord& out) noexcept
{
    const KeyInForce next = followRoute (pc, { e.curKey, e.curMinor }, { e.params.key, e.params.minor });
    e.curKey = next.key;
    e.curMinor = next.minor;
    e.lastRoute = pc;
    out = { e.curKey, e.curMinor ? 1 : 0, e.curMinor ? "i" : "I", -1 };
}

// The voicing with its fix-ups and the goal cache; returns the wheel climb used.
void voiceChord (ChordEngine& e, const KeyChord& c, int part, int octave, bool chorusArrival = false) noexcept
{
    const Params& p = e.params;
    const int prevTop = e.voicing.count > 0 ? e.voicing.notes[e.voicing.count - 1] : -1;
    const bool prevFromWay = e.voicing.partOctave == kWayOctave;

    int climb = 0;
    Voicing v = voiceForKey (e.voicer, c.root, c.quality, c.slashBass, p, inSoloStep (e), e.wheelStep, e.climbBase, climb);

    // A way arriving on the chorus lands no lower than the chord before.
    const bool lift = chorusArrival && prevTop >= 0 && v.count >= 2;
    if (lift)
        chorusArrivalLift (v, prevTop);

    // A chord enters a part when its part differs from cachePart. Chords filed under -1 never do,
    // so the planned chords of a way leave cachePart as it was.
    const bool entersPart = part >= 0 && part != e.cachePart;
    if (entersPart && ! lift && part != 2 && (prevFromWay || octave == kWayOctave) && prevTop >= 0 && v.count >= 3
        && e.goalCache[part].root < 0)
        partEntryDrop (v, prevTop, e.climbBase, e.voicer);
    v.label = c.label;

    if (entersPart)
    {
        auto& slot = e.goalCache[part];
        // A cached voicing with a lower top than the chord before would undo the lift. With a
        // previous top of 76, a cached top of 72 is passed over, while 76 or 79 may be used.
        const bool cachedBelow = lift && slot.voicing.count > 0 && slot.voicing.notes[slot.voicing.count - 1] < prevTop;
        // A match on root, quality and climb brings back the notes stored at an earlier entry. The
        // climb base and the voicer's memory are restored with them, or the wheel and the next
        // chord would work from notes that did not sound.
        if (slot.root == v.root && slot.quality == v.quality && slot.climb == climb && ! cachedBelow)
        {
            v = slot.voicing;
            v.label = c.label;
            std::copy (slot.climbBase, slot.climbBase + 4, e.climbBase);
            std::copy (v.notes, v.notes + 4, e.voicer.prevNotes);
            e.voicer.prevCount = v.count;
            e.voicer.lastBass = -1;
        }
        else if (slot.root < 0)
        {
            // Only an empty slot is filled. An entry that does not match a filled slot leaves it
            // alone, so the part's first voicing stays on record.
            slot.root = v.root;
            slot.quality = v.quality;
            slot.climb = climb;
            slot.voicing = v;
            std::copy (e.climbBase, e.climbBase + 4, slot.climbBase);
        }
        e.cachePart = part;
    }
    v.partOctave = octave;
    e.voicing = v;
}

void playVoicing (ChordEngine& e, int note, int64_t time, MidiSink& sink) noexcept
{
    const Params& p = e.params;
    const Voicing& v = e.voicing;
    const bool arpPlays = p.arpOn && v.count > 0;
    const bool tempoKnown = e.beatsPerSample > 0.0;
    const double keyBeat = beatAt (e, time);

    VoiceList list = makeVoiceList (v.bass, v.bass2, v.notes, v.count);
    applyVelocities (list, e.lastVelocity, p.velTop, p.velInner, p.velBass);
    applyFingerBalance (list, p.velFeel, nearDownbeat (e.wasPlaying, e.barPos), e.rng);
    mergeSameNotes (list);

    BassRingInput ring;
    ring.bassRingBeats = p.bassRingBeats;
    ring.now = time;
    ring.lastChordTime = e.lastChordTime;
    ring.msPerBeat = p.msPerBeat;
    ring.sampleRate = e.sampleRate;
    ring.tempoKnown = tempoKnown;
    ring.keyBeat = keyBeat;
    ring.bassBar = e.bassBar;
    ring.newBass = v.bass;
    ring.arpOn = p.arpOn;
    ring.bassNote = e.bassNote;
    ring.bassSounding = e.bassNote >= 0 && e.bassNote <= 127 && e.sounding[e.bassNote];
    const bool bassRings = bassRingsOn (ring);

    ChordRelease release;
    // The engine's bass notes are still those of the earlier bass here; they are replaced only at
    // the end of this function.
    releaseChordBefore (e, list, p.holdCommon, bassRings, e.bassNote, e.bassNote2, release);

    TimingChoice timing;
    timing.profile = p.timingProfile;
    timing.rollMs = p.rollMs;
    timing.velTimingMs = p.velTimingMs;
    timing.run = e.runHeld;
    timing.runDown = e.runDown;
    timing.runStepMs = runStepMs (p.runSync, p.msPerBeat, p.runBeats, p.runMs);
    timing.arrivalRoll = e.arrivalRoll; // only the arrival of a way that ends the song rolls
    const float anchorMs = spreadTimes (list, timing, e.rng);

    applyFirstNoteRule (list, { release.before, e.lastOff, time, e.restrikeGap(), p.holdCommon });
    sink.chordAnchor (e.offsetOf (time) + (int) msToSamples (anchorMs, e.sampleRate));

    // lastKey and lastChordTime still describe the chord before, as finishChord updates them
    // later. At 48 kHz the same key within 120000 samples is a repeat; another key or a longer gap
    // sets the count back to 0.
    const bool again = note == e.lastKey && e.lastChordTime >= 0 && (double) (time - e.lastChordTime) < 2.5 * e.sampleRate;
    e.repeatCount = again ? e.repeatCount + 1 : 0;

    GraceNote grace;
    if (e.repeatCount == 0 && ! e.runHeld && ! arpPlays && p.liveGrace > 0 && list.count >= 2)
    {
        GraceInput in;
        in.hash = ornamentHashAt (e, 27342u, note);
        in.chance = graceChance (p.liveGrace, e.lastVelocity);
        in.chordRoot = v.root;
        in.previousChord = e.chordNotes;
        in.soundingNow = e.sounding.flags;
        in.profile = p.timingProfile;
        in.graceMs = p.graceMs;
        in.graceOverlapMs = p.graceOverlapMs;
        grace = chooseGrace (list, in);
    }
    // The chord before, for the next grace: kept also when no grace was looked for.
    std::fill (std::begin (e.chordNotes), std::end (e.chordNotes), false);
    for (int i = 0; i < list.count; ++i)
        e.chordNotes[list.voice[i].note & 127] = true;

    int64_t releaseLead = 0;
    if (grace.chosen && p.graceBeforeBeat)
    {
        // A grace before the beat is dropped when its note is marked in release.before. Otherwise
        // the lead is the grace's gap less the main note's own delay: 60 ms less 10 ms at 48 kHz
        // gives 2400 samples, and a negative result becomes 0.
        if (release.before[grace.note & 127])
            grace = GraceNote {};
        else
            releaseLead = std::max<int64_t> (0, msToSamples (grace.gapMs, e.sampleRate)
                                                    - msToSamples (list.timeMs[grace.mainIndex], e.sampleRate));
    }

    sendReleases (e, sink, release, time, releaseLead);

    StrikePlan plan;
    plan.bassOnly = arpPlays;
    plan.bassRings = bassRings;
    plan.bassNote = e.bassNote;
    plan.bassNote2 = e.bassNote2;
    plan.grace = grace;
    plan.graceBeforeBeat = p.graceBeforeBeat;
    strikeChord (e, sink, list, plan, time);

    if (arpPlays)
        startArpeggio (e, time, sink);

    // The ringing bass of this chord.
    if (p.bassRingBeats <= 0.0f)
    {
        e.bassOffAt = -1;
    }
    else if (! bassRings)
    {
        // Only a newly struck bass is recorded. While the old one rings on, its notes, bar and end
        // time stay as they are, so further chords do not prolong it.
        e.bassNote = v.bass;
        e.bassNote2 = v.bass2;
        const BassRingEnd end = bassRingEnd (p.bassRingBeats, time, tempoKnown, keyBeat, e.beatsPerSample,
                                             p.msPerBeat, e.sampleRate);
        e.bassBar = end.bar;
        e.bassOffAt = end.offAt;
    }
}

// The chord played, the key's bookkeeping and what it publishes.
void finishChord (ChordEngine& e, int note, int64_t time, MidiSink& sink) noexcept
{
    // Must come before the bookkeeping: it compares the key with the previous lastKey and
    // lastChordTime, and its ornament hash uses chordsInPart without this chord. publish comes
    // last because it does nothing while lastChordTime is negative.
    playVoicing (e, note, time, sink);

    e.lastKey = note;
    e.lastChordTime = time;
    ++e.chordsInPart;
    e.heldKey = note;
    e.wheelLevel = 1;
    const Voicing& v = e.voicing;
    // With two hands and three or more notes the lowest one is not counted, so four notes give 3.
    // An empty voicing still gives 1.
    e.heldVoices = std::max (1, v.twoHands && v.count >= 3 ? v.count - 1 : v.count);

    publish (e, note, time);
}
} // namespace

// Hashes the place in the song instead of drawing from e.rng, so choosing an ornament does not
// advance the random state. Without a form the occurrence is the number of way arrivals; with one
// it is 1000 plus the current step's occurrence, and a step's variation above 0 replaces the
// engine's.
uint32_t ornamentHashAt (const ChordEngine& e, uint32_t salt, int key) noexcept
{
    uint32_t variation = (uint32_t) e.variation;
    uint32_t occurrence = (uint32_t) e.wayArrivals;
    if (e.stepCount > 0)
    {
        occurrence = 1000;
        if (e.stepIndex >= 0 && e.stepIndex < e.stepCount)
        {
            const auto& step = e.steps[e.stepIndex];
            if (step.variation > 0)
                variation = (uint32_t) step.variation;
            occurrence += e.stepOccurrence (e.stepIndex);
        }
    }
    return ornamentHash (variation, occurrence, salt, key, e.chordsInPart, e.repeatCount);
}

void ChordEngine::noteOn (int note, int velocity, long long time, MidiSink& sink) noexcept
{
    ChordEngine& e = *this;
    const Params& p = e.params;
    const int offset = note - p.keyBase;
    if (offset < 0 || offset >= 84)
        return;
    const int octave = offset / 12;
    const int pc = offset % 12;

    releaseEnginePedal (e, time, sink);
    velocity = std::clamp (velocity, 1, 127);

    // The same key again while its arpeggio releases: the pattern goes on.
    if (p.arpOn && e.releaseAt >= 0 && note == e.heldKey)
    {
        // Cancelling the release is enough to keep the arpeggio alive. Returning here leaves the
        // form, the way and the voicing where they were.
        e.releaseAt = -1;
        e.lastVelocity = velocity;
        publish (e, note, time);
        return;
    }

    e.releaseAt = -1;
    e.lastVelocity = velocity;
    // A changed key setting replaces whatever key the key changes had led to, and is noticed here
    // at the next press.
    if (p.key != e.songKey || p.minor != e.songMinor)
    {
        e.songKey = e.curKey = pitchClass (p.key);
        e.songMinor = e.curMinor = p.minor;
    }
    // The form catches up to this sample before a chord is chosen. The fields cleared next belong
    // to one press: a leftover lastRoute would make publish announce an old key change again.
    e.followFormAt (time);
    e.lastRoute = -1;
    e.lastCell = -1;
    e.arrivalRoll = false;

    KeyChord chord;
    int part = -1;
    if (octave == kWayOctave)
    {
        const WayPress press = wayChord (e, chord);
        voiceChord (e, chord, press.part, octave, press.chorusArrival);
        // The form or the goal moved: the next way starts from the goal just played
        // (a step that leads to the same goal as the one before still gets a way).
        if (press.arrived && (press.formMoved || e.cadTargetKey() != e.wayTargetKey))
            e.buildCadence (pitchClass (chord.root - e.curKey));
        finishChord (e, note, time, sink);
        return;
    }
    if (octave <= 3)
    {
        if (! partChord (e, octave, pc, chord))
        {
            publish (e, note, time);
            return;
        }
        part = octave;
    }
    else if (octave == kKeyChangeOctave)
    {
        keyChange (e, pc, chord);
    }
    else
    {
        // C5-B5 reach the engine an octave up; nothing else arrives here.
        return;
    }

    voiceChord (e, chord, part, octave);
    // Choosing the chord may have moved curKey, so the degree is taken only now: root 14 in key 9
    // gives degree 5.
    wayFromChord (e, pitchClass (chord.root - e.curKey));
    // A key change belongs to no part. Forgetting cachePart makes the next part chord count as an
    // entry, even into the same part.
    if (part < 0)
        e.cachePart = -1;
    finishChord (e, note, time, sink);
}

// Only the key that holds the chord ends it; letting go of an older key while a newer one is held
// changes nothing.
void ChordEngine::noteOff (int note, long long time, MidiSink& sink) noexcept
{
    ChordEngine& e = *this;
    if (note == e.heldKey)
    {
        if (e.params.arpOn && e.releaseAt < 0)
        {
            // The release waits 0.15 s, or 7200 samples at 48 kHz, which gives the same key time
            // to carry the pattern on. heldKey stays set meanwhile.
            e.releaseAt = time + (int64_t) (0.15 * e.sampleRate);
        }
        else
        {
            // Queued strikes are dropped first, or they would sound after the release. A bass
            // still within its ring is spared here and left for renderDue to stop at bassOffAt.
            e.pendingCount = 0;
            const bool ringing = e.params.bassRingBeats > 0.0f && time < e.bassOffAt;
            e.sounding.forEachOn ([&] (int n) {
                if (! (ringing && (n == e.bassNote || n == e.bassNote2)))
                    e.stopNote (n, time, sink);
            });
            e.heldKey = -1;
        }
    }
    if (e.heldKey < 0)
        releaseEnginePedal (e, time, sink);
}

// The G#0 harp glide over the held chord: its notes wait in the pending queue.
void ChordEngine::harpRun (long long time, int velocity, MidiSink&) noexcept
{
    ChordEngine& e = *this;
    if (e.heldKey < 0)
        return;
    const Voicing& v = e.voicing;
    int entries[6];
    int n = 0, bassCount = 0;
    for (const int b : { v.bass, v.bass2 })
        if (b >= 0)
            entries[n++] = b, ++bassCount;
    for (int i = 0; i < std::min (v.count, 4); ++i)
        entries[n++] = v.notes[i];

    // The sample time makes glides over the same chord differ from strike to strike. The double
    // remainder keeps it in 0..1023 for negative times too: -1 gives 1023.
    const uint32_t seed = ornamentHashAt (e, 18991u, e.heldKey + (int) (((time % 1024) + 1024) % 1024) * 1000);
    const Params& p = e.params;
    const HarpPlan plan = harpPlan (entries, n, bassCount, v.root, harpBand (velocity), seed, e.lastVelocity,
                                    runStepMs (p.runSync, p.msPerBeat, p.runBeats, p.runMs), e.sampleRate);
    for (int i = 0; i < plan.count; ++i)
        e.pushPending ({ plan.notes[i].note, plan.notes[i].velocity, time + plan.notes[i].offset, 0 });
}
} // namespace tolvane
