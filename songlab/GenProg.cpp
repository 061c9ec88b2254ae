/*
 * Turns a made song part between its one-line text and the playable form. Text comes in through
 * fromText, which fills the chords, labels and title of a scratch part and hands it to build. That
 * derives the Progression head from the chords, then has setName write the display name and aim
 * the pointers into the part's own buffers. Copies and title changes end in setName as well, while
 * toText writes the fields back out.
 */
#include "songlab/GenProg.h"

#include "engine/harmony/FillRule.h"
#include "songlab/TextCut.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>

namespace tolvane
{
namespace
{
// Leaves every copied pointer aimed into `from`: prog.name, the chord labels and the entry labels.
// The caller must run setName right after it.
void copyFields (GenProg& to, const GenProg& from) noexcept
{
    to.prog = from.prog;
    to.number = from.number;
    to.length = from.length;
    std::copy (std::begin (from.chords), std::end (from.chords), std::begin (to.chords));
    std::memcpy (to.nameBuf, from.nameBuf, sizeof (to.nameBuf));
    std::memcpy (to.title, from.title, sizeof (to.title));
    std::memcpy (to.labels, from.labels, sizeof (to.labels));
}

// length is a public field, so each loop over the chords takes its bound from here and stays
// inside the arrays.
int clampedLength (int32_t length) noexcept { return std::clamp<int32_t> (length, 0, GenProg::kMaxChords); }

bool isSpace (char c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }

// The leading decimal integer of s from pos (white space, a sign, digits), saturated
// to int32 while it is read. Advances pos past what it read; false when no digit.
bool readInt (std::string_view s, size_t& pos, int32_t& value) noexcept
{
    size_t i = pos;
    while (i < s.size() && isSpace (s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    if (i >= s.size() || s[i] < '0' || s[i] > '9')
        return false;
    int64_t v = 0;
    // The negative limit is one larger, so that "-2147483648" is read exactly. With v never above
    // 2147483648, v * 10 + 9 stays far inside int64, and "99999999999" ends as 2147483647.
    const int64_t limit = negative ? -(int64_t) INT32_MIN : INT32_MAX;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = std::min<int64_t> (v * 10 + (s[i] - '0'), limit);
    value = (int32_t) (negative ? -v : v);
    pos = i;
    return true;
}

int32_t leadingInt (std::string_view s) noexcept
{
    size_t pos = 0;
    int32_t v = 0;
    return readInt (s, pos, v) ? v : 0;
}

// C++ remainders keep the sign, so 12 is added before the second one: -1 gives 11, and 14 gives 2.
int32_t pitchClass (int32_t v) noexcept { return ((v % 12) + 12) % 12; }

// One chord piece "root,quality,bass,label"; false when fewer than three integers.
bool readChord (std::string_view piece, GenChord& chord, char (&label)[GenProg::kLabelBytes + 1]) noexcept
{
    int32_t v[3] = { 0, 0, -1 };
    size_t pos = 0;
    for (int k = 0; k < 3; ++k)
    {
        if (k > 0)
        {
            if (pos >= piece.size() || piece[pos] != ',')
                return false;
            ++pos;
        }
        if (! readInt (piece, pos, v[k]))
            return false;
    }
    // The label is optional and takes the rest of the piece, later commas included. Anything but a
    // comma after the third number leaves it empty.
    std::string_view text;
    if (pos < piece.size() && piece[pos] == ',')
        text = piece.substr (pos + 1);
    copyCleanText (text, label, GenProg::kLabelBytes, TextRule::label);
    chord.root = pitchClass (v[0]);
    chord.quality = std::clamp<int32_t> (v[1], 0, 23);
    // Any negative bass means root position, so it must not go through pitchClass, which would
    // turn -1 into the real bass note 11.
    chord.bass = v[2] < 0 ? -1 : v[2] % 12;
    return true;
}
} // namespace

GenProg::GenProg() noexcept
    : prog {}
{
    prog.name = nameBuf;
    for (int i = 0; i < kMaxChords; ++i)
        chords[i].label = labels[i];
}

// The delegated constructor gives valid pointers, copyFields overwrites them with the source's,
// and setName aims them at this object again.
GenProg::GenProg (const GenProg& other) noexcept
    : GenProg()
{
    copyFields (*this, other);
    setName();
}

// The texts lie inside the object, so there is nothing to steal: a move is a copy and leaves the
// source as it was.
GenProg::GenProg (GenProg&& other) noexcept
    : GenProg (static_cast<const GenProg&> (other))
{
}

GenProg& GenProg::operator= (const GenProg& other) noexcept
{
    // memcpy and std::copy must not be given the same memory as source and target.
    if (this != &other)
    {
        copyFields (*this, other);
        setName();
    }
    return *this;
}

GenProg& GenProg::operator= (GenProg&& other) noexcept { return *this = static_cast<const GenProg&> (other); }

void GenProg::build (int32_t group, bool minor)
{
    // Starting from a blank head lets build run again on the same part, as stepCount and the
    // entries count up from zero.
    prog = Progression {};
    prog.group = group;
    prog.minor = minor;
    const int n = clampedLength (length);
    int entries = 0;
    int uses[kEntries] = {};
    for (int i = 0; i < n; ++i)
    {
        // Finds the entry with the same root, quality and bass, or stops at `entries` when the
        // chord is new. Roots 0, 7, 0, 5 with equal quality and bass give three entries, steps 0,
        // 1, 0, 2 and uses 2, 1, 1.
        int e = 0;
        while (e < entries && ! (prog.chords[e].root == chords[i].root && prog.chords[e].quality == chords[i].quality
                                 && prog.chords[e].bass == chords[i].bass))
            ++e;
        if (e == entries)
            prog.chords[entries++] = ProgChord { chords[i].root, chords[i].quality, chords[i].bass, labels[i], kFillOwn, 1 };
        prog.steps[prog.stepCount++] = e;
        ++uses[e];
    }

    // Main chords: most used first; a tie goes to the key's own root, then to first use.
    int order[kEntries];
    for (int e = 0; e < entries; ++e)
        order[e] = e;
    // Only the index list is sorted, since the steps refer to entries by position. With roots 5,
    // 7, 0, 9 used once each the order becomes 0, 5, 7, 9, so roots 0 and 5 become the main
    // chords.
    std::stable_sort (order, order + entries, [&] (int a, int b) {
        if (uses[a] != uses[b])
            return uses[a] > uses[b];
        return prog.chords[a].root == 0 && prog.chords[b].root != 0;
    });
    for (int k = 0; k < std::min (entries, 2); ++k)
        prog.chords[order[k]].weight = 2;

    // The weights are set before the fill rule gets the entries. setName comes last, as it needs
    // the final fill marks to give each entry its label and must restore the name that the reset
    // dropped.
    prog.chordCount = applyFillRule (prog.chords, entries, minor);
    setName();
}

void GenProg::setName()
{
    if (title[0] != '\0')
        copyCleanText (std::string_view (title, strnlen (title, sizeof (title))), nameBuf, kTextBytes, TextRule::textTitle);
    else
    {
        // Written by hand rather than by snprintf: every copy of a part names it
        // again, and a Song Lab list is copied whole when it is saved.
        static constexpr char prefix[] = "Song Lab ", suffix[] = " chorus";
        char* end = std::copy (prefix, prefix + sizeof (prefix) - 1, nameBuf);
        // 7 gives "Song Lab 7" and 1003 gives "Song Lab 3 chorus". The longest result is under 30
        // characters, so the suffix fits too; to_chars writes no NUL, hence the one added below.
        end = std::to_chars (end, nameBuf + kTextBytes, number < 1000 ? (int) number : (int) (number - 1000)).ptr;
        if (number >= 1000)
            end = std::copy (suffix, suffix + sizeof (suffix) - 1, end);
        *end = '\0';
    }

    prog.name = nameBuf;
    // Every chord, not only those below length, so that no copied pointer is left
    // pointing into another part.
    for (int i = 0; i < kMaxChords; ++i)
        chords[i].label = labels[i];
    const int n = clampedLength (length);
    for (auto& entry : prog.chords)
    {
        // Only entries that stand for the part's own chords take a label from it; filled ones
        // carry null.
        if (entry.fill != kFillOwn)
        {
            entry.label = nullptr;
            continue;
        }
        entry.label = "";
        // The first matching chord wins, as in build, so a chord repeated under another label
        // shows the label of its first use.
        for (int j = 0; j < n; ++j)
            if (chords[j].root == entry.root && chords[j].quality == entry.quality && chords[j].bass == entry.bass)
            {
                entry.label = labels[j];
                break;
            }
    }
}

// When nothing is left of the text after cleaning, the part goes back to its numbered name.
void GenProg::setTitle (const std::string& text)
{
    copyCleanText (text, title, kTextBytes, TextRule::title);
    setName();
}

std::string GenProg::toText() const
{
    const int n = clampedLength (length);
    // A part with chords but no steps has not been through build, so its group and mode are not
    // known yet and it counts as empty.
    if (n < 1 || prog.stepCount < 1)
        return {};
    std::string out = "1;g=" + std::to_string (prog.group) + ";m=" + (prog.minor ? "1" : "0") + ";n=" + std::to_string (number);
    if (title[0] != '\0')
        out += ";t=" + std::string (title, strnlen (title, sizeof (title)));
    out += ";c=";
    for (int i = 0; i < n; ++i)
    {
        if (i > 0)
            out += '|';
        out += std::to_string (chords[i].root) + ',' + std::to_string (chords[i].quality) + ','
               + std::to_string (chords[i].bass) + ',' + std::string (labels[i], strnlen (labels[i], sizeof (labels[i])));
    }
    return out;
}

bool GenProg::fromText (std::string_view text, GenProg& out)
{
    if (text.size() <= 2 || text[0] != '1' || text[1] != ';')
        return false;
    GenProg part;
    // Outside the accepted range 0 to 16, so a text without a group field is refused at the end.
    int32_t group = -1;
    bool minor = false;
    int count = 0;
    size_t start = 2;
    // `start` goes one past the separator, and past the end of the text after the last field,
    // which ends the loop. Fields may come in any order, and unknown or malformed ones are
    // skipped.
    while (start <= text.size())
    {
        size_t end = text.find (';', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view field = text.substr (start, end - start);
        start = end + 1;
        if (field.size() < 2 || field[1] != '=')
            continue;
        const std::string_view value = field.substr (2);
        switch (field[0])
        {
            case 'g': group = leadingInt (value); break;
            case 'm': minor = leadingInt (value) != 0; break;
            case 'n': part.number = leadingInt (value); break;
            case 't': copyCleanText (value, part.title, kTextBytes, TextRule::textTitle); break;
            case 'c':
            {
                size_t from = 0;
                while (count < kMaxChords && from <= value.size())
                {
                    size_t bar = value.find ('|', from);
                    if (bar == std::string_view::npos)
                        bar = value.size();
                    // A piece that cannot be read does not advance count, so the next one takes
                    // its slot and the chords stay without gaps. Pieces after the eighth chord are
                    // ignored.
                    if (readChord (value.substr (from, bar - from), part.chords[count], part.labels[count]))
                        ++count;
                    from = bar + 1;
                }
                break;
            }
            default: break;
        }
    }
    if (group < 0 || group > 16 || count == 0)
        return false;
    part.length = count;
    for (int i = count; i < kMaxChords; ++i)
        part.labels[i][0] = '\0';
    // The title and number must be in place by now, because build names the part from them.
    // Assigning to `out` then aims the pointers at its own buffers.
    part.build (group, minor);
    out = part;
    return true;
}
} // namespace tolvane
