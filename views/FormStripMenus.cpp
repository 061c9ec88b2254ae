/*
 * Builds the add menu and the part menu and turns the id picked in them into an edit of items.
 * Opening a menu pairs it with a handler that remembers the form text of that moment; the answer
 * is applied if the text is still the same. The ids tie building to applying: 100 + bars, 200 +
 * octave, 300 + way chords, the 400s for the variation, 520 + key shift. An edit of the form ends
 * in changed(), while a new section and the solo colours go out through their own callbacks.
 */
#include "views/FormStrip.h"

#include "shell/I18n.h"

namespace
{
constexpr const char* kAddTexts[7] = {
    NEEDS_TRANS ("Verse (A)  -  C1"),
    NEEDS_TRANS ("Pre-chorus (P)  -  C2"),
    NEEDS_TRANS ("Chorus (B)  -  C3"),
    NEEDS_TRANS ("Bridge (C)  -  C4"),
    NEEDS_TRANS ("Intro (I)  -  borrows an octave"),
    NEEDS_TRANS ("Outro (O)  -  the ending"),
    NEEDS_TRANS ("Solo (S)  -  borrows an octave, richer chords"),
};
// Runs parallel to kAddTexts: menu id n stands for entry n - 1 of both, so id 3 is the chorus,
// 'B'.
constexpr char kAddLetters[8] = "APBCIOS";

// The id is 520 + shift, which keeps it positive for a downward shift: 517 is -3. The home key has
// its own id, 500.
struct KeyRow
{
    int id;
    const char* text;
};
constexpr KeyRow kKeyRows[9] = {
    { 521, NEEDS_TRANS ("+1  (up a half step)") },   { 522, NEEDS_TRANS ("+2  (up a whole step)") },  { 523, NEEDS_TRANS ("+3  (up a minor 3rd)") },
    { 524, NEEDS_TRANS ("+4  (up a major 3rd)") },   { 525, NEEDS_TRANS ("+5  (the IV key)") },       { 527, NEEDS_TRANS ("+7  (the V key)") },
    { 519, NEEDS_TRANS ("-1  (down a half step)") }, { 518, NEEDS_TRANS ("-2  (down a whole step)") }, { 517, NEEDS_TRANS ("-3  (down a minor 3rd)") },
};

juce::String signedShift (int shift)
{
    return shift > 0 ? "+" + juce::String (shift) : juce::String (shift);
}

// Ids arrive only from the menu that was built for the part: one it does not offer
// (a menu of another part, a stray id) would write values out of their ranges.
bool offers (const juce::PopupMenu& menu, int id)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        if (item.itemID == id && item.subMenu == nullptr && item.isEnabled && ! item.isSectionHeader)
            return true;
    }
    return false;
}
} // namespace

juce::PopupMenu FormStrip::addMenu()
{
    juce::PopupMenu menu;
    menu.addSectionHeader (tr ("Add a part"));
    for (int id = 1; id <= 7; ++id)
        menu.addItem (id, tr (kAddTexts[id - 1]));
    return menu;
}

// A tick needs an offered value equal to the part's own, so a part of 6 bars or with 5 way chords
// shows none in that submenu. A key shift without a row, such as -5, still appears in the Key
// title.
juce::PopupMenu FormStrip::partMenu (const Item& item, int solo, int song)
{
    juce::PopupMenu menu;
    const int letter = item.letter;
    menu.addSectionHeader (juce::String::charToString ((juce::juce_wchar) letter) + "  -  " + tr (partName (letter)));

    juce::PopupMenu length;
    length.addItem (100, tr ("Auto (one pass of its song)"), true, item.bars == 0);
    for (int n : { 2, 4, 8, 12, 16, 24, 32 })
        length.addItem (100 + n, trf ("%1 bars", n), true, item.bars == n);
    menu.addSubMenu (tr ("Length"), length);

    if (letter == 'C')
        menu.addItem (951, tr ("New bridge"));
    else if (letter == 'P')
        menu.addItem (950, tr ("New pre-chorus"));
    else if (letter == 'I' || letter == 'O' || letter == 'S')
    {
        juce::PopupMenu playsOn;
        const char* octaves[4] = { NEEDS_TRANS ("Verse (C1)"), NEEDS_TRANS ("Pre-chorus (C2)"), NEEDS_TRANS ("Chorus (C3)"), NEEDS_TRANS ("Bridge (C4)") };
        for (int k = 0; k < 4; ++k)
            playsOn.addItem (200 + k, tr (octaves[k]), true, item.playsOn == k);
        menu.addSubMenu (tr ("Plays on"), playsOn);
        if (letter == 'S')
        {
            juce::PopupMenu colours;
            colours.addItem (210, tr ("Extended - 7ths, 9ths, 11ths, 13ths"), true, solo == 0);
            colours.addItem (211, tr ("Full - lydian majors, altered dominants"), true, solo == 1);
            menu.addSubMenu (tr ("Solo colours"), colours);
        }
    }

    juce::PopupMenu way;
    way.addItem (300, tr ("Way home menu"), true, item.wayChords == 0);
    way.addItem (301, tr ("1 chord"), true, item.wayChords == 1);
    for (int n : { 2, 3, 4, 8 })
        way.addItem (300 + n, trf ("%1 chords", n), true, item.wayChords == n);
    menu.addSubMenu (letter == 'O' ? tr ("The ending: chords") : tr ("Way out: chords"), way);

    juce::PopupMenu variation;
    variation.addItem (400, trf ("Follow the song's (%1)", song), true, item.variation == 0);
    if (item.variation < 1)
        variation.addItem (404, tr ("Its own (a new one)"));
    else
    {
        variation.addItem (401, trf ("Its own: %1", item.variation), true, true);
        // Both neighbours wrap within 1..999: Next after 999 is 999 % 999 + 1 = 1, Previous before
        // 1 is 998 % 999 + 1 = 999. applyPartMenuResult repeats these sums and must stay in step
        // with them.
        variation.addItem (402, trf ("Next (%1)", item.variation % 999 + 1));
        variation.addItem (403, trf ("Previous (%1)", (item.variation + 997) % 999 + 1));
        variation.addItem (404, tr ("Another of its own"));
    }
    menu.addSubMenu (tr ("Variation"), variation);

    juce::PopupMenu key;
    key.addItem (500, tr ("Home key"), true, item.keyShift == 0);
    for (const auto& row : kKeyRows)
        key.addItem (row.id, tr (row.text), true, item.keyShift == row.id - 520);
    auto keyTitle = tr ("Key");
    if (item.keyShift != 0)
        keyTitle << "  (" << signedShift (item.keyShift) << ")";
    menu.addSubMenu (keyTitle, key);

    menu.addSeparator();
    menu.addItem (900, tr ("Remove"));
    return menu;
}

