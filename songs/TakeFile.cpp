#include "songs/TakeFile.h"

#include "platform/CheckedRead.h"
#include "platform/CheckedWrite.h"
#include "platform/XmlFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>


namespace tolvane
{
namespace
{
juce::String padded (long value, int digits)
{
    return juce::String (value).paddedLeft ('0', digits);
}

// A decimal integer with an optional sign, ending at the first other character (0
// for none); far-out values saturate, as every reader checks a range after.
int64_t leadingInt (const juce::String& field)
{
    auto p = field.getCharPointer();
    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');
    int64_t v = 0;
    while (*p >= '0' && *p <= '9')
        v = std::min<int64_t> (v * 10 + (p.getAndAdvance() - '0'), int64_t (1) << 40);
    return negative ? -v : v;
}

// Splits at every single separator, so two in a row leave an empty field.
juce::StringArray splitAt (const juce::String& text, juce::juce_wchar separator)
{
    juce::StringArray out;
    int start = 0;
    for (int i = text.indexOfChar (separator); i >= 0; i = text.indexOfChar (start, separator))
    {
        out.add (text.substring (start, i));
        start = i + 1;
    }
    out.add (text.substring (start));
    return out;
}

juce::StringArray entryFields (const juce::String& piece)
{
    return splitAt (piece.trim(), ' ');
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
    for (const auto& piece : splitAt (e.getAllSubText(), ';'))
    {
        const auto f = entryFields (piece);
        if (f.size() < 4)
            continue;
        const double time = f[0].getDoubleValue();
        const int64_t status = leadingInt (f[1]), d1 = leadingInt (f[2]), d2 = leadingInt (f[3]);
        // Channel messages only: system bytes, running status or a data byte above
        // 127 would make a message no reader downstream expects.
        if (! beatTime (time) || ! inRange (status, 0x80, 0xEF) || ! inRange (d1, 0, 127) || ! inRange (d2, 0, 127))
            continue;
        const bool twoBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0;
        const auto m = twoBytes ? juce::MidiMessage ((int) status, (int) d1, time)
                                : juce::MidiMessage ((int) status, (int) d1, (int) d2, time);
        out.events.addEvent (m);
    }
    out.events.updateMatchedPairs();
}

void readMarks (const juce::XmlElement* e, std::vector<double>& out)
{
    if (e == nullptr)
        return;
    for (const auto& field : splitAt (e->getAllSubText(), ' '))
        if (field.isNotEmpty())
            if (const double v = field.getDoubleValue(); beatTime (v))
                out.push_back (v);
}

void readChords (const juce::XmlElement* e, TakeRead& out)
{
    if (e == nullptr)
        return;
    for (const auto& piece : splitAt (e->getAllSubText(), ';'))
    {
        const auto f = entryFields (piece);
        if (f.size() < 4)
            continue;
        const int64_t root = leadingInt (f[0]), quality = leadingInt (f[1]), key = leadingInt (f[2]);
        const int64_t part = f.size() > 4 ? leadingInt (f[4]) : -1;
        const double time = f.size() > 5 ? f[5].getDoubleValue() : -1.0;
        const int64_t note = f.size() > 6 ? leadingInt (f[6]) : -1;
        // The Thru path and the analysis index their tables with these.
        if (! inRange (root, 0, 11) || ! inRange (key, 0, 11) || ! inRange (quality, 0, 23) || ! inRange (part, -1, 3)
            || ! inRange (note, -1, 127) || ! std::isfinite (time))
            continue;
        LoggedChord c;
        c.root = (int32_t) root;
        c.quality = (int32_t) quality;
        c.key = (int32_t) key;
        c.minor = leadingInt (f[3]) != 0;
        c.part = (int32_t) part;
        c.time = time;
        c.note = (int32_t) note;
        out.chords.push_back (c);
    }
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

juce::String fixedDecimals (double value, int decimals)
{
    if (! std::isfinite (value))
        value = 0.0;
    char buffer[400];
    const auto r = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? juce::String (buffer, (size_t) (r.ptr - buffer)) : juce::String ("0");
}

juce::String takeFileText (const TakeRecord& take, const juce::String& songName, const juce::String& isoTime)
{
    juce::XmlElement root ("ZEVOTAKE");
    root.setAttribute ("version", "1");
    root.setAttribute ("song", xmlCleanText (songName));
    root.setAttribute ("time", isoTime);
    root.setAttribute ("notes", countTakeNoteOns (take));

    juce::String events;
    for (const auto* e : take.takeSequence)
    {
        const auto& m = e->message;
        if (m.getRawDataSize() < 2)
            continue;
        const auto* d = m.getRawData();
        events << fixedDecimals (m.getTimeStamp(), 6) << " " << (int) d[0] << " " << (int) d[1] << " "
               << (m.getRawDataSize() > 2 ? (int) d[2] : 0) << ";";
    }
    const auto marks = [] (const std::vector<double>& values) {
        juce::String s;
        for (double v : values)
            s << fixedDecimals (v, 6) << " ";
        return s;
    };
    juce::String chords;
    for (const auto& c : take.loggedChords)
        chords << c.root << " " << c.quality << " " << c.key << " " << (c.minor ? 1 : 0) << " " << c.part << " "
               << fixedDecimals (c.time, 4) << " " << c.note << ";";

    root.createNewChildElement ("EVENTS")->addTextElement (events);
    root.createNewChildElement ("HARP")->addTextElement (marks (take.takeHarp));
    root.createNewChildElement ("ANCHORS")->addTextElement (marks (take.takeAnchors));
    root.createNewChildElement ("CHORDS")->addTextElement (chords);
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
