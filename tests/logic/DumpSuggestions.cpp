/*
 * Prints JSON to stdout, one object a line: the chord tables, then single random contexts with
 * their ranking, then whole random sequences. The string helpers turn tables, chord lists, forms
 * and results into JSON fragments, which main and printSequence join into lines. All random
 * choices come from one engine in main, handed to the templates as `pick`, so the order of the
 * calls to it decides the output: one more draw anywhere shifts everything after it. With the same
 * standard library, the same count and seed print the same lines.
 */
#include "engine/harmony/ChordTables.h"
#include "engine/harmony/EntryChord.h"
#include "engine/harmony/KeySlots.h"
#include "engine/library/SongLibrary.h"
#include "music/Suggestions.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

// Dumps random suggestion contexts, each with what rank() made of it, as JSON lines
// for the independent scorer. The first line holds the chord tables the entries'
// fill codes read. Every context names its entries raw (fill codes unresolved). A
// third of the contexts come with a form and the part played, from which the octave
// and section follow; then come sequences of plays, form steps and bridge-way changes
// with every ranking the window's tick would make along them.
using namespace tolvane;
using namespace tolvane::music;

namespace
{
// Makes a JSON string literal. A null pointer gives "" like an empty string, and only the double
// quote and the backslash are escaped; other bytes are copied as they are.
std::string quoted (const char* s)
{
    std::string out = "\"";
    for (const char* p = s != nullptr ? s : ""; *p != '\0'; ++p)
    {
        if (*p == '"' || *p == '\\')
            out += '\\';
        out += *p;
    }
    return out + "\"";
}

// Writes a table chord as the array [root, quality, label]; readers depend on the position, as
// there are no field names.
std::string item (const ChordItem& c)
{
    return "[" + std::to_string (c.root) + "," + std::to_string (c.quality) + "," + quoted (c.label) + "]";
}

void printTables()
{
    std::string line = "{\"styleMajor\":[";
    for (int s = 0; s < kNumSounds; ++s)
    {
        // Separators go before an element, not after it: sound 0 opens with "[" and later ones
        // with ",[", so no trailing comma can appear. The other loops here do the same.
        line += s ? ",[" : "[";
        for (int d = 0; d < 7; ++d)
            line += (d ? "," : "") + item (kStyleMajor[s][d]);
        line += "]";
    }
    // Each call first closes the array left open before it, then opens its own and leaves that
    // open. So the first call ends "styleMajor", and the final printf closes "colour". The
    // reference to an array of 12 makes the compiler refuse a table of another length.
    auto row = [&] (const char* name, const ChordItem (&t)[12]) {
        line += std::string ("],\"") + name + "\":[";
        for (int i = 0; i < 12; ++i)
            line += (i ? "," : "") + item (t[i]);
    };
    row ("homeMajor", kHomeMajor);
    row ("homeMinor", kHomeMinor);
    row ("colour", kColour);
    std::printf ("%s]}\n", line.c_str());
}

// Writes `count` chords as [root, quality, weight, fill, label]. The count comes from the caller:
// songs pass clampedChordCount, palettes their own chordCount. Zero gives "[]".
std::string entries (const ProgChord* chords, int count)
{
    std::string s = "[";
    for (int j = 0; j < count; ++j)
        s += (j ? ",[" : "[") + std::to_string (chords[j].root) + "," + std::to_string (chords[j].quality) + ","
             + std::to_string (chords[j].weight) + "," + std::to_string (chords[j].fill) + "," + quoted (chords[j].label) + "]";
    return s + "]";
}
// Writes only the first `count` steps, so an empty form gives two empty arrays and its step
// number.
std::string formJson (const FormView& f)
{
    std::string kinds = "[", on = "[";
    for (int i = 0; i < f.count; ++i)
    {
        kinds += (i ? "," : "") + std::to_string (f.kind[i]);
        on += (i ? "," : "") + std::to_string (f.playsOn[i]);
    }
    return "{\"step\":" + std::to_string (f.step) + ",\"kinds\":" + kinds + "],\"playsOn\":" + on + "]}";
}

// Both masks are written as strings, because a JSON reader that holds numbers as doubles is exact
// only up to 2^53 and would lose the low bits of a larger mask.
std::string resultJson (const SuggestionResult& r, int octave)
{
    std::string best = "[";
    for (int i = 0; i < r.count; ++i)
        best += (i ? ",[" : "[") + std::to_string (r.best[i].key) + "," + std::to_string (r.best[i].tenths) + ","
                + quoted (r.best[i].reason) + "]";
    best += "]";
    // The callback hands back each string it gets, so the text is dumped in tryNextText's own
    // wording.
    const std::string text = tryNextText (r, octave, [] (const char* t) { return std::string (t); });
    return "{\"best\":" + best + ",\"bestMask\":\"" + std::to_string ((unsigned long long) r.bestMask) + "\",\"otherMask\":\""
           + std::to_string ((unsigned long long) r.otherMask) + "\",\"colour\":" + std::to_string (r.colour)
           + ",\"text\":" + quoted (text.c_str()) + "}";
}

// Returns a complete object, to be nested under "verse" or "chorus". No song is written as source
// "key" with empty lists and without "group" or "songMinor".
std::string songSource (const Progression* song)
{
    if (song == nullptr)
        return "{\"source\":\"key\",\"entries\":[],\"steps\":[]}";
    std::string steps = "[";
    for (int i = 0; i < song->stepCount; ++i)
        steps += (i ? "," : "") + std::to_string (song->steps[i]);
    return "{\"source\":\"song\",\"group\":" + std::to_string (song->group) + ",\"songMinor\":"
           + (song->minor ? "true" : "false") + ",\"entries\":" + entries (song->chords, clampedChordCount (*song))
           + ",\"steps\":" + steps + "]}";
}

// Has the field names of a song's object apart from "group", with "steps" left empty. The minor
// flag is passed in by the caller, which gets it from paletteSongMinor.
std::string paletteSource (const BridgePalette& p, bool minor)
{
    return std::string ("{\"source\":\"palette\",\"songMinor\":") + (minor ? "true" : "false")
           + ",\"entries\":" + entries (p.chords, p.chordCount) + ",\"steps\":[]}";
}

// A random form: mostly a few steps of any letters, each I, O and S on any octave.
template <typename Pick>
FormView randomForm (Pick& pick)
{
    FormView f;
    // At least one step, so the range for the current step below, 0 to count - 1, is never empty.
    // The count has to be drawn before it.
    f.count = pick (1, 8);
    for (int i = 0; i < f.count; ++i)
    {
        f.kind[i] = pick (0, 6);
        f.playsOn[i] = pick (0, 3);
    }
    f.step = pick (0, f.count - 1);
    return f;
}

// Plays a random sequence the way the window's tick meets it: chord keys of any part,
// form steps moving on, the bridge way changing. Each event dumps the rankings it
// caused (none, one for a chord, one more when the suggestion context moved).
template <typename Pick>
void printSequence (Pick& pick)
{
    const int sound = pick (0, 9);
    const bool keyMinor = pick (0, 1) == 1;
    PaletteSettings s;
    // One sequence in four takes progression 0, the others a song number counted from 1. main
    // indexes kProgressions directly instead, and so counts from 0.
    s.progression = pick (0, 3) == 0 ? 0 : pick (1, kNumSongs);
    s.modeMinor = keyMinor;
    s.preVariant = pick (0, 3);
    s.bridgeVariant = pick (0, 3);
    static const MadeSlots none {};
    const Progression* verse = songRecord (s.progression, none);
    const Progression* chorus = songRecord (chorusIndex (0, s.progression, sound, none), none);
    BridgePalette pre {}, bridges[2] {};
    currentPre (s, pre);
    // Both bridge ways are built up front, so a way change among the events only switches the
    // index into `bridges`, and the line can print both.
    for (int way = 0; way < 2; ++way)
    {
        s.bridgeWay = way;
        currentBridge (s, bridges[way]);
    }
    const bool paletteMinor = paletteSongMinor (s);
    // One sequence in five has no form at all, which randomForm cannot produce.
    FormView form = pick (0, 4) == 0 ? FormView {} : randomForm (pick);
    if (form.count == 0)
        form.step = 0;
    const int sectionParam = pick (0, 5);
    int bridgeWay = pick (0, 1);
    // The events change bridgeWay and form.step, but the line is printed after them, so the
    // starting values are kept here for a reader to replay from.
    const int firstWay = bridgeWay;
    const std::string firstForm = formJson (form);
    // -1 stands for no part played yet; the section and octave lookups receive it as it is until
    // the first chord.
    int lastPart = -1;
    int lastQuality = 0;
    SuggestionMemory memory;

    std::string events = "[";
    const int length = pick (1, 14);
    for (int n = 0; n < length; ++n)
    {
        std::string event;
        int played = -1; // the root of a chord played by this event
        // One event in ten is a form step and one in ten a way change; the rest are chords.
        // Without a form, a 0 falls through to a chord, making nine in ten.
        const int what = pick (0, 9);
        if (what == 0 && form.count > 0)
        {
            form.step = pick (0, form.count - 1);
            event = "{\"step\":" + std::to_string (form.step);
        }
        else if (what == 1)
        {
            bridgeWay = 1 - bridgeWay;
            event = "{\"way\":" + std::to_string (bridgeWay);
        }
        else
        {
            // Mostly the part the form is at, sometimes another.
            const int part = pick (0, 2) > 0 ? octaveForSuggestions (-1, form, sectionParam) : pick (0, 3);
            const int key = pick (0, 11);
            const int entry = progIndexForKey (key);
            // Starts as any chord and is replaced when the part has an entry for the key; a key
            // past the end of the list keeps the random one. Braces fix the order of the two
            // draws, left to right, which a function call's arguments would not.
            EntryChord c { pick (0, 11), pick (0, 23), -1, "" };
            // Parts 1 and 3 read a palette, the bridge one for the way now in force; parts 0 and 2
            // read the verse and chorus songs. At most one of the two pointers is set, and both
            // are null when the song is missing.
            const BridgePalette* palette = part == 1 ? &pre : (part == 3 ? &bridges[bridgeWay] : nullptr);
            const Progression* song = part == 0 ? verse : (part == 2 ? chorus : nullptr);
            if (palette != nullptr && entry < palette->chordCount)
                c = entryChord (palette->chords[entry], paletteMinor, sound);
            else if (palette == nullptr && song != nullptr && entry < clampedChordCount (*song))
                c = entryChord (song->chords[entry], song->minor, sound);
            else if (palette == nullptr && song == nullptr)
            {
                // With neither palette nor song, the key itself selects the chord, in the
                // sequence's mode and sound.
                const ChordItem& h = homeChord (key, keyMinor, sound);
                c = { h.root, h.quality, -1, "" };
            }
            // Set before any ranking of this event, since rankNow reads lastPart by reference to
            // find the section and octave.
            lastPart = part;
            lastQuality = c.quality;
            // Brings the root into 0 to 11 even when it is negative: -1 % 12 is -1, plus 12 is 11,
            // and % 12 keeps 11; 14 becomes 2.
            played = ((c.root % 12) + 12) % 12;
            event = "{\"part\":" + std::to_string (part) + ",\"root\":" + std::to_string (((c.root % 12) + 12) % 12)
                    + ",\"quality\":" + std::to_string (c.quality);
        }

        // Captures by reference, so each call ranks with the form, way and memory as they stand at
        // that moment.
        auto rankNow = [&] (int root, int quality) {
            SuggestionInput in;
            in.root = root;
            in.quality = quality;
            in.sound = sound;
            in.section = sectionForSuggestions (lastPart, form, sectionParam);
            in.octave = octaveForSuggestions (lastPart, form, sectionParam);
            in.keyMinor = keyMinor;
            in.parallelBridge = bridgeWay == 1;
            // The octave, not the part, picks the source here. Only one of palette and song is
            // filled in, and the song may still be null.
            if (in.octave == 1 || in.octave == 3)
            {
                in.palette = in.octave == 1 ? &pre : &bridges[bridgeWay];
                in.paletteMinor = paletteMinor;
            }
            else
                in.song = in.octave == 0 ? verse : chorus;
            for (int i = 0; i < 4; ++i)
                in.recentRoots[i] = memory.recentRoots[i];
            in.recentCount = memory.recentCount;
            in.sectionChordCount = memory.sectionChordCount;
            return resultJson (rank (in), in.octave);
        };
        std::string made;
        if (played >= 0)
        {
            // The chord goes into the memory before the ranking, because rankNow copies the recent
            // roots and counts from there.
            memory.chordPlayed (played);
            made += rankNow (played, lastQuality);
        }
        // contextIs stands first so that it is called on every event, even before the first chord;
        // swapping the operands would skip those calls. The way is folded into the number: section
        // 3 is 3 on way 0 and 13 on way 1. A chord that also moves the context gives two results,
        // while a step or way change ranks the last chord again.
        if (memory.contextIs (sectionForSuggestions (lastPart, form, sectionParam) + 10 * bridgeWay) && memory.recentCount > 0)
            made += (made.empty() ? "" : ",") + rankNow (memory.recentRoots[0], lastQuality);
        // The event text was left without its closing brace so that "cpp" can be added here; an
        // event that caused no ranking gets an empty array.
        events += (n ? "," : "") + event + ",\"cpp\":[" + made + "]}";
    }
    std::printf ("{\"sequence\":true,\"sound\":%d,\"keyMinor\":%s,\"form\":%s,\"formCount\":%d,\"sectionParam\":%d,"
                 "\"bridgeWay\":%d,\"verse\":%s,\"pre\":%s,\"chorus\":%s,\"bridge\":[%s,%s],\"events\":%s]}\n",
                 sound, keyMinor ? "true" : "false", firstForm.c_str(), form.count, sectionParam,
                 firstWay, songSource (verse).c_str(),
                 paletteSource (pre, paletteMinor).c_str(), songSource (chorus).c_str(),
                 paletteSource (bridges[0], paletteMinor).c_str(), paletteSource (bridges[1], paletteMinor).c_str(), events.c_str());
}
} // namespace

