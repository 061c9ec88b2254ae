/*
 * Moves the held chord up or down as the wheel turns. wheelStepFor turns the wheel value into a
 * step, and wheelRevoice rebuilds the notes from climbBase for that step, then changes only the
 * notes that differ. It updates the engine's voicing, and the pedal it may press is lifted later
 * by the chord keys.
 */
#include "engine/keys/WheelVoicing.h"

#include "engine/arp/ArpSteps.h"
#include "engine/keys/ChordEngine.h"

#include <algorithm>
#include <cstdlib>

namespace tolvane
{
namespace
{
bool contains (const int* notes, int count, int note) noexcept
{
    return std::find (notes, notes + count, note) != notes + count;
}
} // namespace

int wheelStepFor (int value, int stops, int current) noexcept
{
    const int v = std::clamp (value, 0, 127);
    const int step = v * stops / 128;
    if (step == current)
        return current;
    // Within 2 of a border the old step holds, so a trembling wheel does not flicker. With 5 stops
    // the border between steps 1 and 2 is 51: going up, 53 still holds step 1 and 54 moves on. The
    // ends 0 and 127 are exempt and always get through.
    const int border = (step > current ? step * 128 : (step + 1) * 128) / stops;
    if (std::abs (v - border) <= 2 && v > 0 && v < 127)
        return current;
    return step;
}

void wheelRevoice (ChordEngine& e, int value, int64_t t, MidiSink& sink) noexcept
{
    const auto& p = e.params;
    const int stops = p.arpOn ? 9 : 5;
    const int step = wheelStepFor (value, stops, e.wheelStep);
    if (step == e.wheelStep)
        return;
    // Stored even when no chord is held, because the next chord is voiced with it.
    e.wheelStep = step;
    if (! ((p.autoFingers || p.arpOn) && e.heldKey >= 0))
        return;

    // Climb: the lowest movable note goes up an octave, once per step.
    auto& v = e.voicing;
    const int count = std::clamp (v.count, 0, 4);
    int fresh[4] {};
    std::copy (e.climbBase, e.climbBase + count, fresh);
    const int s0 = count >= 3 && v.twoHands ? 1 : 0;
    for (int i = 0; i < step; ++i)
    {
        if (s0 >= count - 1 || fresh[s0] > 88)
            break;
        // With two hands the lowest note stays put. From 48 60 64 67, step 1 gives 48 64 67 72 and
        // step 2 gives 48 67 72 76.
        const int moved = fresh[s0];
        std::copy (fresh + s0 + 1, fresh + count, fresh + s0);
        fresh[count - 1] = moved + 12;
    }

    const auto isBass = [&] (int note) { return note == v.bass || note == v.bass2; };
    int old[4] {};
    std::copy (v.notes, v.notes + count, old);

    const auto strike = [&] (int note, int velocity) {
        if (note >= 0 && note <= 127 && ! e.sounding[note])
            e.strike (note, velocity, t, sink);
    };

    if (p.arpOn)
    {
        std::copy (fresh, fresh + count, v.notes);
        // Unless arpVoices is 3, changing the voicing is all that is needed here; no note is
        // struck or stopped.
        if (p.arpVoices != 3)
            return;
        for (int i = 0; i < count; ++i)
            if (! contains (fresh, count, old[i]) && ! isBass (old[i]) && old[i] >= 0 && old[i] <= 127 && e.sounding[old[i]])
                e.stopNote (old[i], t, sink);
        const int velocity = overChordVelocity (p.velInner, e.lastVelocity);
        for (int i = 0; i < count; ++i)
            strike (fresh[i], velocity);
        return;
    }

    int arrivals = 0, departures = 0, arriving = -1;
    for (int i = 0; i < count; ++i)
    {
        if (! contains (old, count, fresh[i]))
        {
            ++arrivals;
            arriving = fresh[i]; // the last one is at the highest place
        }
        if (! contains (fresh, count, old[i]))
            ++departures;
    }

    if (arrivals > 0)
    {
        int lo = 128, hi = -1;
        for (int i = s0; i < count; ++i)
        {
            lo = std::min (lo, old[i]);
            hi = std::max (hi, old[i]);
        }
        const int span = count > 0 ? fresh[count - 1] - fresh[s0] : 0;
        // One note arriving on top while one leaves counts as an added finger, up to five held
        // voices and a span under 15 semitones.
        if (arrivals == 1 && departures == 1 && arriving > hi && e.heldVoices < 5 && span < 15)
        {
            ++e.wheelLevel;
            ++e.heldVoices;
        }
        else if (arrivals == 1 && departures == 1 && arriving < lo && e.wheelLevel >= 2 && span <= 14)
        {
            --e.wheelLevel;
            --e.heldVoices;
        }
        else
        {
            // A bigger change than one finger can make: the pedal carries it.
            if (! e.enginePedal && ! e.pedalDown)
            {
                sink.pedal (true, e.offsetOf (t));
                e.enginePedal = true;
            }
            e.wheelLevel = 1;
            e.heldVoices = count - s0;
        }
    }

    // Notes common to both shapes keep sounding, and basses are never stopped here.
    for (int i = 0; i < count; ++i)
        if (! contains (fresh, count, old[i]) && ! isBass (old[i]) && old[i] >= 0 && old[i] <= 127 && e.sounding[old[i]])
            e.stopNote (old[i], t, sink);
    for (int i = 0; i < count; ++i)
    {
        const int pct = i == count - 1 ? p.velTop : p.velInner;
        // Scales to 80 percent of the usual level: pct 100 at velocity 100 gives 8000, which
        // rounds to 80. Results stay within 1..127.
        const int w = (pct * 80 / 100) * e.lastVelocity;
        strike (fresh[i], w < 50 ? 1 : std::min ((w + 50) / 100, 127));
    }
    std::copy (fresh, fresh + count, v.notes);
}
} // namespace tolvane
