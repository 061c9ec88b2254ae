#include "songs/TakeFile.h"

#include "platform/CheckedRead.h"
#include "platform/CheckedWrite.h"
#include "platform/XmlFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>


namespace tolvane
{
namespace
{
juce::String padded (long value, int digits)
{
    return juce::String (value).paddedLeft ('0', digits);
}

bool isSpace (char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trimmed (std::string_view v) noexcept
{
    while (! v.empty() && isSpace (v.front()))
        v.remove_prefix (1);
    while (! v.empty() && isSpace (v.back()))
        v.remove_suffix (1);
    return v;
}

// A decimal integer with an optional sign, ending at the first other character (0
// for none); far-out values saturate, as every reader checks a range after.
int64_t leadingInt (std::string_view field) noexcept
{
    size_t i = 0;
    while (i < field.size() && isSpace (field[i]))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
        negative = field[i++] == '-';
    int64_t v = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        v = std::min<int64_t> (v * 10 + (field[i] - '0'), int64_t (1) << 40);
    return negative ? -v : v;
}

// A decimal number as JUCE reads one (in any locale), ending at the first other
// character (0 for none).
double leadingDouble (std::string_view field, std::string& scratch)
{
    scratch.assign (field.data(), field.size());
    return juce::CharPointer_UTF8 (scratch.c_str()).getDoubleValue();
}

// Calls fn with every piece between separators, so two in a row give an empty one.
// One pass over the text: a take of any length reads in time by its length.
template <class Fn>
void forEachPiece (std::string_view text, char separator, Fn&& fn)
{
    for (size_t start = 0;;)
    {
        const size_t end = text.find (separator, start);
        fn (text.substr (start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return;
        start = end + 1;
    }
}

// An entry's fields: the piece trimmed, split at every single space. The first
// kMaxFields are kept; count says how many there were.
constexpr int kMaxFields = 7;
struct Fields
{
    std::string_view f[kMaxFields];
    int count = 0;
};

Fields entryFields (std::string_view piece)
{
    Fields out;
    forEachPiece (trimmed (piece), ' ', [&out] (std::string_view field) {
        if (out.count < kMaxFields)
            out.f[out.count] = field;
        ++out.count;
    });
    return out;
}

std::string textOf (const juce::XmlElement& e)
{
    return e.getAllSubText().toStdString();
}

// JUCE's pairing of note-ons with their note-offs (MidiMessageSequence::
// updateMatchedPairs) in one pass: each note-on pairs with the next note-off of its
// channel and note, and a note-on that meets another of its channel and note first
// gets a note-off inserted just before that one, at its time. JUCE's own looks ahead
// from every note-on, which for a take of unended notes takes time by the square of
// its length. The messages are in time order.
void addMatched (juce::MidiMessageSequence& sequence, const std::vector<juce::MidiMessage>& messages)
{
    std::vector<juce::MidiMessageSequence::MidiEventHolder*> open (16 * 128, nullptr);
    for (const auto& m : messages)
    {
        const int channel = m.getChannel();
        auto* waiting = channel >= 1 && channel <= 16 ? &open[(size_t) ((channel - 1) * 128 + m.getNoteNumber())] : nullptr;
        if (waiting != nullptr && m.isNoteOff())
        {
            auto* off = sequence.addEvent (m);
            if (*waiting != nullptr)
                (*waiting)->noteOffObject = off;
            *waiting = nullptr;
            continue;
        }
        if (waiting != nullptr && m.isNoteOn())
        {
            if (*waiting != nullptr)
            {
                auto off = juce::MidiMessage::noteOff (channel, m.getNoteNumber());
                off.setTimeStamp (m.getTimeStamp());
                (*waiting)->noteOffObject = sequence.addEvent (off);
            }
            *waiting = sequence.addEvent (m);
            continue;
        }
        sequence.addEvent (m);
    }
}

constexpr double kMaxBeats = 1.0e9;

bool beatTime (double t) noexcept { return std::isfinite (t) && std::abs (t) <= kMaxBeats; }
bool inRange (int64_t v, int64_t lo, int64_t hi) noexcept { return v >= lo && v <= hi; }

const juce::XmlElement* firstChild (const juce::XmlElement& root, const char* tag)
{
    for (const auto* c : root.getChildIterator())
        if (c->getTagName().equalsIgnoreCase (tag))
            return c;
    return nullptr;
}

void readEvents (const juce::XmlElement& e, TakeRead& out)
{
    std::vector<juce::MidiMessage> messages;
    std::string scratch;
    forEachPiece (textOf (e), ';', [&] (std::string_view piece) {
        const auto f = entryFields (piece);
        if (f.count < 4)
            return;
        const double time = leadingDouble (f.f[0], scratch);
        const int64_t status = leadingInt (f.f[1]), d1 = leadingInt (f.f[2]), d2 = leadingInt (f.f[3]);
        // Channel messages only: system bytes, running status or a data byte above
        // 127 would make a message no reader downstream expects.
        if (! beatTime (time) || ! inRange (status, 0x80, 0xEF) || ! inRange (d1, 0, 127) || ! inRange (d2, 0, 127))
            return;
        const bool twoBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0;
        messages.push_back (twoBytes ? juce::MidiMessage ((int) status, (int) d1, time)
                                     : juce::MidiMessage ((int) status, (int) d1, (int) d2, time));
    });
    // Time order, equal times in file order: where JUCE's addEvent would put each.
    std::stable_sort (messages.begin(), messages.end(),
                      [] (const juce::MidiMessage& a, const juce::MidiMessage& b) { return a.getTimeStamp() < b.getTimeStamp(); });
    addMatched (out.events, messages);
}

void readMarks (const juce::XmlElement* e, std::vector<double>& out)
{
    if (e == nullptr)
        return;
    std::string scratch;
    forEachPiece (textOf (*e), ' ', [&] (std::string_view field) {
        if (! field.empty())
            if (const double v = leadingDouble (field, scratch); beatTime (v))
                out.push_back (v);
    });
}

void readChords (const juce::XmlElement* e, TakeRead& out)
{
    if (e == nullptr)
        return;
    std::string scratch;
    forEachPiece (textOf (*e), ';', [&] (std::string_view piece) {
        const auto f = entryFields (piece);
        if (f.count < 4)
            return;
        const int64_t root = leadingInt (f.f[0]), quality = leadingInt (f.f[1]), key = leadingInt (f.f[2]);
        const int64_t part = f.count > 4 ? leadingInt (f.f[4]) : -1;
        const double time = f.count > 5 ? leadingDouble (f.f[5], scratch) : -1.0;
        const int64_t note = f.count > 6 ? leadingInt (f.f[6]) : -1;
        // The Thru path and the analysis index their tables with these.
        if (! inRange (root, 0, 11) || ! inRange (key, 0, 11) || ! inRange (quality, 0, 23) || ! inRange (part, -1, 3)
            || ! inRange (note, -1, 127) || ! std::isfinite (time))
            return;
        LoggedChord c;
        c.root = (int32_t) root;
        c.quality = (int32_t) quality;
        c.key = (int32_t) key;
        c.minor = leadingInt (f.f[3]) != 0;
        c.part = (int32_t) part;
        c.time = time;
        c.note = (int32_t) note;
        out.chords.push_back (c);
    });
}

// The legal song part, at most maxBytes of UTF-8, cut between characters.
juce::String songPart (const juce::String& songName, int maxBytes)
{
    auto legal = juce::File::createLegalFileName (xmlCleanText (songName)).trim();
    if (legal.isEmpty())
        legal = "Untitled";
    juce::String out;
    int bytes = 0;
    for (auto p = legal.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const int n = (int) juce::CharPointer_UTF8::getBytesRequiredFor (c);
        if (bytes + n > maxBytes)
            break;
        bytes += n;
        out += c;
    }
    return out.trimEnd();
}
} // namespace

TakeStamp takeStamp (int64_t msSinceEpoch)
{
    const int64_t seconds = (int64_t) std::floor ((double) msSinceEpoch / 1000.0);
    const long millis = (long) (msSinceEpoch - seconds * 1000);
    const time_t t = (time_t) seconds;
    std::tm local {};
    // localtime_r alone may keep a zone read before TZ changed.
    tzset();
    localtime_r (&t, &local);

    const auto date = padded (local.tm_year + 1900, 4) + "-" + padded (local.tm_mon + 1, 2) + "-" + padded (local.tm_mday, 2);
    const auto hh = padded (local.tm_hour, 2), mm = padded (local.tm_min, 2), ss = padded (local.tm_sec, 2);

    juce::String offset = "Z";
    if (const long off = local.tm_gmtoff; off != 0)
    {
        const long minutes = std::abs (off) / 60;
        offset = juce::String (off < 0 ? "-" : "+") + padded (minutes / 60, 2) + ":" + padded (minutes % 60, 2);
    }
    return { date + " " + hh + "." + mm + "." + ss,
             date + "T" + hh + ":" + mm + ":" + ss + "." + padded (millis, 3) + offset };
}

juce::String takeFileName (const juce::String& prefix, const juce::String& songName, int number)
{
    const juce::String extension = ".zevotake";
    const juce::String suffix = number > 1 ? " " + juce::String (number) : juce::String();
    const int room = kMaxFileNameBytes - (int) (prefix.getNumBytesAsUTF8() + 1 + suffix.getNumBytesAsUTF8()
                                                + extension.getNumBytesAsUTF8());
    return prefix + " " + songPart (songName, room) + suffix + extension;
}

namespace
{
// Fixed notation with that many decimals, in any locale (to_chars follows none).
void appendFixed (std::string& out, double value, int decimals)
{
    if (! std::isfinite (value))
        value = 0.0;
    char buffer[400];
    const auto r = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed, decimals);
    if (r.ec == std::errc())
        out.append (buffer, (size_t) (r.ptr - buffer));
    else
        out += '0';
}

void appendInt (std::string& out, int value)
{
    char buffer[16];
    const auto r = std::to_chars (buffer, buffer + sizeof (buffer), value);
    out.append (buffer, (size_t) (r.ptr - buffer));
}

juce::String utf8 (const std::string& text) { return juce::String::fromUTF8 (text.data(), (int) text.size()); }
} // namespace

juce::String fixedDecimals (double value, int decimals)
{
    std::string s;
    appendFixed (s, value, decimals);
    return utf8 (s);
}

juce::String takeFileText (const TakeRecord& take, const juce::String& songName, const juce::String& isoTime)
{
    juce::XmlElement root ("ZEVOTAKE");
    root.setAttribute ("version", "1");
    root.setAttribute ("song", xmlCleanText (songName));
    root.setAttribute ("time", isoTime);
    root.setAttribute ("notes", countTakeNoteOns (take));

    // Each list made once, into room reserved for it: a take of any length is
    // written in time by its length.
    std::string events;
    events.reserve ((size_t) take.takeSequence.getNumEvents() * 24);
    for (const auto* e : take.takeSequence)
    {
        const auto& m = e->message;
        if (m.getRawDataSize() < 2)
            continue;
        const auto* d = m.getRawData();
        appendFixed (events, m.getTimeStamp(), 6);
        events += ' ';
        appendInt (events, d[0]);
        events += ' ';
        appendInt (events, d[1]);
        events += ' ';
        appendInt (events, m.getRawDataSize() > 2 ? d[2] : 0);
        events += ';';
    }
    const auto marks = [] (const std::vector<double>& values) {
        std::string s;
        s.reserve (values.size() * 14);
        for (double v : values)
        {
            appendFixed (s, v, 6);
            s += ' ';
        }
        return s;
    };
    std::string chords;
    chords.reserve (take.loggedChords.size() * 28);
    for (const auto& c : take.loggedChords)
    {
        for (const int v : { c.root, c.quality, c.key, c.minor ? 1 : 0, c.part })
        {
            appendInt (chords, v);
            chords += ' ';
        }
        appendFixed (chords, c.time, 4);
        chords += ' ';
        appendInt (chords, c.note);
        chords += ';';
    }

    root.createNewChildElement ("EVENTS")->addTextElement (utf8 (events));
    root.createNewChildElement ("HARP")->addTextElement (utf8 (marks (take.takeHarp)));
    root.createNewChildElement ("ANCHORS")->addTextElement (utf8 (marks (take.takeAnchors)));
    root.createNewChildElement ("CHORDS")->addTextElement (utf8 (chords));
    return root.toString (juce::XmlElement::TextFormat());
}

bool readTakeFile (const juce::File& file, TakeRead& out)
{
    const auto root = readXmlFileGuarded (file);
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("ZEVOTAKE"))
        return false;
    out = {};
    if (const auto* e = firstChild (*root, "EVENTS"))
        readEvents (*e, out);
    readMarks (firstChild (*root, "HARP"), out.harp);
    readMarks (firstChild (*root, "ANCHORS"), out.anchors);
    readChords (firstChild (*root, "CHORDS"), out);
    return true;
}

bool takeFileOrder (const juce::File& a, const juce::File& b)
{
    return a.getFileName().compare (b.getFileName()) > 0;
}

juce::Array<juce::File> listTakeFiles (const juce::File& folder)
{
    juce::Array<juce::File> files;
    if (! folder.isDirectory())
        return files;
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*.zevotake", juce::File::FollowSymlinks::yes))
        // A pipe or a device under a take's name is no take.
        if (f.getFileName().endsWith (".zevotake") && isRegularFile (f))
            files.add (f);
    std::sort (files.begin(), files.end(), takeFileOrder);
    return files;
}

juce::File storeTakeFile (const juce::File& folder, const juce::String& prefix, const juce::String& songName,
                          const juce::String& text)
{
    if (! folder.isDirectory())
        return {};
    // Written whole under a temporary name first: a take cut short (a full disk, a
    // killed host) never shows under a take's name.
    PendingFile pending (folder, text.toRawUTF8(), text.getNumBytesAsUTF8(), -1);
    if (pending.status().failed())
        return {};
    for (int number = 1; number < 10000; ++number)
    {
        const auto file = folder.getChildFile (takeFileName (prefix, songName, number));
        // Never over another: a take stored in the same second takes the next number.
        switch (pending.placeNew (file))
        {
            case PendingFile::Placed::placed: return file;
            case PendingFile::Placed::nameTaken: continue;
            case PendingFile::Placed::failed: return {};
        }
    }
    return {};
}

void pruneTakeFiles (const juce::File& folder, const juce::File& kept)
{
    int others = 0;
    for (const auto& f : listTakeFiles (folder))
    {
        // The file just written stays whatever its name: a clock set back gives it a low one.
        if (f == kept)
            continue;
        if (++others >= kMaxTakeFiles)
            f.deleteFile();
    }
}
} // namespace tolvane
