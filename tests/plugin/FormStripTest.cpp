// The form strip's model: its text through the engine's grammar, the cells' geometry and
// clicks, the menus and their results, the ready forms and the variation controls.
#include "tests/plugin/FormStripSupport.h"
#include "tests/plugin/LookSupport.h"
#include "tests/plugin/ProcessorFixture.h"

#include <cstdlib>
#include <map>
#include <random>

using namespace zevo::test;
using Item = FormStrip::Item;

namespace
{
// A strip laid out at the window's size, recording what it reports.
struct Strip
{
    // The callbacks hold this object's address, so a Strip has to stay where it was made: a copy
    // would go on recording into the first one.
    Strip()
    {
        strip.setSize (900, 134);
        strip.onChange = [this] (const juce::String& text) { changes.add (text); };
        strip.onRestart = [this] { ++restarts; };
        strip.onNewSection = [this] (wchar_t c) { sections += juce::String::charToString ((juce::juce_wchar) c); };
        strip.onVariation = [this] (int v) { variations.add (v); };
        strip.onSoloColours = [this] (int v) { soloColours.add (v); };
    }
    // Runs the plain constructor first, so the callbacks are already set when the form is read.
    // Reading a form reports nothing, which is why tests can expect the lists to start empty.
    explicit Strip (const char* form) : Strip() { strip.parse (form); }

    // The top left of the strip's cells.
    float x0() const { return (float) strip.stripArea.getX(); }
    float y0() const { return (float) strip.stripArea.getY(); }

    FormStrip strip;
    juce::StringArray changes;
    int restarts = 0;
    juce::String sections;
    juce::Array<int> variations, soloColours;
};

struct MenuEntry
{
    juce::String text;
    bool ticked = false;
};

// Every item with an id, through the sub-menus; the sub-menus' titles apart.
struct MenuContents
{
    explicit MenuContents (const juce::PopupMenu& menu)
    {
        // The iterator is told to go into sub-menus, so one loop sees the whole tree. Titles are
        // sorted out before ids are looked at, and separators, with id 0, fall through all the
        // branches.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        {
            const auto& item = it.getItem();
            if (item.isSectionHeader)
                headers.add (item.text);
            else if (item.subMenu != nullptr)
                subMenus.add (item.text);
            else if (item.itemID != 0)
                entries[item.itemID] = { item.text, item.isTicked };
        }
    }
    // Ids come out in rising order, as the map keeps them, and not in the order the menu shows.
    // Expected lists have to be written the same way.
    juce::StringArray ticked() const
    {
        juce::StringArray ids;
        for (const auto& [id, entry] : entries)
            if (entry.ticked)
                ids.add (juce::String (id));
        return ids;
    }
    juce::String ids() const
    {
        juce::StringArray all;
        for (const auto& [id, entry] : entries)
            all.add (juce::String (id));
        return all.joinIntoString (" ");
    }
    // Keyed by the item id, so if two items shared an id only the later one would remain.
    std::map<int, MenuEntry> entries;
    juce::StringArray headers, subMenus;
};
} // namespace

// Checks the grammar in both directions: what a text is read as, and the one spelling it is
// written back in.
TEST (FormStripText, ReadsAndWritesThePartsTable)
{
    // A field is read only in its place: way, length, octave, variation, key. In "A#3:8" the
    // length comes after the variation and is dropped. Lengths, variations and keys out of range
    // are cut to the nearest end (100 bars to 64, +9 to +7), while a way of 9 or 0 is no way at
    // all. In "I@S:8" the S is no octave, so the intro falls back to B and S starts a part. The
    // last row has seventeen letters and keeps sixteen.
    const struct { const char* text; const char* written; } rows[] = {
        { "", "" },
        { "I:4 A:8 P:4 B:8 A:8 P:4 B:8 C:8 B:8+1 B:8+1 O:4", "I:4@BA:8P:4B:8A:8P:4B:8C:8B:8+1B:8+1O:4@B" },
        { "S:16@A", "S:16@A" },       { "s:16@a", "S:16@A" },  { "S:8", "S:8@A" },     { "A3:8", "A3:8" },
        { "A9", "A" },                { "A0:8", "A" },         { "A:", "A" },          { "A:100", "A:64" },
        { "A#", "A" },                { "A#1500", "A#999" },   { "A#3:8", "A#3" },     { "A+9", "A+7" },
        { "A-9", "A-6" },             { "A-0", "A" },          { "A+", "A" },          { "I@X", "I@B" },
        { "I@S:8", "I@BS:8@A" },      { "I@", "I@B" },         { "A:8, B:8 / C:8", "A:8B:8C:8" },
        { "A B C I O P S A B C I O P S A B C", "ABCI@BO@BPS@AABCI@BO@BPS@AAB" },
    };
    // One strip takes all the rows, so this also shows that parse replaces the parts of the row
    // before and does not add to them.
    FormStrip strip;
    for (const auto& row : rows)
    {
        strip.parse (row.text);
        EXPECT_EQ (strip.toText(), row.written) << row.text;
    }

    // The fields of each part, as the Part's table reads them.
    const struct { const char* text; Item item; } parts[] = {
        { "S:16@A", { 'S', 0, 16, 0, 0, 0 } },   { "A3:8", { 'A', 3, 8, 2, 0, 0 } },
        { "A#3:8", { 'A', 0, 0, 2, 3, 0 } },     { "I@X", { 'I', 0, 0, 2, 0, 0 } },
        { "o2:4@p#7-2", { 'O', 2, 4, 1, 7, -2 } }, { "A@C", { 'A', 0, 0, 3, 0, 0 } },
    };
    // The item's numbers are way, bars, octave, variation and key, in that order. "o2:4@p#7-2"
    // gives 2, 4, 1, 7, -2, with octaves counted A 0, P 1, B 2, C 3.
    for (const auto& row : parts)
    {
        strip.parse (row.text);
        ASSERT_EQ (strip.items.size(), 1) << row.text;
        // Compares the items themselves, because the text can hide a difference: "A@C" keeps
        // octave 3 in the item although a verse is written without one.
        EXPECT_TRUE (strip.items[0] == row.item) << row.text;
    }
    strip.parse ("AAAAAAAAAAAAAAAAAAAA");
    EXPECT_EQ (strip.items.size(), 16);
}

