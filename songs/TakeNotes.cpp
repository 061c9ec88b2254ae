#include "songs/TakeNotes.h"

#include <algorithm>
#include <unordered_map>

namespace tolvane
{
namespace
{
constexpr double kRepeatBeats = 1.0 / 64.0;
constexpr double kHangingBeats = 1.0; // after the last event

struct Event
{
    double time;
    juce::MidiMessage message;
};

// Note numbers are taken from the raw byte, which a damaged take may hold above 127.
constexpr int kKeys = 256;

bool isOn (const juce::MidiMessage& m) { return m.isNoteOn (false); }
bool isOff (const juce::MidiMessage& m) { return m.isNoteOff (true); }

// The repeat key of a note-on, note-off or controller; -1 for any other event.
int64_t repeatKey (const juce::MidiMessage& m)
{
    const auto* d = m.getRawData();
    if (m.getRawDataSize() < 3)
        return -1;
    const int64_t channel = d[0] & 15;
    if (isOn (m))
        return (1 << 20) | (channel << 16) | d[1];
    if (isOff (m))
        return (2 << 20) | (channel << 16) | d[1];
    if ((d[0] & 0xF0) == 0xB0)
        return (3 << 20) | (channel << 16) | (d[1] << 8) | d[2];
    return -1;
}

std::vector<Event> sortedCopy (const juce::MidiMessageSequence& take)
{
    std::vector<Event> events;
    events.reserve ((size_t) take.getNumEvents());
    for (const auto* e : take)
        events.push_back ({ e->message.getTimeStamp(), e->message });
    std::stable_sort (events.begin(), events.end(), [] (const Event& a, const Event& b) { return a.time < b.time; });
    return events;
}

std::vector<Event> withoutRepeats (std::vector<Event> events)
{
    std::unordered_map<int64_t, double> kept;
    kept.reserve (events.size());
    std::vector<Event> out;
    out.reserve (events.size());
    for (auto& e : events)
    {
        const auto key = repeatKey (e.message);
        if (key >= 0)
        {
            const auto it = kept.find (key);
            if (it != kept.end() && e.time - it->second < kRepeatBeats)
                continue;
            kept[key] = e.time;
        }
        out.push_back (std::move (e));
    }
    return out;
}

// Note-offs at one beat after the last event for every key still down, by channel then key.
void closeHangingNotes (std::vector<Event>& events)
{
    const double t = (events.empty() ? 0.0 : events.back().time) + kHangingBeats;
    static_assert (kKeys >= 128);
    std::vector<bool> down (16 * kKeys, false);
    for (const auto& e : events)
    {
        const auto* d = e.message.getRawData();
        if (isOn (e.message))
            down[(size_t) ((d[0] & 15) * kKeys + d[1])] = true;
        else if (isOff (e.message))
            down[(size_t) ((d[0] & 15) * kKeys + d[1])] = false;
    }
    for (int channel = 0; channel < 16; ++channel)
        for (int key = 0; key < kKeys; ++key)
            if (down[(size_t) (channel * kKeys + key)])
                events.push_back ({ t, juce::MidiMessage ((uint8_t) (0x80 + channel), (uint8_t) key, (uint8_t) 0, t) });
}
} // namespace

std::vector<TakeNote> takeNotes (const juce::MidiMessageSequence& take, juce::MidiMessageSequence& cleaned)
{
    auto events = withoutRepeats (sortedCopy (take));
    closeHangingNotes (events);

    // The sequence's own pairing (the first later note-off of the key, or a note-off
    // put in front of the key's next note-on), done in one walk: the events arrive in
    // time order, so each one is appended.
    cleaned.clear();
    std::vector<juce::MidiMessageSequence::MidiEventHolder*> open (16 * kKeys, nullptr);
    std::vector<TakeNote> notes;
    std::vector<juce::MidiMessageSequence::MidiEventHolder*> noteOns;
    for (auto& e : events)
    {
        e.message.setTimeStamp (e.time);
        const auto* d = e.message.getRawData();
        const bool on = isOn (e.message), off = ! on && isOff (e.message);
        auto* waiting = (on || off) ? &open[(size_t) ((d[0] & 15) * kKeys + d[1])] : nullptr;
        if (on && *waiting != nullptr)
        {
            const auto* w = (*waiting)->message.getRawData();
            (*waiting)->noteOffObject = cleaned.addEvent (juce::MidiMessage ((uint8_t) (0x80 | (w[0] & 15)), w[1], (uint8_t) 0, e.time));
            *waiting = nullptr;
        }
        auto* holder = cleaned.addEvent (e.message);
        if (on)
        {
            *waiting = holder;
            noteOns.push_back (holder);
        }
        else if (off && *waiting != nullptr)
        {
            (*waiting)->noteOffObject = holder;
            *waiting = nullptr;
        }
    }

    const double lastTime = (events.empty() ? 0.0 : events.back().time);
    notes.reserve (noteOns.size());
    for (const auto* h : noteOns)
    {
        TakeNote n;
        n.start = h->message.getTimeStamp();
        n.end = h->noteOffObject != nullptr ? h->noteOffObject->message.getTimeStamp() : lastTime;
        n.pitch = h->message.getNoteNumber();
        n.velocity = h->message.getVelocity();
        n.channel = h->message.getChannel();
        notes.push_back (n);
    }
    return notes;
}
} // namespace tolvane
