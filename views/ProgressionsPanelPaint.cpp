// What the panel shows and where: chord names, the four rows of chips, the layout and
// the hover help.
#include "views/ProgressionsPanel.h"

#include "engine/harmony/ChordTables.h"
#include "shell/Colours.h"
#include "shell/I18n.h"
#include "shell/ZevoLookAndFeel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// The three tables share the row index: 0 verse, 1 pre-chorus, 2 chorus, 3 bridge. The lock tests
// on rows 0 and 2 depend on this order.
constexpr juce::uint32 kPartColour[4] = { 0xff6aa6e8, 0xff4fc4a8, 0xff8a8ff0, 0xffe07aa8 };
constexpr const char* kPartNames[4] = { NEEDS_TRANS ("Verse"), NEEDS_TRANS ("Pre-chorus"), NEEDS_TRANS ("Chorus"), NEEDS_TRANS ("Bridge") };
constexpr const char* kOctave[4] = { "C1", "C2", "C3", "C4" };

// In C++ the remainder keeps the sign, so a plain % would turn -1 into -1, not 11, and index the
// note tables out of range.
int pc (int v) noexcept { return ((v % 12) + 12) % 12; }


// Negative sizes become 0: a chip 20 wide less 14 on each side would otherwise give a width of -8.
juce::Rectangle<int> whole (float x, float y, float w, float h)
{
    return juce::Rectangle<float> (x, y, std::max (0.0f, w), std::max (0.0f, h)).toNearestInt();
}
} // namespace

// When song and mode differ, the song sits in the relative key. Key 0 (C) in major mode gives a
// minor song the tonic 9 (A); key 9 in minor mode gives a major song 12, so 0.
int ProgressionsPanel::tonicFor (int key, bool modeMinor, bool songMinor) noexcept
{
    if (songMinor == modeMinor)
        return pc (key);
    return songMinor ? pc (key + 9) : pc (key + 3);
}

// Chip roots and basses count from the song's tonic, so the same chips are renamed when the key or
// mode changes, without touching the song.
juce::String ProgressionsPanel::chordName (const Chip& chip, int key, bool modeMinor, bool songMinor, int sound)
{
    const int t = tonicFor (key, modeMinor, songMinor);
    const int root = pc (t + chip.root);

    // The chord as the engine's names spell it in the song's key (its relative major
    // decides between flats and sharps, E# where the scale holds it).
    char buf[24];
    tolvane::chordLabel (root, chip.quality, sound, buf, (int) sizeof (buf), t, songMinor);
    auto name = juce::String::fromUTF8 (buf);

    if (chip.bass >= 0)
    {
        // The label's own accidental picks the bass's, unless the root is written with
        // the other one: then the bass follows the key, so no name mixes the two.
        const auto tail = chip.label.fromLastOccurrenceOf ("/", false, false);
        const int bass = pc (t + chip.bass);
        const char rootMark = buf[0] != 0 ? buf[1] : 0;
        // rootMark is the second character of the name just written. With a label ending in "/b7"
        // and a root spelled with "#", flat is false and noteInKey spells the bass instead.
        const bool sharp = tail.startsWithChar ('#') && rootMark != 'b';
        const bool flat = tail.startsWithChar ('b') && rootMark != '#';
        name << "/"
             << (sharp ? tolvane::kSharpNames[bass] : flat ? tolvane::kFlatNames[bass] : tolvane::noteInKey (bass, t, songMinor));
    }
    return name;
}

juce::String ProgressionsPanel::chordName (const Chip& chip) const
{
    const auto* song = currentSong();
    // With no song the chord is named as in a major one. Key, mode and style are read on each
    // call, so a repaint is enough to bring the names up to date.
    return chordName (chip, (int) processor.value (SongLabHost::Value::key), processor.value (SongLabHost::Value::mode) > 0.5f,
                      song != nullptr && song->verse.prog.minor, (int) processor.value (SongLabHost::Value::style));
}

