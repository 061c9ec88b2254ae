/*
 * Turns a MIDI note number into one line of hover text by sorting it into fixed note ranges.
 * describeKey does the sorting: it answers keyswitches, key changes and the top control keys
 * itself and hands the four chord octaves to describePalette or describeSongKey. Both of these
 * look up the key's entry, resolve it to a chord relative to the key and name it in the key now in
 * force. Nothing is kept between calls, so the text depends on the context, the note and the
 * translator passed in.
 */
#include "music/KeyDescription.h"

#include "engine/harmony/ChordTables.h"
#include "engine/harmony/EntryChord.h"
#include "engine/harmony/KeyRoutes.h"
#include "engine/harmony/KeySlots.h"

namespace tolvane::music
{
namespace
{
int pitchClass (int v) noexcept { return ((v % 12) + 12) % 12; }
// Division that rounds down for negative values too, where plain integer division would round
// towards zero. For -1 it gives -((11 + 1) / 12) = -1 and for -13 it gives -2, so keyName puts
// notes below 0 in the octave that matches their pitch class.
int floorDiv12 (int v) noexcept { return v >= 0 ? v / 12 : -((11 - v) / 12); }

// The keyswitch octave C0..B0; C#0 and D#0 are the way home.
const char* const kKeyswitchAction[12] = {
    NEEDS_TRANS ("bass deep"),
    "",
    NEEDS_TRANS ("bass both octaves"),
    "",
    NEEDS_TRANS ("bass high"),
    NEEDS_TRANS ("bass off"),
    NEEDS_TRANS ("held: every chord broken into single notes - soft falls from the top, hard rises from the bass"),
    NEEDS_TRANS ("register low"),
    NEEDS_TRANS ("harp run + pedal - the harder, the longer (soft: the chord up high, hard: three octaves)"),
    NEEDS_TRANS ("register mid"),
    NEEDS_TRANS ("soft: close voicing / hard: open (two hands)"),
    NEEDS_TRANS ("register high"),
};

// root counts semitones above the key in force, so it is moved to an absolute pitch class before
// it is named: with keyNow 2, root 7 becomes 9. The returned string is a copy, so the local buffer
// may go.
std::string chordName (const KeyContext& c, int root, int quality)
{
    char buf[24];
    chordLabel (pitchClass (c.keyNow + root), quality, c.sound, buf, (int) sizeof buf, c.keyNow, c.minorNow);
    return buf;
}

// Replaces the first "%1" only and returns a format without one unchanged. It runs after
// translation, so a translated sentence can put the song's name wherever its grammar needs it.
std::string fillPercent (std::string format, const std::string& value)
{
    const auto at = format.find ("%1");
    if (at != std::string::npos)
        format.replace (at, 2, value);
    return format;
}

std::string extra (const Translate& tr)
{
    return "  (" + tr ("above a 61-key C0-C5 keyboard: an extra") + ")";
}

std::string describePalette (const KeyContext& c, int note, const std::string& name, const Translate& tr)
{
    // The caller passes only 48..59 and 72..83, so this one comparison tells the two palettes
    // apart.
    const bool isPre = note < 60;
    const BridgePalette& p = isPre ? c.pre : c.bridge;
    const std::string header = tr (isPre ? "PRE-CHORUS" : "BRIDGE") + "  " + name + ": ";
    const int entry = progIndexForKey (note);
    // The count is forced into 0..kEntries before it guards the index, so a wrong count in a
    // palette cannot lead to a read past its chords.
    const int count = p.chordCount < 0 ? 0 : (p.chordCount > kEntries ? kEntries : p.chordCount);
    if (entry >= count)
        return header + tr ("no chord");
    const ProgChord& e = p.chords[entry];
    const EntryChord chord = entryChord (e, c.paletteMinor, c.sound);
    const char* role = e.weight == 2 ? (isPre ? NEEDS_TRANS ("where the pre-chorus starts or ends") : NEEDS_TRANS ("where the bridge starts or ends"))
                       : e.weight == 1 ? (isPre ? NEEDS_TRANS ("one of the pre-chorus' chords") : NEEDS_TRANS ("one of the bridge's chords"))
                                       : NEEDS_TRANS ("another chord that fits");
    return header + chord.label + "  (" + chordName (c, chord.root, chord.quality) + ")  - " + tr (role);
}

std::string describeSongKey (const KeyContext& c, int note, const std::string& name, const Translate& tr)
{
    const bool isVerse = note < 60;
    const std::string header = tr (isVerse ? "VERSE" : "CHORUS") + "  " + name + ": ";
    const int number = isVerse ? c.progression : c.chorus;
    static const MadeSlots none {};
    const Progression* song = songRecord (number, c.made != nullptr ? *c.made : none);
    // With no song behind the number, the key plays one of the key's own chords. The null test on
    // the label is needed because adding a null pointer to a std::string is undefined.
    if (song == nullptr)
    {
        const ChordItem& item = homeChord (pitchClass (note), c.minorNow, c.sound);
        return header + (item.label != nullptr ? item.label : "") + " = " + chordName (c, item.root, item.quality) + "  ("
               + tr ("a chord of the key") + ")";
    }
    const int entry = progIndexForKey (note);
    if (entry >= clampedChordCount (*song))
        return header + tr ("no chord");
    const ProgChord& e = song->chords[entry];
    const EntryChord chord = entryChord (e, song->minor, c.sound);
    std::string named = chordName (c, chord.root, chord.quality);
    // A bass is written after a slash only when the entry has no fill (fill below 0) and names a
    // bass of its own. Like the root it is relative to the key, hence the added keyNow.
    if (e.fill < 0 && e.bass >= 0)
        named += std::string ("/") + noteInKey (e.bass + c.keyNow, c.keyNow, c.minorNow); // spelled as the root is
    const std::string songName = song->name != nullptr ? song->name : "";
    const std::string role = e.weight == 2   ? fillPercent (tr ("a main chord of '%1'"), songName)
                             : e.weight == 1 ? fillPercent (tr ("one of the chords of '%1'"), songName)
                                             : tr ("another chord that fits");
    return header + chord.label + "  (" + named + ")  - " + role;
}
} // namespace

std::string keyName (int note)
{
    return std::string (kFlatNames[pitchClass (note)]) + std::to_string (floorDiv12 (note) - 2);
}

std::string describeKey (const KeyContext& c, int note, const Translate& tr)
{
    const std::string name = keyName (note);
    const int pc = pitchClass (note);
    // With keyswitches turned off, 24..35 match none of the ranges below either and end at the
    // last line as keys that play through unchanged.
    if (note >= 24 && note <= 35 && c.keyswitches)
    {
        // These two return early, which is why their places in kKeyswitchAction can stay empty.
        if (pc == 1 || pc == 3)
            return tr ("WAY HOME") + "  " + name + ": "
                   + tr ("the next chord on the way - press once per chord, in time. For legato, alternate C#0 and D#0: "
                         "press the next one before you let go (the boxes show the way; Way goes to says where it leads)");
        const char* action = kKeyswitchAction[pc];
        if (pc == 8 && c.arpOn)
            action = NEEDS_TRANS ("harp run - no effect while the arpeggio plays (its pedal would blur the pattern)");
        else if (pc == 6 && c.arpOn)
            action = NEEDS_TRANS ("broken chords - no effect while the arpeggio plays (it breaks the chords itself)");
        return tr ("KEYSWITCH") + "  " + name + ": " + tr (action);
    }
    // From 36 up the octaves run verse, pre-chorus, chorus, bridge: the palettes own the second
    // and fourth, the songs the first and third.
    if ((note >= 48 && note <= 59) || (note >= 72 && note <= 83))
        return describePalette (c, note, name, tr);
    if ((note >= 36 && note <= 47) || (note >= 60 && note <= 71))
        return describeSongKey (c, note, name, tr);
    // The pitch class picks the route, so 84 is route 0 and 95 route 11. C5 is note 84, the last
    // key of a C0-C5 keyboard, so the remark about extra keys starts at 85.
    if (note >= 84 && note <= 95)
        return tr ("KEY CHANGE") + "  " + name + ": " + tr (kRoutes[pc].name) + "  - "
               + tr ("changes the key and plays its new I") + (note > 84 ? extra (tr) : std::string());
    if (note == 96)
        return tr ("AUTO FINGERS") + "  " + name + ": "
               + tr ("soft (1-31) off: the mod wheel only sets where the next chord is struck; 32-127 on: the held chord "
                     "climbs at once")
               + extra (tr);
    if (note == 97)
        return tr ("TIMING") + "  " + name + ": "
               + tr ("by how hard: 1-25 Spread, 26-50 Pianist, 51-75 Relaxed, 76-100 Tight, 101-127 Off (dead tight)")
               + extra (tr);
    if (note == 98)
        return tr ("BASS LENGTH") + "  " + name + ": "
               + tr ("by how hard: 1-47 with the chord, 48-79 1/1, 80-103 1/2, 104-119 1/4, 120-127 1/8 - struck once a "
                     "bar, it ends on the beat")
               + extra (tr);
    // Notes above the control keys get their own wording; the line after this one serves those
    // below 24 and the unused keyswitch octave.
    if (note >= 99)
        return name + ": " + tr ("plays through to the instrument");
    return name + ": " + tr ("plays through unchanged");
}
} // namespace tolvane::music