// Takes an optional count and an optional seed. The default 4000 gives 4000 contexts and 500
// sequences. Text that is not a number reads as 0, and a count of 0 prints just the tables.
int main (int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi (argv[1]) : 4000;
    std::mt19937 rng (argc > 2 ? (unsigned) std::atoi (argv[2]) : 20261231u);
    // Both ends are included, so pick (0, 3) == 0 is true one time in four.
    auto pick = [&] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (rng); };
    printTables();

    for (int n = 0; n < count; ++n)
    {
        SuggestionInput in;
        in.sound = pick (0, 9);
        in.section = pick (0, 5);
        in.octave = pick (0, 3);
        in.keyMinor = pick (0, 1) == 1;
        in.parallelBridge = pick (0, 2) == 1;
        // A third of the contexts read their octave and section from a form and the part played.
        std::string formFields;
        if (pick (0, 2) == 0)
        {
            const FormView form = randomForm (pick);
            const int lastPart = pick (-1, 3);
            const int sectionParam = pick (0, 5);
            // Replaces the octave and section drawn above. Those draws are made either way.
            in.octave = octaveForSuggestions (lastPart, form, sectionParam);
            in.section = sectionForSuggestions (lastPart, form, sectionParam);
            formFields = ",\"form\":" + formJson (form) + ",\"formCount\":" + std::to_string (form.count)
                         + ",\"lastPart\":" + std::to_string (lastPart) + ",\"sectionParam\":" + std::to_string (sectionParam);
        }
        // Declared outside the branch because in.palette points to it and is still read by rank
        // and the printf below.
        BridgePalette palette {};
        std::string source;
        if (in.octave == 1 || in.octave == 3)
        {
            PaletteSettings s;
            s.progression = pick (0, 3) == 0 ? 0 : pick (1, kNumSongs);
            s.modeMinor = pick (0, 1) == 1;
            s.preVariant = pick (0, 3);
            s.bridgeVariant = pick (0, 3);
            s.bridgeWay = in.parallelBridge ? 1 : 0;
            (in.octave == 1 ? currentPre (s, palette) : currentBridge (s, palette));
            in.palette = &palette;
            in.paletteMinor = paletteSongMinor (s);
            // Unlike paletteSource, this is no object of its own: the text follows "source": in
            // the line, so "entries" and "steps" become fields of the context itself.
            source = "\"palette\",\"entries\":" + entries (palette.chords, palette.chordCount) + ",\"steps\":[]";
        }
        else if (pick (0, 4) == 0)
            source = "\"key\",\"entries\":[],\"steps\":[]";
        else
        {
            in.song = &kProgressions[pick (0, kNumSongs - 1)];
            std::string steps = "[";
            for (int i = 0; i < in.song->stepCount; ++i)
                steps += (i ? "," : "") + std::to_string (in.song->steps[i]);
            source = "\"song\",\"group\":" + std::to_string (in.song->group) + ",\"entries\":"
                     + entries (in.song->chords, clampedChordCount (*in.song)) + ",\"steps\":" + steps + "]";
        }

        // The chord just played: mostly one of the octave's own chords, sometimes any chord.
        if (pick (0, 3) > 0)
        {
            const int entry = progIndexForKey (pick (0, 11));
            EntryChord c { pick (0, 11), pick (0, 23), -1, "" };
            if (in.palette != nullptr && entry < palette.chordCount)
                c = entryChord (palette.chords[entry], in.paletteMinor, in.sound);
            else if (in.song != nullptr && entry < clampedChordCount (*in.song))
                c = entryChord (in.song->chords[entry], in.song->minor, in.sound);
            else if (in.song == nullptr && in.palette == nullptr)
            {
                // Only the entry index was kept, so it is turned back into a key, which is what
                // homeChord takes.
                const ChordItem& h = homeChord (keyForProgIndex (entry), in.keyMinor, in.sound);
                c = { h.root, h.quality, -1, "" };
            }
            in.root = ((c.root % 12) + 12) % 12;
            in.quality = c.quality;
        }
        else
        {
            in.root = pick (0, 11);
            in.quality = pick (0, 23);
        }
        in.recentCount = pick (1, 4);
        // The newest root comes first, so slot 0 must equal the chord being ranked; the older ones
        // are random.
        in.recentRoots[0] = in.root;
        for (int i = 1; i < in.recentCount; ++i)
            in.recentRoots[i] = pick (0, 11);
        // Drawn apart from recentCount, so the two need not agree: four recent roots can come with
        // a section count of 0.
        in.sectionChordCount = pick (0, 5);

        const SuggestionResult r = rank (in);
        std::string best = "[";
        for (int i = 0; i < r.count; ++i)
            best += (i ? ",[" : "[") + std::to_string (r.best[i].key) + "," + std::to_string (r.best[i].tenths) + ","
                    + quoted (r.best[i].reason) + "]";
        best += "]";
        const std::string text = tryNextText (r, in.octave, [] (const char* t) { return std::string (t); });
        std::string recent = "[";
        for (int i = 0; i < in.recentCount; ++i)
            recent += (i ? "," : "") + std::to_string (in.recentRoots[i]);
        recent += "]";
        // "songMinor" comes from the palette if there is one, then from the song, then from the
        // key's mode. The form fields go last and bring their own leading comma, so a context
        // without a form adds nothing.
        std::printf ("{\"sound\":%d,\"section\":%d,\"octave\":%d,\"keyMinor\":%s,\"parallel\":%s,\"songMinor\":%s,"
                     "\"root\":%d,\"quality\":%d,\"recentRoots\":%s,\"sectionChordCount\":%d,\"source\":%s,"
                     "\"cpp\":{\"best\":%s,\"bestMask\":\"%llu\",\"otherMask\":\"%llu\",\"colour\":%u,\"text\":%s}%s}\n",
                     in.sound, in.section, in.octave, in.keyMinor ? "true" : "false", in.parallelBridge ? "true" : "false",
                     (in.palette != nullptr ? in.paletteMinor : (in.song != nullptr ? in.song->minor : in.keyMinor)) ? "true" : "false",
                     in.root, in.quality, recent.c_str(), in.sectionChordCount, source.c_str(), best.c_str(),
                     (unsigned long long) r.bestMask, (unsigned long long) r.otherMask, r.colour, quoted (text.c_str()).c_str(),
                     formFields.c_str());
    }
    // Whole division: a count below 8 prints no sequences.
    for (int n = 0; n < count / 8; ++n)
        printSequence (pick);
    return 0;
}
