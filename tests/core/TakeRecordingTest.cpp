/*
 * Follows a take from single records to published chords. applyRecEvent puts one record into a
 * TakeRecord: a negative ctrl makes it a chord, an anchor, a mark, a restart or a note, and 0 and
 * above a controller. drainRec applies what waits in a RecRing and publishes the chords through
 * shownChords, a buffer whose reader and writer work on separate copies. The ShownChords tests
 * cover that buffer and the limits put on values read from it. The last test repeats the record
 * rules for random fields.
 */
#include "songs/TakeRecording.h"

#include <gtest/gtest.h>

#include <random>

using namespace tolvane;

namespace
{
// The arguments start with ctrl, which picks the kind of record, and the braces put them back in
// the order of RecEvent's fields; a field moved there must move here too.
RecEvent rec (int8_t ctrl, uint8_t type = 0, uint8_t note = 0, uint8_t velocity = 0, uint8_t channel = 0,
              double time = 0.0, int8_t chordNote = -1)
{
    return { type, note, velocity, channel, time, ctrl, chordNote };
}

std::vector<uint8_t> bytes (const juce::MidiMessage& m)
{
    return { m.getRawData(), m.getRawData() + m.getRawDataSize() };
}

// The serial number travels as the record's time, so a test can tell the chords apart. This needs
// type 1: with type 0 the time would read -1.
RecEvent chordRecord (int root, int serial)
{
    return rec (RecKind::chord, 1, (uint8_t) root, 11, packChordKey (0, false, 0), serial, 60);
}
} // namespace

TEST (TakeRecording, AChordRecordUnpacksEveryField)
{
    TakeRecord take;
    // channel 153 = 1001 1001: key 9, minor, part (4 - 1) = 3.
    applyRecEvent (take, rec (RecKind::chord, 1, 9, 1, 153, 2.5, 67));
    // Not playing, top bits 0, no chord key; a chordNote of -100 reads as 156: none.
    applyRecEvent (take, rec (RecKind::chord, 0, 2, 7, 0, 3.0, -1));
    applyRecEvent (take, rec (RecKind::chord, 0, 2, 7, 0, 3.0, -100));
    ASSERT_EQ (take.loggedChords.size(), 3u);
    const auto& a = take.loggedChords[0];
    EXPECT_EQ (a.root, 9);
    EXPECT_EQ (a.quality, 1);
    EXPECT_EQ (a.key, 9);
    EXPECT_TRUE (a.minor);
    EXPECT_EQ (a.part, 3);
    EXPECT_EQ (a.time, 2.5);
    EXPECT_EQ (a.note, 67);
    const auto& b = take.loggedChords[1];
    // Type 0 means not playing, so -1 takes the place of the 3.0 in the record. The part is the
    // top three bits less 1, so 0 there gives -1, no part.
    EXPECT_EQ (b.time, -1.0);
    EXPECT_EQ (b.part, -1);
    EXPECT_EQ (b.note, -1);
    EXPECT_EQ (take.loggedChords[2].note, -1);
    EXPECT_TRUE (take.loggedChordsDirty);
    EXPECT_TRUE (take.takeSequence.getNumEvents() == 0);
}

TEST (TakeRecording, MarksAndAnchorsKeepTheirTimes)
{
    TakeRecord take;
    applyRecEvent (take, rec (RecKind::chordAnchor, 0, 0, 0, 0, 4.0));
    applyRecEvent (take, rec (RecKind::harpMark, 0, 0, 0, 0, 5.5));
    applyRecEvent (take, rec (RecKind::chordAnchor, 0, 0, 0, 0, 1.0));
    // Anchors stay in the order they came, 4.0 before 1.0; unlike the MIDI events they are not
    // sorted by time.
    EXPECT_EQ (take.takeAnchors, (std::vector<double> { 4.0, 1.0 }));
    EXPECT_EQ (take.takeHarp, (std::vector<double> { 5.5 }));
    EXPECT_FALSE (take.loggedChordsDirty);
}

TEST (TakeRecording, NotesAndControllersFollowTheChannelAndValueRules)
{
    struct Row
    {
        RecEvent record;
        std::vector<uint8_t> message;
    };
    // Values come into range in different ways. A note-on's velocity is capped, so 200 becomes
    // 127, while key numbers and controller values lose their top bit, so 200 becomes 72. Channels
    // count from 1: 0 and 1 both give the first, and anything above 16 gives the last. A release
    // carries velocity 0, whatever the record holds.
    const Row rows[] = {
        { rec (RecKind::note, 1, 60, 200, 0), { 0x90, 60, 127 } },
        { rec (RecKind::note, 1, 60, 100, 1), { 0x90, 60, 100 } },
        { rec (RecKind::note, 1, 60, 100, 20), { 0x9F, 60, 100 } },
        { rec (RecKind::note, 1, 200, 100, 16), { 0x9F, 200 & 0x7F, 100 } },
        { rec (RecKind::note, 0, 60, 90, 20), { 0x8F, 60, 0 } },
        { rec (RecKind::note, 0, 61, 90, 0), { 0x80, 61, 0 } },
        { rec (-100, 1, 62, 90, 3), { 0x92, 62, 90 } }, // any other negative code is a note
        { rec (64, 0, 0, 200, 0), { 0xB0, 64, 200 & 0x7F } },
        { rec (64, 0, 0, 5, 1), { 0xB0, 64, 5 } },
        { rec (1, 0, 0, 5, 17), { 0xBF, 1, 5 } },
        { rec (127, 0, 0, 5, 255), { 0xBF, 127, 5 } },
    };
    for (const auto& row : rows)
    {
        TakeRecord take;
        applyRecEvent (take, row.record);
        ASSERT_EQ (take.takeSequence.getNumEvents(), 1);
        EXPECT_EQ (bytes (take.takeSequence.getEventPointer (0)->message), row.message)
            << "ctrl " << (int) row.record.ctrl << " channel " << (int) row.record.channel;
    }
}