// Strip and processor each read the same text, and both have to arrive at the same numbers; a
// change to the grammar on one side only shows up here.
TEST (FormStripText, RandomPartsRoundTripThroughTheStripAndTheProcessor)
{
    TolvaneChordsProcessor p;
    // A fixed seed, so a failing round comes back the same on the next run.
    std::mt19937 random (26);
    // Both ends are included. The zeros drawn below therefore cover parts with no way, no length
    // and no variation.
    auto pick = [&random] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };
    const char letters[] = "APBCIOS";
    for (int round = 0; round < 400; ++round)
    {
        FormStrip strip, back;
        const int count = pick (0, 16);
        for (int i = 0; i < count; ++i)
        {
            const int letter = letters[pick (0, 6)];
            // Items are put in directly and not parsed, so toText is tested with values that no
            // reading of a text has tidied first.
            strip.items.add ({ letter, pick (0, 8), pick (0, 64), pick (0, 3), pick (0, 999), pick (-6, 7) });
        }
        const auto text = strip.toText();
        back.parse (text);
        // Has to stop the test on a mismatch, since the loop below indexes back by the count of
        // the first strip.
        ASSERT_EQ (back.items.size(), count) << text;
        for (int i = 0; i < count; ++i)
        {
            auto want = strip.items[i];
            if (want.letter != 'I' && want.letter != 'O' && want.letter != 'S')
                want.playsOn = 2; // the own-octave parts carry no octave in the text
            EXPECT_TRUE (back.items[i] == want) << text << " part " << i;
        }

        p.setForm (text);
        EXPECT_EQ (p.getForm(), text);
        ASSERT_EQ (p.formCount.load(), count);
        for (int i = 0; i < count; ++i)
        {
            // Compared with the parts read back and not with the ones drawn: the octave of a
            // verse, pre-chorus, chorus or bridge is lost in the text, and the processor has seen
            // only the text.
            EXPECT_EQ (p.formBars[i].load(), back.items[i].bars);
            EXPECT_EQ (p.formKeyShift[i].load(), back.items[i].keyShift);
            EXPECT_EQ (p.formPlaysOn[i].load(), back.items[i].playsOn);
        }
    }
}

// Feeds random bytes, mostly not valid UTF-8, and checks that whatever comes out lies within the
// ranges the rest of the strip counts on.
TEST (FormStripText, AnyBytesReachThePartsOnlyThroughTheGrammar)
{
    std::mt19937 random (7);
    FormStrip strip;
    for (int round = 0; round < 2000; ++round)
    {
        // Between 0 and 59 bytes, so the empty text comes up too.
        std::string bytes ((size_t) (random() % 60), ' ');
        for (auto& b : bytes)
            b = (char) (random() % 256);
        strip.parse (juce::String::fromUTF8 (bytes.data(), (int) bytes.size()));
        ASSERT_LE (strip.items.size(), 16);
        for (const auto& item : strip.items)
        {
            ASSERT_TRUE (juce::String ("APBCIOS").containsChar ((juce::juce_wchar) item.letter));
            ASSERT_TRUE (item.wayChords >= 0 && item.wayChords <= 8 && item.bars >= 0 && item.bars <= 64);
            ASSERT_TRUE (item.playsOn >= 0 && item.playsOn <= 3 && item.variation >= 0 && item.variation <= 999);
            ASSERT_TRUE (item.keyShift >= -6 && item.keyShift <= 7);
        }
        // The written text is a fixed point.
        const auto text = strip.toText();
        strip.parse (text);
        ASSERT_EQ (strip.toText(), text);
    }
}

