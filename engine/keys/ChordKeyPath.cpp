#include "engine/keys/ChordKeyPath.h"

#include "engine/keys/ChordEngine.h"
#include "engine/harmony/EntryChord.h"
#include "engine/touch/HumanTouch.h"
#include "engine/harmony/KeyRoutes.h"
#include "engine/harmony/KeySlots.h"
#include "engine/base/PublishedState.h"
#include "engine/touch/Runs.h"
#include "engine/touch/TouchOutput.h"
#include "engine/voicing/VoicingFixups.h"
#include "engine/voicing/VoicingTables.h"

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

int pitchClass (int x) noexcept { return ((x % 12) + 12) % 12; }

int offsetIn (const ChordEngine& e, int64_t time) noexcept
{
    return (int) std::max<int64_t> (0, time - e.blockStart);
}

double beatAt (const ChordEngine& e, int64_t time) noexcept
{
    return e.blockBeat + (double) (time - e.blockStart) * e.beatsPerSample;
}

bool harpPedalDown (const ChordEngine& e) noexcept
{
    return e.keys.links.harpPedal != nullptr && *e.keys.links.harpPedal;
}

void releaseEnginePedal (ChordEngine& e, int64_t time, MidiSink& sink) noexcept
{
    if (! e.enginePedal)
        return;
    e.enginePedal = false;
    if (! harpPedalDown (e))
        sink.pedal (false, offsetIn (e, time));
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

// Call points of the way home: every chord outside the way octave plans the way
// anew from its own degree.
void wayFromChord (ChordEngine&, int /*degree*/) noexcept {}

// Call point of the arpeggiator: the grid starts at the key and its first step
// sounds at once.
void startArpeggio (ChordEngine& e, int64_t time, MidiSink&) noexcept
{
    const double keyBeat = beatAt (e, time);
    const double stepBeats = std::max (1.0e-3, (double) e.params.arpStepBeats);
    e.arpOriginBeat = e.params.arpSync ? 0.0 : keyBeat;
    const int64_t first = e.params.arpSync ? (int64_t) std::floor ((keyBeat - e.arpOriginBeat) / stepBeats + 1e-9) : 0;
    e.arpStep = e.arpStartStep = first;
    e.arpLastTime = time;
}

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
        w.lastRoot.exchange (e.voicing.root);
        w.lastQuality.exchange (e.voicing.quality);
        e.keys.labels.publish (e.voicing.label, w.lastLabel, w.lastMadeLabel);
        if (note >= 36 && note <= 83)
            w.lastPart.exchange ((note - 36) / 12);
        if (e.lastRoute >= 0)
        {
            w.keyChangeRoute.exchange (e.lastRoute);
            w.keyChangeCount.fetch_add (1);
        }
        w.chordCount.fetch_add (1);
        part = w.lastPart.load();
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
    if (links.recFifo != nullptr && links.recArmed != nullptr && links.recArmed->load())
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
        if (entry >= count)
            return false;
        const EntryChord c = entryChord (rec.chords[entry], rec.minor, e.params.style);
        out = { e.curKey + c.root, c.quality, c.label, c.bass >= 0 ? e.curKey + c.bass : -1 };
        e.lastCell = octave * 12 + entry;
        e.playedPart (octave, entry);
        return true;
    }
    e.playedPart (octave, -1);
    const ChordItem& item = homeChord (pc, e.curMinor, e.params.style);
    out = { e.curKey + item.root, item.quality, item.label != nullptr ? item.label : "", -1 };
    return true;
}

void keyChange (ChordEngine& e, int pc, KeyChord& out) noexcept
{
    const KeyInForce next = followRoute (pc, { e.curKey, e.curMinor }, { e.params.key, e.params.minor });
    e.curKey = next.key;
    e.curMinor = next.minor;
    e.lastRoute = pc;
    out = { e.curKey, e.curMinor ? 1 : 0, e.curMinor ? "i" : "I", -1 };
}