TEST (TakeRecording, TheSequenceStaysInTimeOrderAndEqualTimesKeepArrival)
{
    TakeRecord take;
    applyRecEvent (take, rec (RecKind::note, 1, 60, 90, 1, 2.0));
    applyRecEvent (take, rec (RecKind::note, 1, 61, 90, 1, 1.0));
    applyRecEvent (take, rec (RecKind::note, 1, 62, 90, 1, 1.0));
    applyRecEvent (take, rec (64, 0, 0, 127, 1, 1.0));
    applyRecEvent (take, rec (RecKind::note, 1, 63, 90, 1, 0.5));
    std::vector<int> order;
    for (const auto* e : take.takeSequence)
        order.push_back (e->message.isController() ? 64 + 100 : e->message.getNoteNumber());
    // 164 stands for the controller, a value no key number reaches. The three events at 1.0 keep
    // the order in which they came: 61, 62, controller.
    EXPECT_EQ (order, (std::vector<int> { 63, 61, 62, 164, 60 }));
}

TEST (TakeRecording, ARestartEmptiesTheTakeButKeepsThePublishedChords)
{
    RecRing fifo;
    TakeRecord take;
    fifo.push (rec (RecKind::note, 1, 60, 90, 1, 0.0));
    fifo.push (rec (RecKind::harpMark));
    fifo.push (rec (RecKind::chordAnchor));
    fifo.push (chordRecord (4, 1));
    drainRec (take, fifo);
    EXPECT_EQ (take.shownChords.readCopy().count, 1);

    fifo.push (rec (RecKind::restart));
    drainRec (take, fifo);
    EXPECT_EQ (take.takeSequence.getNumEvents(), 0);
    EXPECT_TRUE (take.takeHarp.empty() && take.takeAnchors.empty() && take.loggedChords.empty());
    // The restart cleared loggedChords, but the published list stays until a new chord is
    // recorded, and that one then replaces it.
    const auto& kept = take.shownChords.readCopy();
    ASSERT_EQ (kept.count, 1);
    EXPECT_EQ (kept.chords[0].root, 4);

    fifo.push (chordRecord (7, 2));
    drainRec (take, fifo);
    const auto& next = take.shownChords.readCopy();
    ASSERT_EQ (next.count, 1);
    EXPECT_EQ (next.chords[0].root, 7);
}

TEST (TakeRecording, TheFirst256ChordsArePublished)
{
    RecRing fifo;
    TakeRecord take;
    for (int i = 0; i < 300; ++i)
    {
        fifo.push (chordRecord (i % 12, i));
        // Draining every 50 records keeps the queue short and publishes a list that grows over
        // several rounds. The 300th record is drained here too, so the call after the loop finds
        // nothing new.
        if (i % 50 == 49)
            drainRec (take, fifo);
    }
    drainRec (take, fifo);
    EXPECT_EQ (take.loggedChords.size(), 300u);
    const auto& shown = take.shownChords.readCopy();
    ASSERT_EQ (shown.count, 256);
    // Each time is the serial number, so this shows that records 0 to 255 were published in order
    // and the last 44 left out, though loggedChords has them all.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (shown.chords[i].time, (double) i);
}

TEST (TakeRecording, AnOverflowingQueueDropsRecordsAndTheTakeStaysWhole)
{
    RecRing fifo;
    TakeRecord take;
    int pushed = 0;
    for (int i = 0; i < 5000; ++i)
        pushed += fifo.push (rec (RecKind::note, (uint8_t) (i & 1), 60, 90, 1, i * 0.01)) ? 1 : 0;
    // One slot of the ring stays empty, so size - 1 records fit, and push returns false for the
    // rest.
    EXPECT_EQ (pushed, RecRing::size - 1);
    drainRec (take, fifo);
    EXPECT_EQ (take.takeSequence.getNumEvents(), pushed);
    EXPECT_EQ (fifo.ready(), 0);
    for (int i = 1; i < take.takeSequence.getNumEvents(); ++i)
        ASSERT_LE (take.takeSequence.getEventTime (i - 1), take.takeSequence.getEventTime (i));
}

