#include "engine/arp/ArpSteps.h"
#include "engine/keys/ChordEngine.h"

#include <algorithm>
#include <cmath>

// The arpeggio as the engine plays it: its start at a chord key, one step to the
// output, and the steps the clock reaches between events. The engine's own
// operations (like the way home), kept beside the pure step functions.
namespace tolvane
{
namespace
{
// Grid indexes an int64 and a double both hold exactly.
constexpr double kMaxSteps = 1.0e15;

ArpChord chordOf (const ChordEngine& e) noexcept
{
    ArpChord c;
    c.count = std::clamp (e.voicing.count, 0, 4);
    std::copy (e.voicing.notes, e.voicing.notes + c.count, c.notes);
    c.bass = e.voicing.bass;
    c.root = e.voicing.root;
    c.quality = e.voicing.quality;
    c.key = e.curKey;
    c.minor = e.curMinor;
    return c;
}

// wayHash's salt for a step: a * k + b, wrapped to 32 bits as the hash reads it.
int stepSalt (int64_t k, uint32_t a, uint32_t b) noexcept
{
    return (int) (uint32_t) ((uint64_t) k * a + b);
}

// The key now belongs to this step until its own note-off: a note-off queued
// before (a long note of an earlier step that a swung pair made overlap this one)
// would cut the new note short.
void dropEarlierOffs (OutputBook& book, int note, int64_t from, int64_t to) noexcept
{
    int32_t kept = 0;
    for (int32_t i = 0; i < book.pendingCount; ++i)
    {
        const PendingNote& entry = book.pending[i];
        const bool earlierOff = entry.note == note && entry.velocity == 0 && entry.lead == 0 && entry.time >= from
                             && entry.time <= to;
        if (! earlierOff)
            book.pending[kept++] = entry;
    }
    book.pendingCount = kept;
}

bool usableBeat (double beat, double stepBeats) noexcept
{
    return std::isfinite (beat) && std::fabs (beat / stepBeats) < kMaxSteps;
}
} // namespace

void ChordEngine::arpStart (long long time, MidiSink& sink) noexcept
{
    const Params& p = params;
    const double stepBeats = p.arpStepBeats;
    const double keyBeat = blockBeat + (double) (time - blockStart) * beatsPerSample;
    const bool known = stepBeats > 0.0 && usableBeat (keyBeat, stepBeats);
    arpOriginBeat = p.arpSync || ! known ? 0.0 : keyBeat;
    // With the grid synced, a key on a line or up to half a step before it plays that
    // line's step now; a key later in a step plays the step it lies in.
    const ArpSwing swing = arpSwing (p);
    const bool synced = p.arpSync && known;
    const int64_t first = synced ? arpNearestStep (keyBeat, stepBeats, swing) : 0;
    arpStep = arpStartStep = first;
    arpPlayStep (first, time, sink, true);
    // The steps after it count from the line it stands for: that line itself is not
    // played again, and the next one is never left out.
    if (synced && beatsPerSample > 0.0)
    {
        const double lineAt = (arpSwung ((double) first * stepBeats, swing) - keyBeat) / beatsPerSample;
        if (std::fabs (lineAt) < 1.0e12)
            arpLastTime = time + std::llround (lineAt);
    }

    // The bed under the steps: every upper note, held until the chord ends. A note
    // the first step struck already keeps the step's strike.
    if (p.arpVoices == 3)
    {
        const int velocity = overChordVelocity (p.velInner, lastVelocity);
        for (int i = 0; i < std::clamp (voicing.count, 0, 4); ++i)
        {
            const int note = voicing.notes[i];
            if (note >= 0 && note <= 127 && ! sounding[note])
                strike (note, velocity, time, sink);
        }
    }
}

void ChordEngine::arpPlayStep (long long step, long long time, MidiSink& sink, bool) noexcept
{
    const Params& p = params;
    const ArpChord chord = chordOf (*this);
    if (chord.count == 0)
        return;

    ArpStepChoice choice;
    choice.pattern = p.arpPattern;
    choice.octaves = p.arpOctaves;
    choice.voices = p.arpVoices;
    choice.sync = p.arpSync;
    choice.stepBeats = p.arpStepBeats > 0.0f ? p.arpStepBeats : 0.25;
    choice.startStep = arpStartStep;
    choice.randomHash = kArpPatterns[std::clamp (p.arpPattern, 0, kArpPatternCount - 1)].plainMode == 4
                            ? wayHash (stepSalt (step, 7, 3))
                            : 0u;
    const ArpStepNotes notes = arpStepNotes (chord, choice, step);
    arpLastTime = time;
    if (notes.count == 0)
        return;

    const double stepSamples = arpStepSamples (choice.stepBeats, beatsPerSample, sampleRate * 0.125);
    const int64_t length = arpNoteLength (stepSamples, notes.ties, p.arpGate);
    const float accent = arpAccent (p, step);
    const float r = arpDynamicsDraw (wayHash (stepSalt (step, 13, 5)));
    for (int i = 0; i < notes.count; ++i)
    {
        const int note = notes.note[i];
        const int velocity = arpVelocity (notes.top[i] ? p.velTop : p.velInner, lastVelocity, p.dynamics, r, accent);
        if (sounding[note])
            stopNote (note, time, sink);
        const int64_t onAt = strike (note, velocity, time, sink) ? (int64_t) time : lastOff[note] + restrikeGap();
        // A re-strike waits out its gap; its note-off never goes before it.
        const int64_t offAt = std::max<int64_t> (time + length, onAt + 1);
        dropEarlierOffs (*this, note, time, offAt);
        pushPending ({ note, 0, offAt, 0 });
    }
}

void ChordEngine::playArpeggioSteps (long long t, MidiSink& sink) noexcept
{
    const int64_t until = releaseAt >= 0 && releaseAt < t ? releaseAt : (int64_t) t;
    const double stepBeats = params.arpStepBeats;
    const double stepSamples = stepBeats > 0.0 ? stepBeats / beatsPerSample : 0.0;
    const double b = blockBeat - arpOriginBeat;
    // A step shorter than a sample (an absurd tempo) or a grid no index holds plays
    // nothing; the release and the ringing bass still end on time.
    if (! (stepSamples >= 1.0) || ! usableBeat (b, stepBeats))
    {
        flushPending (until, sink);
        return;
    }

    const ArpSwing swing = arpSwing (params);
    const int64_t o = arpGridStep (b, stepBeats, swing);
    // The host jumped: back past the index, or far ahead of it.
    if (arpStep > o + 1 || arpStep < o - 64)
        arpStep = o;

    const double half = stepSamples * 0.5;
    // At most one step per sample, besides the 65 the index may lag behind.
    int64_t budget = std::max<int64_t> (0, until - blockStart) + 66;
    for (int64_t k = arpStep + 1; budget-- > 0; ++k)
    {
        const double w = arpSwung ((double) k * stepBeats, swing);
        // Samples after the block start; at a crawling tempo too many for an int64.
        const double at = (w + arpOriginBeat - blockBeat) / beatsPerSample;
        if (! (at < (double) (until - blockStart)))
            break;
        const int64_t v = at > -1.0 ? blockStart + std::llround (at) : blockStart - 1;
        if (v >= until)
            break;
        arpStep = k;
        // A step before the block, or (within a sample's rounding) less than half a
        // step after the last one: the key's own step stands for it.
        if (v < blockStart || (double) (v - arpLastTime) < half - 1.0)
            continue;
        flushPending (v + 1, sink);
        arpPlayStep (k, v, sink, false);
    }
    flushPending (until, sink);
}
} // namespace tolvane