// The voicing with its fix-ups and the goal cache; returns the wheel climb used.
void voiceChord (ChordEngine& e, const KeyChord& c, int part, int octave) noexcept
{
    const Params& p = e.params;
    const int prevTop = e.voicing.count > 0 ? e.voicing.notes[e.voicing.count - 1] : -1;
    const bool prevFromWay = e.voicing.partOctave == kWayOctave;

    e.voicer.setRegister (std::clamp (p.registerIndex, 0, 2));
    Params copy = p;
    int quality = c.quality;
    if (inSoloStep (e))
    {
        if (copy.style >= 6 && copy.style <= 8)
            copy.style = 9;
        quality = soloColourQuality (quality, p.soloColour);
    }

    Voicing v = e.voicer.make (c.root, quality, copy);
    if (c.slashBass >= 0 && v.bass >= 0)
        applySlashBass (v, c.slashBass, e.voicer.bassLow);
    const int climb = applyWheelClimb (v, e.wheelStep, p.arpOn, e.climbBase);

    const bool entersPart = part >= 0 && part != e.cachePart;
    if (entersPart && part != 2 && prevFromWay && prevTop >= 0 && v.count >= 3 && e.goalCache[part].root < 0)
        partEntryDrop (v, prevTop, e.climbBase, e.voicer);
    v.label = c.label;

    if (entersPart)
    {
        auto& slot = e.goalCache[part];
        if (slot.root == v.root && slot.quality == v.quality && slot.climb == climb)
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
    releaseChordBefore (e, list, p.holdCommon, bassRings, e.bassNote, e.bassNote2, release);

    TimingChoice timing;
    timing.profile = p.timingProfile;
    timing.rollMs = p.rollMs;
    timing.velTimingMs = p.velTimingMs;
    timing.run = e.runHeld;
    timing.runDown = e.runDown;
    timing.runStepMs = runStepMs (p.runSync, p.msPerBeat, p.runBeats, p.runMs);
    timing.arrivalRoll = false; // only the arrival of a way that ends the song rolls
    const float anchorMs = spreadTimes (list, timing, e.rng);

    applyFirstNoteRule (list, { release.before, e.lastOff, time, e.restrikeGap(), p.holdCommon });
    sink.chordAnchor (offsetIn (e, time) + (int) msToSamples (anchorMs, e.sampleRate));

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
        in.soundingNow = e.sounding;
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
        e.bassNote = v.bass;
        e.bassNote2 = v.bass2;
        const BassRingEnd end = bassRingEnd (p.bassRingBeats, time, tempoKnown, keyBeat, e.beatsPerSample,
                                             p.msPerBeat, e.sampleRate);
        e.bassBar = end.bar;
        e.bassOffAt = end.offAt;
    }
}
} // namespace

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
            for (int i = 0; i < e.stepIndex; ++i)
                occurrence += e.steps[i].kind == step.kind ? 1u : 0u;
            occurrence += (uint32_t) step.kind * 64u;
        }
    }
    return ornamentHash (variation, occurrence, salt, key, e.chordsInPart, e.repeatCount);
}

void chordKeyOn (ChordEngine& e, int note, int velocity, int64_t time, MidiSink& sink) noexcept
{
    const Params& p = e.params;
    const int offset = note - p.keyBase;
    if (offset < 0 || offset >= 84)
        return;
    const int octave = offset / 12;
    const int pc = offset % 12;

    // The way home comes with its own work: its keys play nothing yet.
    if (octave == kWayOctave)
        return;

    releaseEnginePedal (e, time, sink);
    velocity = std::clamp (velocity, 1, 127);

    // The same key again while its arpeggio releases: the pattern goes on.
    if (p.arpOn && e.releaseAt >= 0 && note == e.heldKey)
    {
        e.releaseAt = -1;
        e.lastVelocity = velocity;
        publish (e, note, time);
        return;
    }

    e.releaseAt = -1;
    e.lastVelocity = velocity;
    if (p.key != e.songKey || p.minor != e.songMinor)
    {
        e.songKey = e.curKey = pitchClass (p.key);
        e.songMinor = e.curMinor = p.minor;
    }
    e.lastRoute = -1;
    e.lastCell = -1;

    KeyChord chord;
    int part = -1;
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
    wayFromChord (e, pitchClass (chord.root - e.curKey));
    if (part < 0)
        e.cachePart = -1;

    playVoicing (e, note, time, sink);

    e.lastKey = note;
    e.lastChordTime = time;
    ++e.chordsInPart;
    e.heldKey = note;
    e.wheelLevel = 1;
    const Voicing& v = e.voicing;
    e.heldVoices = std::max (1, v.twoHands && v.count >= 3 ? v.count - 1 : v.count);

    publish (e, note, time);
}

void chordKeyOff (ChordEngine& e, int note, int64_t time, MidiSink& sink) noexcept
{
    if (note == e.heldKey)
    {
        if (e.params.arpOn && e.releaseAt < 0)
        {
            e.releaseAt = time + (int64_t) (0.15 * e.sampleRate);
        }
        else
        {
            e.pendingCount = 0;
            const bool ringing = e.params.bassRingBeats > 0.0f && time < e.bassOffAt;
            const int offset = offsetIn (e, time);
            forEachFlagged (e.sounding, [&] (int n) {
                if (ringing && (n == e.bassNote || n == e.bassNote2))
                    return;
                sink.noteOff (n, offset);
                e.sounding[n] = false;
                e.lastOff[n] = time;
            });
            e.heldKey = -1;
        }
    }
    if (e.heldKey < 0)
        releaseEnginePedal (e, time, sink);
}

void harpGlide (ChordEngine& e, int velocity, int64_t time) noexcept
{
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

    const uint32_t seed = ornamentHashAt (e, 18991u, e.heldKey + (int) (((time % 1024) + 1024) % 1024) * 1000);
    const Params& p = e.params;
    const HarpPlan plan = harpPlan (entries, n, bassCount, v.root, harpBand (velocity), seed, e.lastVelocity,
                                    runStepMs (p.runSync, p.msPerBeat, p.runBeats, p.runMs), e.sampleRate);
    for (int i = 0; i < plan.count; ++i)
        e.pushPending ({ plan.notes[i].note, plan.notes[i].velocity, time + plan.notes[i].offset, 0 });
}
} // namespace tolvane