TEST (ShownChords, ValuesComeIntoRangeAsTheyAreRead)
{
    // Root and key wrap round by 12, so -13 gives 11 and 25 gives 1. Quality, part and note stop
    // at the nearest end of their ranges: 0 to 23, -1 to 3 and -1 to 127.
    LoggedChord wild { -13, 99, 25, true, 7, 1.0, 300 };
    const auto c = inRange (wild);
    EXPECT_EQ (c.root, 11);
    EXPECT_EQ (c.key, 1);
    EXPECT_EQ (c.quality, 23);
    EXPECT_EQ (c.part, 3);
    EXPECT_EQ (c.note, 127);
    const auto d = inRange ({ 5, -4, -1, false, -9, 1.0, -50 });
    EXPECT_EQ (d.root, 5);
    EXPECT_EQ (d.key, 11);
    EXPECT_EQ (d.quality, 0);
    EXPECT_EQ (d.part, -1);
    EXPECT_EQ (d.note, -1);
    ShownChords s;
    s.count = 9999;
    EXPECT_EQ (shownCount (s), 256);
    s.count = -3;
    EXPECT_EQ (shownCount (s), 0);
}

TEST (ShownChords, TheReaderKeepsItsCopyWhileTheWriterPublishesAgain)
{
    ShownChordsBuffer buffer;
    auto publishSerial = [&buffer] (int serial)
    {
        auto& w = buffer.writeCopy();
        w.count = 1;
        w.chords[0].note = serial;
        buffer.publish();
    };
    publishSerial (1);
    // A pointer into the buffer, not a copy, so a write to the reader's slot would show through
    // it.
    const ShownChords* held = &buffer.readCopy();
    EXPECT_EQ (held->chords[0].note, 1);
    // Two more publications before the reader looks again: neither writes its copy.
    publishSerial (2);
    publishSerial (3);
    EXPECT_EQ (held->chords[0].note, 1);
    EXPECT_EQ (buffer.readCopy().chords[0].note, 3);
    EXPECT_EQ (buffer.readCopy().chords[0].note, 3); // nothing fresh: the same copy
}

TEST (TakeRecording, RecordsWithAnyFieldValuesFollowTheRules)
{
    // Every field at random: each record does what its code says, whatever it holds.
    std::mt19937 rng (3103);
    for (int i = 0; i < 20000; ++i)
    {
        RecEvent r;
        r.type = (uint8_t) rng();
        r.note = (uint8_t) rng();
        r.velocity = (uint8_t) rng();
        r.channel = (uint8_t) rng();
        r.time = (double) (int32_t) rng() / 977.0;
        r.ctrl = (int8_t) rng();
        r.chordNote = (int8_t) rng();

        TakeRecord take;
        // One anchor is there beforehand, so a restart has something to clear and an anchor record
        // makes two.
        take.takeAnchors = { 1.0 };
        applyRecEvent (take, r);
        const int ch = r.channel <= 1 ? 0 : r.channel > 16 ? 15 : r.channel - 1;
        switch (r.ctrl)
        {
            case RecKind::chord:
            {
                ASSERT_EQ (take.loggedChords.size(), 1u);
                const auto& c = take.loggedChords[0];
                EXPECT_EQ (c.root, r.note);
                EXPECT_EQ (c.quality, r.velocity);
                EXPECT_EQ (c.key, r.channel & 15);
                EXPECT_EQ (c.minor, (r.channel & 16) != 0);
                EXPECT_EQ (c.part, (r.channel >> 5) - 1);
                // For a chord, any type but 0 counts as playing, while a note-on needs exactly 1:
                // type 2 keeps a chord's time but makes a note record a release.
                EXPECT_EQ (c.time, r.type != 0 ? r.time : -1.0);
                EXPECT_EQ (c.note, (uint8_t) r.chordNote >= 128 ? -1 : (int) (uint8_t) r.chordNote);
                EXPECT_TRUE (take.loggedChordsDirty);
                break;
            }
            case RecKind::chordAnchor: EXPECT_EQ (take.takeAnchors.size(), 2u); break;
            case RecKind::harpMark: EXPECT_EQ (take.takeHarp, std::vector<double> { r.time }); break;
            case RecKind::restart: EXPECT_TRUE (take.takeAnchors.empty()); break;
            default:
            {
                ASSERT_EQ (take.takeSequence.getNumEvents(), 1) << (int) r.ctrl;
                const auto& m = take.takeSequence.getEventPointer (0)->message;
                EXPECT_EQ (m.getTimeStamp(), r.time);
                const bool on = r.type == 1;
                const std::vector<uint8_t> want
                    = r.ctrl < 0 ? std::vector<uint8_t> { (uint8_t) ((on ? 0x90 : 0x80) + ch), (uint8_t) (r.note & 0x7F),
                                                          (uint8_t) (on ? std::min<int> (r.velocity, 127) : 0) }
                                 : std::vector<uint8_t> { (uint8_t) (0xB0 + ch), (uint8_t) r.ctrl, (uint8_t) (r.velocity & 0x7F) };
                EXPECT_EQ (bytes (m), want) << "ctrl " << (int) r.ctrl;
                break;
            }
        }
    }
}