// Room for eight chips and seven gaps of 6 (the 42), after 210 for the names on the left and the
// buttons on the right. A panel 652 wide gives 50; from 1052 on the chips stay at 100.
float ProgressionsPanel::chipWidth (float panelWidth) noexcept
{
    // Clamped: a panel narrower than 252 px leaves no room, not a negative width.
    return std::max (0.0f, std::min (100.0f, (std::max (0.0f, panelWidth - 210.0f) - 42.0f) / 8.0f));
}

// At a panel width of 652 chip 1 starts at 136 + 56 = 192. Painting, clicks and hover all use
// these helpers, so what is drawn and what reacts stay in step.
float ProgressionsPanel::chipX (float panelWidth, int j) noexcept
{
    return 136.0f + (float) j * (chipWidth (panelWidth) + 6.0f);
}

// Rows are 36 apart and chips 33 high, which leaves 3 between rows. resized places the part
// buttons with the same step of 36, so the two must change together.
float ProgressionsPanel::rowY (int r) noexcept
{
    return 38.0f + 36.0f * (float) r;
}

// Starts 14 to the right of Save and ends 8 before the panel's edge. mouseMove tests the same area
// with its own numbers, so a change here is needed there too.
juce::Rectangle<float> ProgressionsPanel::statusArea() const
{
    const auto b = saveButton.getBounds().toFloat();
    return { b.getRight() + 14.0f, b.getY() - 3.0f, std::max (0.0f, (float) getWidth() - b.getRight() - 22.0f), b.getHeight() + 6.0f };
}

void ProgressionsPanel::paint (juce::Graphics& g)
{
    const auto* song = currentSong();

    juce::String header;
    // A named song shows its name with the "+" in front; an unnamed one falls back on the verse's
    // own name, which may be null.
    if (song == nullptr)
        header = tr ("Nothing made yet");
    else if (! song->name.empty())
        header = "+ " + juce::String::fromUTF8 (song->name.c_str());
    else
        header = juce::String::fromUTF8 (song->verse.prog.name != nullptr ? song->verse.prog.name : "");
    g.setColour (colours::text);
    g.setFont (juce::Font (12.5f, juce::Font::bold));
    const auto pb = prevButton.getBounds(), nb = nextButton.getBounds();
    g.drawFittedText (header, pb.getRight() + 6, pb.getY(), std::max (0, nb.getX() - pb.getRight() - 12), pb.getHeight(),
                      juce::Justification::centred, 1, 0.7f);

    for (int r = 0; r < 4; ++r)
        paintRow (g, song, r);

    auto area = statusArea();
    int lines = 2;
    // With a link the status keeps the upper half on one line, because resized puts libraryLink in
    // the lower half. A Save button 26 high gives an area of 32, so 16 for each.
    if (hasStatusLink())
    {
        area.setHeight (std::max (0.0f, std::floor (area.getHeight() / 2.0f)));
        lines = 1;
    }
    g.setColour (colours::dim);
    g.setFont (juce::Font (languageSize (12.5f, 16.25f)));
    g.drawFittedText (status, area.toNearestInt(), juce::Justification::centredLeft, lines, 1.0f);
}