// Works in offsets from the strip's top left. Cells start every 50 px; a part's hit area runs from
// 2 px before its cell to 44 px after its start, and from 8 down to 62. With three parts the add
// cell starts at 150.
TEST (FormStripGeometry, HoverFollowsTheHitAreasAndTheAddCell)
{
    Strip s ("A B2 C");
    const float x = s.x0(), y = s.y0();
    EXPECT_EQ (s.strip.stripArea, juce::Rectangle<int> (2, 4, 896, 62));
    // Right and bottom edges lie outside the area and left and top edges inside, so the rows come
    // in pairs just either side of an edge: 43.9 hits part 0, while 44.0 hits nothing.
    const struct { float dx, dy; int hover; } rows[] = {
        { -2.0f, 8.0f, 0 },        // the hit area's left edge is inside
        { -2.1f, 20.0f, -1 },
        { 43.9f, 20.0f, 0 },       // 46 wide
        { 44.0f, 20.0f, -1 },      // its right edge is outside, and so in no cell
        { 48.0f, 20.0f, 1 },       // the next part's area starts 2 px before its cell
        { 60.0f, 61.9f, 1 },       // the 18 px under the cell count
        { 60.0f, 62.0f, -1 },
        { 60.0f, 7.9f, -1 },
        { 150.0f, 8.0f, 3 },       // the add cell after the last part
        { 191.9f, 43.9f, 3 },
        { 192.0f, 20.0f, -1 },     // its hit area is its drawn rectangle
        { 150.0f, 50.0f, -1 },     // nothing under the add cell
        { 149.0f, 20.0f, -1 },
    };
    for (const auto& row : rows)
    {
        s.strip.mouseMove (mouseAt (s.strip, { x + row.dx, y + row.dy }));
        EXPECT_EQ (s.strip.hoverIndex, row.hover) << row.dx << ", " << row.dy;
    }
    // Hovers a part first, so the -1 after the exit comes from the exit and is not left over from
    // the last row.
    s.strip.mouseMove (mouseAt (s.strip, { x + 10, y + 20 }));
    s.strip.mouseExit (mouseAt (s.strip, { -5, -5 }));
    EXPECT_EQ (s.strip.hoverIndex, -1);

    // With sixteen parts there is no add cell: hovering and clicking after the last does nothing.
    Strip full ("AAAAAAAAAAAAAAAA");
    // The place where a seventeenth cell would be: 50 * 16 is its start and 10 goes a little way
    // into it, still inside the 896 px of the strip.
    const juce::Point<float> after (full.x0() + 50 * 16 + 10, full.y0() + 20);
    full.strip.mouseMove (mouseAt (full.strip, after));
    EXPECT_EQ (full.strip.hoverIndex, -1);
    full.strip.mouseDown (mouseAt (full.strip, after));
    // dismissAllActiveMenus returns whether a menu was open, so a false here means that the click
    // opened none.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    // The result is refused even when it arrives without a click, so the limit of sixteen does not
    // rest on the add cell being hidden.
    full.strip.applyAddMenuResult (1);
    EXPECT_EQ (full.strip.items.size(), 16);
    EXPECT_TRUE (full.changes.isEmpty());
}

// The badge goes round 0, 1, 2, 3, 4, 8 and back to 0. A text may also hold 5, 6 or 7: a step
// forward from these gives 0, a step back gives 4. Values outside 0..8 count as the nearer end, so
// -3 steps to 1 as 0 does, and 99 steps back to 4 as 8 does.
TEST (FormStripGeometry, WayBadgeStepsByClickAndPopupClick)
{
    const struct { int way; bool back; int next; } steps[] = {
        { 0, false, 1 }, { 1, false, 2 }, { 4, false, 8 }, { 8, false, 0 }, { 5, false, 0 }, { 6, false, 0 },
        { 7, false, 0 }, { 1, true, 0 },  { 0, true, 8 },  { 8, true, 4 },  { 6, true, 4 },  { 2, true, 1 },
        { -3, false, 1 }, { 99, true, 4 },
    };
    for (const auto& row : steps)
        EXPECT_EQ (FormStrip::stepWay (row.way, row.back), row.next) << row.way << (row.back ? " back" : "");

    using M = juce::ModifierKeys;
    // The last part of each form is the one clicked, so "B A3" shows that the step goes to the
    // part under the mouse and not to the first.
    const struct { const char* form; int mods; const char* after; } clicks[] = {
        { "A8", M::leftButtonModifier, "A" },                          // the badge goes away
        { "A1", M::rightButtonModifier, "A" },
        { "A6", M::leftButtonModifier, "A" },
        { "A6", M::rightButtonModifier, "A4" },
        { "A6", M::leftButtonModifier | M::ctrlModifier, "A4" },        // Ctrl with the left button is a popup click
        { "B A3", M::leftButtonModifier, "BA4" },
    };
    for (const auto& row : clicks)
    {
        Strip s (row.form);
        const int last = s.strip.items.size() - 1;
        const auto badge = s.strip.badgeHitArea (last);
        // This point lies in both the badge and the cell. With a way set the badge has to win, or
        // the click would open the part's menu.
        s.strip.mouseDown (mouseAt (s.strip, badge.getTopLeft() + juce::Point<float> (1.0f, 12.0f), M (row.mods)));
        EXPECT_EQ (s.strip.toText(), row.after) << row.form;
        // Comparing the whole list also checks that the click reported once and not twice.
        EXPECT_EQ (s.changes, juce::StringArray (row.after));
        EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "the badge's click opened a menu";
    }

    // Where the badge overlaps the cell, a click on a part without a way opens its menu.
    Strip plain ("A");
    plain.strip.mouseDown (mouseAt (plain.strip, plain.strip.badgeHitArea (0).getTopLeft() + juce::Point<float> (1.0f, 12.0f)));
    EXPECT_TRUE (plain.changes.isEmpty());
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    // Lets the messages of the closed menu run out while the strip still exists, and before the
    // next test.
    pumpMessages (20);
}