void FormStrip::applyAddMenuResult (int id)
{
    if (id < 1 || id > 7 || items.size() >= maxParts)
        return;
    const int letter = kAddLetters[id - 1];
    items.add ({ letter, 0, 0, letter == 'S' ? 0 : 2, 0, 0 });
    changed();
}

void FormStrip::applyPartMenuResult (int index, int id)
{
    if (id == 0 || index < 0 || index >= items.size())
        return;
    auto& item = items.getReference (index);
    // The menu is rebuilt from the part as it is now, so a chorus refuses 951 and a verse refuses
    // 201.
    if (! offers (partMenu (item, soloColours, songVariation), id))
        return;

    if (id >= 950 && id <= 953)
    {
        if (onNewSection)
            onNewSection ((wchar_t) "PCAB"[id - 950]);
        return;
    }
    // Caught before the id >= 200 branch, which would store 210 as playsOn 10. The colours are no
    // field of Item, so the form text stays the same and changed() is not called.
    if (id == 210 || id == 211)
    {
        soloColours = id - 210;
        if (onSoloColours)
            onSoloColours (soloColours);
        return;
    }
    if (id == 401)
        return;

    // The last three branches have no upper bound, so the 400s, the 500s and 900 must be tested
    // first. What is left falls through by size: 308 gives 8 way chords, 116 gives 16 bars.
    if (id == 400)
        item.variation = 0;
    else if (id == 402)
        item.variation = item.variation % 999 + 1;
    else if (id == 403)
        item.variation = (item.variation + 997) % 999 + 1;
    else if (id == 404)
        item.variation = juce::Random::getSystemRandom().nextInt (999) + 1;
    else if (id >= 500 && id <= 599)
        item.keyShift = id == 500 ? 0 : id - 520;
    else if (id == 900)
    {
        // Uses the size before the removal. With 4 parts and nowIndex 3, removing part 1 or part 3
        // gives 2: the same part, or the new last one. Removing the playing part in the middle
        // keeps the index, which then names the part that followed it.
        if (index < nowIndex || nowIndex >= items.size() - 1)
            nowIndex = juce::jmax (0, nowIndex - 1);
        items.remove (index);
    }
    else if (id >= 300)
        item.wayChords = id - 300;
    else if (id >= 200)
        item.playsOn = id - 200;
    else if (id >= 100)
        item.bars = id - 100;
    changed();
}

std::function<void (int)> FormStrip::addMenuHandler()
{
    juce::Component::SafePointer<FormStrip> strip (this);
    return [strip, opened = toText()] (int id)
    {
        if (strip == nullptr)
            return;
        // Lowered before the texts are compared, so a dismissed or outdated menu counts as
        // answered too. The floor of 0 covers a handler that runs without showMenu having raised
        // the count.
        strip->menusOpen = juce::jmax (0, strip->menusOpen - 1);
        if (strip->toText() == opened)
            strip->applyAddMenuResult (id);
    };
}

std::function<void (int)> FormStrip::partMenuHandler (int index)
{
    juce::Component::SafePointer<FormStrip> strip (this);
    return [strip, index, opened = toText()] (int id)
    {
        if (strip == nullptr)
            return;
        strip->menusOpen = juce::jmax (0, strip->menusOpen - 1);
        // Equal text means the index still names the part the menu was opened on.
        if (strip->toText() == opened)
            strip->applyPartMenuResult (index, id);
    };
}

void FormStrip::showMenu (juce::PopupMenu menu, int cell, std::function<void (int)> handler)
{
    const auto topLeft = localPointToGlobal (cellBounds (cell).getTopLeft().toInt());
    ++menusOpen;
    // The order of the options matters: withTargetComponent sets the target area to the whole
    // strip, and withTargetScreenArea then narrows it to the one cell.
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (this)
                            .withTargetScreenArea ({ topLeft.x, topLeft.y, 42, 36 })
                            .withDeletionCheck (*this),
                        std::move (handler));
}

void FormStrip::showAddMenu()
{
    showMenu (addMenu(), items.size(), addMenuHandler());
}

void FormStrip::showPartMenu (int index)
{
    if (index < 0 || index >= items.size())
        return;
    showMenu (partMenu (items[index], soloColours, songVariation), index, partMenuHandler (index));
}