void ProgressionsPanel::paintRow (juce::Graphics& g, const tolvane::LabSong* song, int r) const
{
    const float y0 = rowY (r), W = (float) getWidth(), w = chipWidth (W);
    const juce::Colour colour (kPartColour[r]);
    g.setColour (colour);
    g.fillRoundedRectangle (8.0f, y0, 4.0f, 33.0f, 2.0f);
    g.setFont (juce::Font (languageSize (12.5f, 16.25f), juce::Font::bold));
    g.drawFittedText (tr (kPartNames[r]), whole (20.0f, y0, 80.0f, 33.0f), juce::Justification::centredLeft, 1, 0.7f);
    g.setColour (colours::dim);
    g.setFont (juce::Font (11.0f));
    g.drawText (kOctave[r], juce::Rectangle<float> (102.0f, y0, 30.0f, 33.0f), juce::Justification::centredLeft, true);

    // Without a song each row shows four empty chips, which get a question mark below and skip the
    // names and locks.
    const auto chips = song != nullptr ? chipsOf (*song, r) : std::vector<Chip> (4);
    const bool lockRow = r == 0 || r == 2;
    for (int j = 0; j < (int) chips.size(); ++j)
    {
        const float x0 = chipX (W, j);
        // The index is tested before the lock arrays are read, since make keeps eight locks per
        // part and a row could hold more chips.
        const bool locked = song != nullptr && lockRow && j < 8 && (r == 0 ? verseLocks : chorusLocks)[j];
        const bool hovered = hoverPart == r && hoverChip == j;
        const bool pressed = pressedPart == r && pressedChip == j;

        g.setColour (juce::Colour (pressed ? 0xff3a3326 : 0xff24262c));
        g.fillRoundedRectangle (x0, y0, w, 33.0f, 5.0f);
        // A lock wins over hovering, so a locked chip keeps its accent edge under the mouse.
        g.setColour (locked ? colours::accent : hovered ? colours::text.withAlpha ((juce::uint8) 0x73) : colours::edge);
        g.drawRoundedRectangle (x0 + 0.5f, y0 + 0.5f, std::max (0.0f, w - 1.0f), 32.0f, 5.0f, locked ? 1.6f : 1.0f);

        if (song == nullptr)
        {
            g.setColour (colours::dim.withAlpha ((juce::uint8) 0x80));
            g.setFont (juce::Font (12.5f, juce::Font::bold));
            g.drawText ("?", juce::Rectangle<float> (x0, y0, w, 33.0f), juce::Justification::centred, false);
            continue;
        }

        // Lock rows leave 14 free on both sides, not just the lock's, so the name stays centred in
        // the chip and clear of the lock.
        const float p = lockRow ? 14.0f : 4.0f;
        g.setColour (colours::text);
        g.setFont (juce::Font (12.5f, juce::Font::bold));
        g.drawFittedText (chordName (chips[(size_t) j]), whole (x0 + p, y0 + 2.0f, w - 2.0f * p, 16.0f), juce::Justification::centred, 1, 0.6f);
        g.setColour (juce::Colour (0xffb9a9e8));
        g.setFont (juce::Font (11.0f));
        g.drawFittedText (chips[(size_t) j].label, whole (x0 + 4.0f, y0 + 17.0f, w - 8.0f, 14.0f), juce::Justification::centred, 1, 0.6f);

        if (! lockRow)
            continue;
        // The body of the lock runs from x0 + w - 13 to x0 + w - 5, well inside the larger corner
        // that mouseDown accepts. Move one and the other must follow.
        const float lx = x0 + w - 15.0f;
        g.setColour (locked ? colours::accent : colours::dim.withAlpha ((juce::uint8) (hovered ? 0xe6 : 0x66)));
        g.fillRoundedRectangle (lx + 2.0f, y0 + 8.5f, 8.0f, 6.5f, 1.2f);
        juce::Path shackle;
        // Angles run clockwise from the top. Locked draws the full half circle from -90 to 90
        // degrees; unlocked starts at -18, which leaves the left side open.
        const float from = locked ? -juce::MathConstants<float>::halfPi : -juce::MathConstants<float>::pi / 10.0f;
        shackle.addCentredArc (lx + 6.0f, y0 + 8.5f, 2.6f, 3.0f, 0.0f, from, juce::MathConstants<float>::halfPi, true);
        g.strokePath (shackle, juce::PathStrokeType (1.3f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

// Each removeFrom call cuts a piece off the strip, so the order of the calls is the order on
// screen. Swapping two lines swaps the controls.
void ProgressionsPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    auto top = juce::Rectangle<int> (8, 4, std::max (0, W - 16), 26);
    auto pair = [&top] (juce::Label& label, juce::ComboBox& box, int boxWidth) {
        // The label grows with its translated text and never goes below 40: 32 at least, plus 8 of
        // space.
        const int textWidth = (int) std::ceil (label.getFont().getStringWidthFloat (label.getText()));
        label.setBounds (top.removeFromLeft (std::max (32, textWidth) + 8));
        box.setBounds (top.removeFromLeft (boxWidth).reduced (0, 1));
        top.removeFromLeft (16);
    };
    pair (styleLabel, styleBox, 190);
    pair (colourLabel, colourBox, 100);
    // Taken from the right end of what the two pairs left over, so in a narrow panel this button
    // shrinks first.
    newSongButton.setBounds (top.removeFromRight (170));

    for (int k = 0; k < 4; ++k)
    {
        // The buttons end 8 before the right edge. In a panel narrower than 66 they start at 0 and
        // shrink: a width of 40 gives a button of 40.
        const int x = std::max (0, W - 66);
        partButtons[(size_t) k].setBounds (x, 42 + 36 * k, std::min (58, std::max (0, W - x)), 24);
    }

    auto bottom = juce::Rectangle<int> (8, H - 28, std::max (0, W - 16), 26);
    prevButton.setBounds (bottom.removeFromLeft (26));
    // This gap holds the song's name, which paint draws between the two arrows.
    bottom.removeFromLeft (190);
    nextButton.setBounds (bottom.removeFromLeft (26));
    bottom.removeFromLeft (14);
    useButton.setBounds (bottom.removeFromLeft (190));
    bottom.removeFromLeft (8);
    saveButton.setBounds (bottom.removeFromLeft (150));

    // Reads the Save button's bounds, so it must come after that button has been placed.
    const auto sb = saveButton.getBounds();
    const int h2 = (sb.getHeight() + 6) / 2;
    libraryLink.setBounds (sb.getRight() + 14, sb.getY() + h2 - 3, std::max (0, W - sb.getRight() - 22),
                           std::max (0, sb.getHeight() + 6 - h2));
}

void ProgressionsPanel::mouseMove (const juce::MouseEvent& e)
{
    const auto ip = e.getPosition();
    const auto sb = saveButton.getBounds();
    if (ip.x >= sb.getRight() + 14 && ip.x < getWidth() - 8 && ip.y >= sb.getY() - 3 && ip.y < sb.getBottom() + 3
        && status.isNotEmpty())
    {
        const auto tip = status + "\n"
                         + tr ("Every part fills a whole octave: the song's own chords first (stars), then the key's and the borrowed ones. Use this song puts them on the keys.");
        // Moves arrive in quick succession; the tooltip is set only when its text really changes.
        if (tip != getTooltip())
            setTooltip (tip);
        return;
    }

    int chip = -1, part = -1;
    if (const auto* song = currentSong())
    {
        const float W = (float) getWidth(), w = chipWidth (W);
        for (int r = 0; r < 4; ++r)
        {
            const auto chips = chipsOf (*song, r);
            const float y0 = rowY (r);
            if (chips.empty() || e.position.y < y0 || e.position.y >= y0 + 33.0f)
                continue;
            for (int j = 0; j < (int) chips.size(); ++j)
            {
                const float x0 = chipX (W, j);
                if (e.position.x >= x0 && e.position.x < x0 + w)
                {
                    chip = j;
                    part = r;
                }
            }
        }
    }
    // Repaints only when the mouse enters another chip or leaves one, not on each move within it.
    if (chip != hoverChip || part != hoverPart)
    {
        hoverChip = chip;
        hoverPart = part;
        repaint();
    }

    bool onRowNames = false;
    // The strip left of the chips, from x 8 to 133, has its own help text; it counts for the 33
    // pixels of each row and not for the gaps between.
    for (int r = 0; r < 4; ++r)
        onRowNames = onRowNames || (ip.x >= 8 && ip.x < 134 && ip.y >= (int) rowY (r) && ip.y <= (int) rowY (r) + 32);
    const auto tip = onRowNames
                         ? tr ("Here: the song's own chords, in order. The rest of the octave is filled with the key's chords and borrowed colours, as in the library's songs.")
                         : tr ("Hold a chord down to hear it. Click the lock on a verse or chorus chord to keep it: New then makes the chords around it.");
    if (tip != getTooltip())
        setTooltip (tip);
}

void ProgressionsPanel::mouseExit (const juce::MouseEvent&)
{
    // hoverChip and hoverPart are set and cleared together, so testing one is enough.
    if (hoverChip < 0)
        return;
    hoverChip = hoverPart = -1;
    repaint();
}