TEST (FormStripMenus, AddMenuItems)
{
    LanguageScope english (1);
    // The menu is built without a strip or a window, so its items can be read with no display.
    const MenuContents add (FormStrip::addMenu());
    EXPECT_EQ (add.headers, juce::StringArray ("Add a part"));
    EXPECT_EQ (add.ids(), "1 2 3 4 5 6 7");
    EXPECT_EQ (add.entries.at (1).text, "Verse (A)  -  C1");
    EXPECT_EQ (add.entries.at (7).text, "Solo (S)  -  borrows an octave, richer chords");
    EXPECT_TRUE (add.ticked().isEmpty());

    // Intro, outro and solo come with an octave, which their text spells out even when it is the
    // default: B for the first two, A for the solo. The ids 0 (dismissed) and 8 (not in the menu)
    // add nothing and report nothing.
    const struct { int id; const char* text; } adds[] = {
        { 1, "A" }, { 2, "P" }, { 3, "B" }, { 4, "C" }, { 5, "I@B" }, { 6, "O@B" }, { 7, "S@A" }, { 0, "" }, { 8, "" },
    };
    for (const auto& row : adds)
    {
        Strip s;
        s.strip.applyAddMenuResult (row.id);
        EXPECT_EQ (s.strip.toText(), row.text) << row.id;
        EXPECT_EQ (s.changes.size(), row.id >= 1 && row.id <= 7 ? 1 : 0);
    }
}

