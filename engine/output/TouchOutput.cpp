/*
 * Moves the output from one chord to the next, with OutputBook holding the state its steps share.
 * releaseChordBefore marks the old notes silent and lists them, sendReleases turns that list into
 * note-offs and books their times, and strikeChord strikes or queues the new voices. That order
 * matters: strikeChord reads the sounding marks to find held tones and the last-off times to space
 * repeated strikes. What it queues goes out later through flushPending.
 */
#include "engine/output/TouchOutput.h"

#include <algorithm>

namespace tolvane
{
void releaseChordBefore (OutputBook& book, const VoiceList& chord, bool holdCommon, bool bassRings,
                         int bassNote, int bassNote2, ChordRelease& out) noexcept
{
    // A queued strike of the old chord must not sound into the new one. A note-off dropped here
    // leaves its note marked sounding, so the walk below still releases it unless it is kept.
    book.pendingCount = 0;
    uint64_t inChord[2] {};
    for (int i = 0; i < chord.count; ++i)
        inChord[(chord.voice[i].note >> 6) & 1] |= uint64_t { 1 } << (chord.voice[i].note & 63);

    out.releasedCount = 0;
    std::memcpy (out.before, book.sounding.flags, sizeof out.before);
    book.sounding.forEachOn ([&] (int n) {
        if (holdCommon && ((inChord[n >> 6] >> (n & 63)) & 1) != 0)
            return;
        if (bassRings && (n == bassNote || n == bassNote2))
            return;
        book.sounding[n] = false;
        out.released[out.releasedCount++] = n;
    });
}

void sendReleases (OutputBook& book, MidiSink& sink, const ChordRelease& release, int64_t now,
                   int64_t releaseLead) noexcept
{
    const int offset = book.offsetOf (now);
    for (int i = 0; i < release.releasedCount; ++i)
    {
        const int n = release.released[i];
        // Example: struck at 1000, now 1200, releaseLead 480: the lead is 199, so the note ends at
        // 1001. A note struck at `now` gets -1, raised to 0.
        const int64_t lead = std::max<int64_t> (0, std::min (now - book.lastOn[n] - 1, releaseLead));
        if (lead > 0)
            sink.noteOffLead (n, offset, (int) lead);
        else
            sink.noteOff (n, offset);
        // strike counts its gap from here: at 48 kHz a key released at `now` sounds again 480
        // samples later, one released 480 early at once.
        book.lastOff[n] = now - lead;
    }
}

namespace
{
void stopIfSounding (OutputBook& book, MidiSink& sink, int note, int64_t now) noexcept
{
    if (! book.sounding[note])
        return;
    book.stopNote (note, now, sink);
}
} // namespace

void strikeChord (OutputBook& book, MidiSink& sink, const VoiceList& chord, const StrikePlan& plan,
                  int64_t now) noexcept
{
    const int offset = book.offsetOf (now);
    const GraceNote& grace = plan.grace;
    const int64_t gap = grace.chosen ? msToSamples (grace.gapMs, book.sampleRate) : 0;
    const int64_t overlap = grace.chosen ? msToSamples (grace.overlapMs, book.sampleRate) : 0;

    // Held over from the chord before: decided before anything of this chord sounds.
    bool heldOver[VoiceList::kMax] {};
    for (int i = 0; i < chord.count; ++i)
    {
        const int n = chord.voice[i].note & 127;
        heldOver[i] = book.sounding[n] || (plan.bassRings && (n == plan.bassNote || n == plan.bassNote2));
    }

    for (int i = 0; i < chord.count; ++i)
    {
        if (plan.bassOnly && ! chord.bass[i])
            continue;
        if (heldOver[i])
            continue;
        const int note = chord.voice[i].note & 127;
        const int velocity = chord.voice[i].velocity;
        const int64_t t = msToSamples (chord.timeMs[i], book.sampleRate);
        const int64_t at = now + t;

        if (! grace.chosen || grace.mainIndex != i)
        {
            if (t > 0)
                book.pushPending ({ note, velocity, at, 0 });
            else
                book.strike (note, velocity, now, sink);
            continue;
        }

        const int g = grace.note & 127;
        if (! plan.graceBeforeBeat)
        {
            if (t > 0)
            {
                // With at 5000, gap 1440 and overlap 480, the grace starts at 5000, the main note
                // at 6440, and the grace ends at 6920. Velocity 0 makes an entry a note-off.
                book.pushPending ({ g, grace.velocity, at, 0 });
                book.pushPending ({ note, velocity, at + gap, 0 });
                book.pushPending ({ g, 0, at + gap + overlap, 0 });
                continue;
            }
            stopIfSounding (book, sink, g, now);
            book.strike (g, grace.velocity, now, sink);
            book.pushPending ({ note, velocity, now + gap, 0 });
            book.pushPending ({ g, 0, now + gap + overlap, 0 });
            continue;
        }

        if (t > 0)
        {
            // The queue keeps equal times in order of arrival, so the grace is sent before its
            // main note; its lead then places it up to gap samples earlier.
            book.pushPending ({ g, grace.velocity, at, (int32_t) gap });
            book.pushPending ({ note, velocity, at, 0 });
            book.pushPending ({ g, 0, at + overlap, 0 });
            continue;
        }
        // The grace starts before its key's last release only by cutting that note:
        // then the main note comes alone.
        const int64_t lead = book.graceLead (g, now, gap);
        if (lead > 0)
        {
            sink.noteOnLead (g, grace.velocity, offset, (int) lead);
            book.sounding[g] = true;
            book.lastOn[g] = now - lead;
        }
        stopIfSounding (book, sink, note, now);
        book.strike (note, velocity, now, sink);
        // With no grace sent there is nothing to end, and the key may be sounding as a held tone
        // that this note-off would cut.
        if (lead > 0)
            book.pushPending ({ g, 0, now + overlap, 0 });
    }
}
} // namespace tolvane
