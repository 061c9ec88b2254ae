/*
 * Turns the records of the take queue into a take. drainRec passes each one to applyRecEvent,
 * which appends chords, anchors and harp marks in arrival order and inserts MIDI events by time. A
 * chord only sets a dirty flag there, so a drain that brings several publishes the log once,
 * through publishChordLog.
 */
#include "songs/TakeRecording.h"

#include <algorithm>

namespace tolvane
{
namespace
{
// Channel 0 means channel 1; anything above 16 goes to 16.
int channelIndex (uint8_t channel) noexcept
{
    if (channel <= 1)
        return 0;
    return channel > 16 ? 15 : channel - 1;
}

// JUCE places an event after the last one whose time is not later than its own,
// so the take stays in time order and equal times keep their arrival order.
void insertInOrder (juce::MidiMessageSequence& seq, const juce::MidiMessage& m)
{
    seq.addEvent (m);
}
} // namespace

void applyRecEvent (TakeRecord& take, const RecEvent& r)
{
    switch (r.ctrl)
    {
        case RecKind::chord:
        {
            LoggedChord c;
            c.root = r.note;
            c.quality = r.velocity;
            // For a chord the channel field is packed: bits 0 to 3 hold the key, bit 4 minor, the
            // bits above it the part plus one. 83 gives key 3, minor, part 1; with the upper bits
            // zero the part is -1.
            c.key = r.channel & 15;
            c.minor = (r.channel & 16) != 0;
            c.part = (r.channel >> 5) - 1;
            c.time = r.type != 0 ? r.time : -1.0;
            // Through the cast -1 becomes 255, so one test turns it and the other bytes above 127
            // into -1; 60 stays 60.
            const int note = (uint8_t) r.chordNote;
            c.note = note >= 128 ? -1 : note;
            take.loggedChords.push_back (c);
            take.loggedChordsDirty = true;
            return;
        }
        case RecKind::chordAnchor:
            take.takeAnchors.push_back (r.time);
            return;
        case RecKind::harpMark:
            take.takeHarp.push_back (r.time);
            return;
        case RecKind::restart:
            // The published log stays until the next chord is published.
            emptyTake (take);
            return;
        default:
            break;
    }

    const int ch = channelIndex (r.channel);
    // The switch has already taken out the special kinds, so a negative ctrl here means a note and
    // any other value is the controller number.
    if (r.ctrl < 0)
    {
        const bool on = r.type == 1;
        const auto status = (uint8_t) ((on ? 0x90 : 0x80) + ch);
        const auto data2 = (uint8_t) (on ? std::min<int> (r.velocity, 127) : 0);
        insertInOrder (take.takeSequence, juce::MidiMessage (status, r.note & 0x7F, data2, r.time));
    }
    else
    {
        insertInOrder (take.takeSequence,
                       juce::MidiMessage ((uint8_t) (0xB0 + ch), (uint8_t) r.ctrl, (uint8_t) (r.velocity & 0x7F), r.time));
    }
}

void drainRec (TakeRecord& take, RecRing& fifo)
{
    fifo.drain ([&take] (const RecEvent& r) { applyRecEvent (take, r); },
                [&take]
                {
                    if (take.loggedChordsDirty)
                    {
                        take.loggedChordsDirty = false;
                        publishChordLog (take);
                    }
                });
}

void publishChordLog (TakeRecord& take)
{
    auto& copy = take.shownChords.writeCopy();
    // Past kMax the earliest chords stay and later ones are left out; the limit is applied before
    // the cast to int.
    const int count = (int) std::min<size_t> (take.loggedChords.size(), (size_t) ShownChords::kMax);
    copy.count = count;
    std::copy_n (take.loggedChords.begin(), count, copy.chords);
    take.shownChords.publish();
}

void emptyTake (TakeRecord& take)
{
    take.takeSequence.clear();
    take.takeSequence = juce::MidiMessageSequence(); // frees its storage
    take.takeHarp = {};
    take.takeAnchors = {};
    take.loggedChords = {};
}

int countTakeNoteOns (const TakeRecord& take)
{
    int count = 0;
    for (const auto* e : take.takeSequence)
        if (e->message.isNoteOn (false))
            ++count;
    return count;
}
} // namespace tolvane