// The expected ids follow the part: octaves (200 up) only for I, O and S, solo colours (210, 211)
// only for S, a new section (950, 951) for P and C, and 401 to 403 only when the part has a
// variation of its own.
TEST (FormStripMenus, PartMenuItemsAndTicksFollowThePart)
{
    LanguageScope english (1);
    // An id is 100 plus the number of bars; 100 itself is the automatic length, so a part with
    // bars 0 has it ticked.
    const char* common = "100 102 104 108 112 116 124 132";
    // 300 plus the way's chords, offering the same values the badge steps through. 5 to 7 can be
    // typed in a form but have no item.
    const char* ways = "300 301 302 303 304 308";
    // 520 plus the shift: 517 is -3 and 527 is +7. No shift is 500 and not 520, and -6 to -4 and
    // +6 are not offered although a text may hold them.
    const char* keys = "500 517 518 519 521 522 523 524 525 527";
    const struct { Item item; int solo; const char* header; juce::String ids; const char* ticked; juce::StringArray subMenus; } rows[] = {
        { { 'A', 0, 8, 2, 0, 0 }, 0, "A  -  verse", juce::String (common) + " " + ways + " 400 404 " + keys + " 900",
          "108 300 400 500", { "Length", "Way out: chords", "Variation", "Key" } },
        { { 'P', 3, 0, 2, 0, 2 }, 0, "P  -  pre-chorus",
          juce::String (common) + " " + ways + " 400 404 " + keys + " 900 950", "100 303 400 522",
          { "Length", "Way out: chords", "Variation", "Key  (+2)" } },
        { { 'C', 8, 32, 2, 999, -3 }, 0, "C  -  bridge",
          juce::String (common) + " " + ways + " 400 401 402 403 404 " + keys + " 900 951", "132 308 401 517",
          { "Length", "Way out: chords", "Variation", "Key  (-3)" } },
        { { 'I', 0, 4, 3, 0, 0 }, 0, "I  -  intro",
          juce::String (common) + " 200 201 202 203 " + ways + " 400 404 " + keys + " 900", "104 203 300 400 500",
          { "Length", "Plays on", "Way out: chords", "Variation", "Key" } },
        { { 'O', 1, 0, 2, 0, 0 }, 0, "O  -  outro",
          juce::String (common) + " 200 201 202 203 " + ways + " 400 404 " + keys + " 900", "100 202 301 400 500",
          { "Length", "Plays on", "The ending: chords", "Variation", "Key" } },
        { { 'S', 0, 16, 0, 0, 0 }, 1, "S  -  solo",
          juce::String (common) + " 200 201 202 203 210 211 " + ways + " 400 404 " + keys + " 900", "116 200 211 300 400 500",
          { "Length", "Plays on", "Solo colours", "Way out: chords", "Variation", "Key" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.header);
        // The last argument is the song's own variation. It only fills the text of item 400 here,
        // whichever variation the part has.
        const MenuContents menu (FormStrip::partMenu (row.item, row.solo, 42));
        EXPECT_EQ (menu.headers, juce::StringArray (row.header));
        EXPECT_EQ (menu.ids(), row.ids);
        EXPECT_EQ (menu.ticked().joinIntoString (" "), row.ticked);
        EXPECT_EQ (menu.subMenus, row.subMenus);
        EXPECT_EQ (menu.entries.at (400).text, "Follow the song's (42)");
        EXPECT_EQ (menu.entries.at (900).text, "Remove");
    }

    // With its own number at 999 the next one wraps to 1; below, a part at 1 has 999 as its
    // previous.
    const MenuContents own (FormStrip::partMenu ({ 'B', 0, 0, 2, 999, 0 }, 0, 7));
    EXPECT_EQ (own.entries.at (401).text, "Its own: 999");
    EXPECT_EQ (own.entries.at (402).text, "Next (1)");
    EXPECT_EQ (own.entries.at (403).text, "Previous (998)");
    EXPECT_EQ (own.entries.at (404).text, "Another of its own");
    const MenuContents first (FormStrip::partMenu ({ 'B', 0, 0, 2, 1, 0 }, 0, 7));
    EXPECT_EQ (first.entries.at (403).text, "Previous (999)");
    const MenuContents fresh (FormStrip::partMenu ({ 'B', 0, 0, 2, 0, 0 }, 0, 7));
    EXPECT_EQ (fresh.entries.at (404).text, "Its own (a new one)");
    EXPECT_EQ (fresh.entries.at (100).text, "Auto (one pass of its song)");
    EXPECT_EQ (fresh.entries.at (124).text, "24 bars");
    EXPECT_EQ (fresh.entries.at (301).text, "1 chord");
    EXPECT_EQ (fresh.entries.at (308).text, "8 chords");
    EXPECT_EQ (fresh.entries.at (525).text, "+5  (the IV key)");
    EXPECT_EQ (fresh.entries.at (517).text, "-3  (down a minor 3rd)");
}

// Calls the results directly, without a menu. Each row says how many form changes are reported,
// and through which other callback a result goes when it leaves the form alone.
TEST (FormStripMenus, PartMenuResultsByIndexAndId)
{
    // A solo of -1 means that no solo colour may be reported; 0 and 1 are the values expected. Ids
    // are checked against the part they are for: 950 makes a section from a pre-chorus but does
    // nothing on a verse.
    const struct { const char* form; int index, id; const char* after; int changes; const char* sections; int solo; } rows[] = {
        { "A:8", 0, 104, "A:4", 1, "", -1 },
        { "A:8", 0, 100, "A", 1, "", -1 },
        { "I:4", 0, 201, "I:4@P", 1, "", -1 },
        { "S", 0, 203, "S@C", 1, "", -1 },
        { "A B", 1, 303, "AB3", 1, "", -1 },
        { "A3", 0, 300, "A", 1, "", -1 },
        { "A#5", 0, 400, "A", 1, "", -1 },
        { "A#999", 0, 402, "A#1", 1, "", -1 },
        { "A#1", 0, 403, "A#999", 1, "", -1 },
        { "A#7", 0, 401, "A#7", 0, "", -1 },        // its own number: nothing
        { "A", 0, 525, "A+5", 1, "", -1 },
        { "A+5", 0, 517, "A-3", 1, "", -1 },
        { "A+5", 0, 500, "A", 1, "", -1 },
        { "P C", 0, 950, "PC", 0, "P", -1 },       // a new section: the form stays
        { "P C", 1, 951, "PC", 0, "C", -1 },
        { "S", 0, 211, "S@A", 0, "", 1 },          // solo colours: onSoloColours, not onChange
        { "S", 0, 210, "S@A", 0, "", 0 },
        { "A:8", 0, 0, "A:8", 0, "", -1 },         // dismissed
        { "A:8", 1, 104, "A:8", 0, "", -1 },       // the part is gone
        { "A:8", -1, 104, "A:8", 0, "", -1 },
        // Ids the part's menu does not offer change nothing.
        { "A", 0, 950, "A", 0, "", -1 },
        { "A", 0, 199, "A", 0, "", -1 },
        { "A", 0, 201, "A", 0, "", -1 },
        { "A", 0, 599, "A", 0, "", -1 },
        { "A", 0, 450, "A", 0, "", -1 },
        { "A", 0, 211, "A", 0, "", -1 },
        { "A", 0, 953, "A", 0, "", -1 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.form) + " " + juce::String (row.index) + " " + juce::String (row.id));
        Strip s (row.form);
        s.strip.applyPartMenuResult (row.index, row.id);
        EXPECT_EQ (s.strip.toText(), row.after);
        EXPECT_EQ (s.changes.size(), row.changes);
        // Guards the index below: rows that expect no change have an empty list.
        if (row.changes > 0)
        {
            EXPECT_EQ (s.changes[0], row.after);
        }
        EXPECT_EQ (s.sections, row.sections);
        EXPECT_EQ (s.soloColours.size(), row.solo >= 0 ? 1 : 0);
        if (row.solo >= 0)
        {
            // The strip keeps the chosen colours itself as well as reporting them, so its next
            // menu can tick the right item.
            EXPECT_EQ (s.strip.soloColours, row.solo);
        }
    }

    // Another of its own: a number of 1..999, sent once.
    for (int round = 0; round < 50; ++round)
    {
        // A new strip each time, because the number is drawn at random and one draw would say
        // little about the range. 0 must not come up: it means that the part follows the song's.
        Strip s ("B");
        s.strip.applyPartMenuResult (0, 404);
        const int v = s.strip.items[0].variation;
        EXPECT_TRUE (v >= 1 && v <= 999) << v;
        EXPECT_EQ (s.changes.size(), 1);
    }
}

// Removing a part before the playing one moves the index back by one; otherwise it stays, and in
// the end it is held to the last part left. With "ABC" at 2, removing 2 leaves two parts, so 2
// becomes 1. An empty form gives 0.
TEST (FormStripMenus, RemoveMovesThePlayingPartAsTheFormShrinks)
{
    const struct { const char* form; int now, remove; const char* after; int nowAfter; } rows[] = {
        { "ABC", 2, 2, "AB", 1 },  // the last part while it plays: the new last
        { "ABC", 1, 2, "AB", 1 },  // after the playing part: unchanged
        { "ABC", 1, 0, "BC", 0 },  // before it: one back
        { "ABC", 1, 1, "AC", 1 },  // the playing part itself: the next slides in
        { "ABC", 0, 0, "BC", 0 },
        { "ABC", 2, 0, "BC", 1 },
        { "ABC", 7, 1, "AC", 1 },  // past the end: kept in range
        { "A", 0, 0, "", 0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.form) + " now " + juce::String (row.now) + " remove " + juce::String (row.remove));
        Strip s (row.form);
        // Set by hand, as no processor runs here. It may lie beyond the parts, as the 7 in the
        // table does.
        s.strip.nowIndex = row.now;
        s.strip.applyPartMenuResult (row.remove, 900);
        EXPECT_EQ (s.strip.toText(), row.after);
        EXPECT_EQ (s.strip.nowIndex, row.nowAfter);
        EXPECT_EQ (s.changes, juce::StringArray (row.after));
    }
}

// Uses the handlers a menu would call when answered, without opening one, so a late answer can be
// played out step by step and with no display.
TEST (FormStripMenus, DismissedStaleOrOrphanedResultsChangeNothing)
{
    Strip s ("A:8 B:8 C:8");
    // Each handler remembers the form as it is when the handler is made, so these two have to be
    // made before the form is changed below.
    auto part = s.strip.partMenuHandler (1);
    auto add = s.strip.addMenuHandler();
    part (0);
    add (0);
    EXPECT_TRUE (s.changes.isEmpty());

    // A state restore or a song load changed the parts while the menus were open.
    s.strip.parse ("B:8 A:8");
    part (900);
    add (3);
    EXPECT_EQ (s.strip.toText(), "B:8A:8");
    EXPECT_TRUE (s.changes.isEmpty());

    // The same text read again is no change: the result applies.
    s.strip.parse ("B:8 A:8");
    // Made after the second form was read, so that form is the one it holds its answer against.
    auto again = s.strip.partMenuHandler (1);
    // Other letter case and no space, yet the strip writes both as "B:8A:8". What counts is the
    // form and not how it was typed, so Remove takes out the second part.
    s.strip.parse ("b:8a:8");
    again (900);
    EXPECT_EQ (s.strip.toText(), "B:8");

    // The strip is gone before the answer.
    auto gone = std::make_unique<FormStrip>();
    gone->parse ("A");
    // These handlers outlive their strip, as a menu's answer can. They have to notice that it is
    // gone before touching it; the check is simply that the two calls below come back.
    auto late = gone->partMenuHandler (0);
    auto lateAdd = gone->addMenuHandler();
    gone.reset();
    late (900);
    lateAdd (1);
}

TEST (FormStripControls, ClearRestartAndReadyForms)
{
    Strip s ("A B C");
    s.strip.nowIndex = 2;
    // Restart moves the strip to the first part at once, without waiting for the processor to
    // follow, and goes out as its own callback since the form itself is unchanged.
    s.strip.restartButton.onClick();
    EXPECT_EQ (s.strip.nowIndex, 0);
    EXPECT_EQ (s.restarts, 1);
    EXPECT_TRUE (s.changes.isEmpty());

    s.strip.clearButton.onClick();
    EXPECT_EQ (s.changes, juce::StringArray (""));
    s.strip.clearButton.onClick(); // an empty form still reports
    EXPECT_EQ (s.changes.size(), 2);
    EXPECT_EQ (s.strip.nowIndex, 0);

    LanguageScope english (1);
    Strip r ("A");
    // Beyond the single part of the form, so the 0 expected below can only come from choosing a
    // ready form.
    r.strip.nowIndex = 5;
    EXPECT_EQ (r.strip.readyForms.getTextWhenNothingSelected(), "Ready forms");
    for (int round = 0; round < 2; ++round) // the same form twice
    {
        // Item ids start at 1, so id 6 is the sixth form of the table, index 5.
        r.strip.readyForms.setSelectedId (6, juce::sendNotificationSync);
        EXPECT_EQ (r.changes.size(), round + 1);
        EXPECT_EQ (r.changes[round], "I:4@BA:8P:4B:8A:8P:4B:8C:8B:8+1B:8+1O:4@B");
        EXPECT_EQ (r.strip.nowIndex, 0);
        // The box lets go of its choice after each use. If it kept id 6, choosing it again would
        // be no change for the combo box and the second round would report nothing.
        EXPECT_EQ (r.strip.readyForms.getSelectedId(), 0);
        EXPECT_EQ (r.strip.readyForms.getText(), "");
    }
}

TEST (FormStripControls, ReadyFormsTableAndMenu)
{
    LanguageScope english (1);
    // In the order of the strip's table, so a form added there needs its letters at the same place
    // here. Two neighbours share IAPBAPBCBBO, so letters alone do not tell the forms apart.
    const char* letters[FormStrip::numReadyForms] = {
        "AACA", "IAACAAACAO", "AACACA", "IABABBO", "IAPBAPBCBBO", "IAPBAPBCBBO", "BAPBAPBB", "APBBAPBBBB", "IABABBB",
        "IAAAAAAAAO", "IAPBBAPBBCBBO", "IAPBAPBBCBBO", "IAPBAPBO", "IABABCBBB", "IABABCBBO", "IABABSACBBO", "IAACASAAACAO",
    };
    FormStrip strip;
    juce::StringArray headings;
    // Stays on the top level of the menu, where the headings are. They have no item id and are not
    // part of the 17 counted below.
    for (juce::PopupMenu::MenuItemIterator it (*strip.readyForms.getRootMenu()); it.next();)
        if (it.getItem().isSectionHeader)
            headings.add (it.getItem().text);
    EXPECT_EQ (headings.joinIntoString ("|"), "Classic|Pop|Modern Pop|K-pop|Groove and dance|Rock|Jazz-Funk");
    EXPECT_EQ (strip.readyForms.getNumItems(), 17);
    for (int row = 0; row < FormStrip::numReadyForms; ++row)
    {
        SCOPED_TRACE (FormStrip::forms[row].name);
        EXPECT_EQ (FormStrip::lettersOf (FormStrip::forms[row].form), letters[row]);
        // The letters in the item's text come from the form itself, so changing a form changes
        // what the menu shows.
        EXPECT_EQ (strip.readyForms.getItemText (row), juce::String (FormStrip::forms[row].name) + "   " + letters[row]);
        EXPECT_EQ (strip.readyForms.getItemId (row), row + 1);
        strip.parse (FormStrip::forms[row].form);
        EXPECT_LE (strip.items.size(), 16);
    }
}

TEST (FormStripControls, VariationArrowsNewAndField)
{
    // The arrows go round within 1..999: down from 1 gives 999 and up from 999 gives 1. A 0 acts
    // like 999, going down to 998 and up to 1.
    const struct { int from; int down, up; } arrows[] = { { 1, 999, 2 }, { 999, 998, 1 }, { 500, 499, 501 }, { 0, 998, 1 } };
    for (const auto& row : arrows)
    {
        Strip s;
        s.strip.songVariation = row.from;
        s.strip.variationDown.onClick();
        EXPECT_EQ (s.strip.songVariation, row.down);
        EXPECT_EQ (s.strip.variationField.getText(), juce::String (row.down));
        // Put back to the start, so the up arrow is tried from the same number and not from where
        // the down arrow left it.
        s.strip.songVariation = row.from;
        s.strip.variationUp.onClick();
        // One list for both clicks: each arrow reports its new number once, in the order clicked.
        EXPECT_EQ (s.variations, juce::Array<int> (row.down, row.up)) << row.from;
    }
    Strip n;
    n.strip.newButton.onClick();
    ASSERT_EQ (n.variations.size(), 1);
    EXPECT_TRUE (n.variations[0] >= 1 && n.variations[0] <= 999);
    EXPECT_EQ (n.strip.songVariation, n.variations[0]);

    // Leading white space and a sign are skipped and reading stops at the first character that is
    // no digit, so "4 2" is 4. A text without a number counts as 0 and becomes 1, as does "- 4",
    // where a space parts the sign from the digit. Numbers too long for an int end at 999 or 1 by
    // their sign.
    const struct { const char* text; int v; } texts[] = {
        { "0", 1 },   { "-5", 1 },       { "abc", 1 },        { "1500", 999 }, { "42", 42 },           { " 17x", 17 },
        { "+8", 8 },  { "\t\n 3", 3 },   { "", 1 },           { "2", 2 },      { "999", 999 },         { "1000", 999 },
        { "4 2", 4 }, { "- 4", 1 },      { "99999999999", 999 }, { "-99999999999", 1 }, { "00000000000000000000012", 12 },
    };
    for (const auto& row : texts)
        EXPECT_EQ (FormStrip::variationFromText (row.text), row.v) << row.text;

    // Every text atoi reads without overflow reads the same here.
    std::mt19937 random (99);
    const std::string alphabet = " \t+-0123456789ax.";
    for (int round = 0; round < 5000; ++round)
    {
        std::string text;
        int digits = 0;
        for (int i = (int) (random() % 12); i > 0; --i)
        {
            const char c = alphabet[random() % alphabet.size()];
            digits += c >= '0' && c <= '9' ? 1 : 0;
            // At most nine digits are kept, so the value stays below 1000000000 and fits an int.
            // For larger numbers atoi promises no result and could not serve as the measure.
            if (digits <= 9)
                text += c;
        }
        EXPECT_EQ (FormStrip::variationFromText (text), juce::jlimit (1, 999, std::atoi (text.c_str()))) << text;
    }
}

// Types into the label's real editor and ends with a key, so the whole way from the text through
// the limits to the report is covered.
TEST (FormStripControls, TheFieldReportsEveryCommittedEditOnce)
{
    const struct { const char* typed; int songVariation; bool escape; juce::Array<int> sent; } rows[] = {
        { "42", 42, false, { 42 } },     // the same number still reports
        { "1500", 7, false, { 999 } },
        { "abc", 7, false, { 1 } },
        { "-5", 7, false, { 1 } },
        { "0", 7, false, { 1 } },
        { "300", 7, true, {} },          // Escape keeps the number and reports nothing
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.typed);
        Strip s;
        s.strip.songVariation = row.songVariation;
        // Field and number start out in agreement, as they would on screen; without this the
        // Escape row would have no old text to come back to.
        s.strip.variationField.setText (juce::String (row.songVariation), juce::dontSendNotification);
        s.strip.variationField.showEditor();
        auto* editor = s.strip.variationField.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        editor->setText (row.typed, false);
        // The text editor passes Return and Escape on as posted messages, so nothing has happened
        // yet when this call returns. The messages have to run before the checks, and the editor
        // is not used after them.
        editor->keyPressed (juce::KeyPress (row.escape ? juce::KeyPress::escapeKey : juce::KeyPress::returnKey));
        pumpMessages (20);
        EXPECT_EQ (s.variations, row.sent);
        EXPECT_FALSE (s.strip.variationField.isBeingEdited());
        // After Return the field shows the number that was sent, already held to 1..999 ("1500"
        // shows 999); after Escape it shows the old one.
        const int shown = row.sent.isEmpty() ? row.songVariation : row.sent[0];
        EXPECT_EQ (s.strip.variationField.getText(), juce::String (shown));
        EXPECT_EQ (s.strip.songVariation, shown);
    }
}

// The row is set from both ends: ready forms, clear and restart from the left, the variation
// controls from the right, where New ends at 850 + 48 = 898, the right edge of the strip area. The
// space between takes up changes in width.
TEST (FormStripControls, LayoutPlacesTheControlRowAndCutsANarrowStrip)
{
    Strip s;
    EXPECT_EQ (s.strip.descriptionArea, juce::Rectangle<int> (2, 74, 896, 18));
    EXPECT_EQ (s.strip.readyForms.getBounds(), juce::Rectangle<int> (2, 102, 150, 28));
    EXPECT_EQ (s.strip.clearButton.getBounds(), juce::Rectangle<int> (160, 102, 60, 28));
    EXPECT_EQ (s.strip.restartButton.getBounds(), juce::Rectangle<int> (226, 102, 34, 28));
    EXPECT_EQ (s.strip.variationArea, juce::Rectangle<int> (666, 102, 232, 28));
    EXPECT_EQ (s.strip.newButton.getBounds(), juce::Rectangle<int> (850, 102, 48, 28));
    EXPECT_EQ (s.strip.variationUp.getBounds(), juce::Rectangle<int> (822, 102, 24, 28));
    EXPECT_EQ (s.strip.variationField.getBounds(), juce::Rectangle<int> (770, 102, 52, 28));
    EXPECT_EQ (s.strip.variationDown.getBounds(), juce::Rectangle<int> (746, 102, 24, 28));
    // Three controls on the left and four on the right. Cells, badges and the description are
    // painted and are no components, so a count above seven means a new child that needs a place
    // in the layout.
    EXPECT_EQ (s.strip.getNumChildComponents(), 7);
    EXPECT_EQ (s.strip.restartButton.getButtonText(), "|<");

    // The fixed widths do not fit here. At 300 px the left group would end at 260 and the
    // variation area wants 232, so sizes have to be cut at 0 and never turn negative.
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (3, 7), juce::Point<int> (200, 50), juce::Point<int> (300, 200) })
    {
        s.strip.setSize (size.x, size.y);
        for (auto* c : s.strip.getChildren())
            EXPECT_TRUE (c->getWidth() >= 0 && c->getHeight() >= 0);
        EXPECT_GE (s.strip.variationArea.getWidth(), 0);
        EXPECT_GE (s.strip.stripArea.getHeight(), 0);
    }
}
