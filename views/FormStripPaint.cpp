/*
 * Paints the caption, the part cells with their marks, the add cell and the description line from
 * the strip's fields. The bar counts on screen come from partBars, because item.bars is 0 for an
 * automatic part. For the line at the bottom, describedPart picks the part, descriptionText words
 * it and descriptionBright decides its weight. The indexes are checked here because parse leaves
 * nowIndex alone, so it can lie past the end until changed() runs.
 */
#include "views/FormStrip.h"

#include "shell/Colours.h"
#include "shell/I18n.h"
#include "shell/ZevoLookAndFeel.h"

// The strip's drawing: it reads the fields and changes nothing.
namespace
{
// Ink for the playing cell, which is filled with the full part colour; the other cells are faint
// and take light text.
const juce::Colour kDarkInk { 0xff101012 };
const juce::Colour kKeyGold { 0xfff2c45a };
const juce::Colour kWayPurple { 0xff8a5cc0 };
const char* const kDash = "  -  ";

juce::String signedShift (int shift)
{
    return shift > 0 ? "+" + juce::String (shift) : juce::String (shift);
}

juce::String letterText (int letter)
{
    return juce::String::charToString ((juce::juce_wchar) letter);
}

juce::String octaveName (int octave)
{
    const char* numbers[4] = { "C1 (", "C2 (", "C3 (", "C4 (" };
    const char* parts[4] = { NEEDS_TRANS ("verse"), NEEDS_TRANS ("pre-chorus"), NEEDS_TRANS ("chorus"), NEEDS_TRANS ("bridge") };
    // The limit keeps the index inside both arrays for whatever octave an item holds.
    const int k = juce::jlimit (0, 3, octave);
    return numbers[k] + tr (parts[k]) + ")";
}

// Verse, pre-chorus, chorus and bridge have fixed octaves and ignore playsOn; the other letters
// borrow the stored one, so a solo with playsOn 0 reads "C1 (verse)".
int octaveOf (const FormStrip::Item& item)
{
    switch (item.letter)
    {
        case 'A': return 0;
        case 'P': return 1;
        case 'B': return 2;
        case 'C': return 3;
        default: return item.playsOn;
    }
}
} // namespace

// The default serves 'O' and any unknown letter, in line with partName and with kindOfLetter,
// which writes such a letter as an outro.
juce::Colour FormStrip::partColour (int letter)
{
    switch (letter)
    {
        case 'A': return juce::Colour (0xff4aa3df);
        case 'P': return juce::Colour (0xff53c7bd);
        case 'B': return juce::Colour (0xff7d8cff);
        case 'C': return juce::Colour (0xffe07aa8);
        case 'I': return juce::Colour (0xff8fc4a8);
        case 'S': return juce::Colour (0xffe88a4a);
        default: return juce::Colour (0xffd9b26a);
    }
}

const char* FormStrip::partName (int letter)
{
    switch (letter)
    {
        case 'A': return NEEDS_TRANS ("verse");
        case 'P': return NEEDS_TRANS ("pre-chorus");
        case 'B': return NEEDS_TRANS ("chorus");
        case 'C': return NEEDS_TRANS ("bridge");
        case 'I': return NEEDS_TRANS ("intro");
        case 'S': return NEEDS_TRANS ("solo");
        default: return NEEDS_TRANS ("outro");
    }
}

// With the mouse on the add cell, hoverIndex equals the count and fails the first test, so the
// line stays with the playing part.
int FormStrip::describedPart() const
{
    if (hoverIndex >= 0 && hoverIndex < items.size())
        return hoverIndex;
    if (nowIndex >= 0 && nowIndex < items.size())
        return nowIndex;
    return -1;
}

// The blink has a period of 600 ms: counter values 0 to 299 are bright, 300 to 599 are not. Any
// hover, also over the add cell, stops the blinking but not a running highlight.
bool FormStrip::descriptionBright (uint32_t highlightNow, uint32_t blinkNow) const
{
    return highlightNow < highlightUntil || (blink && hoverIndex == -1 && (blinkNow / 300) % 2 == 0);
}

// Joins the pieces that apply. In English, a playing 8-bar verse before a chorus reads "NOW  A
// verse  -  8 bars  -  plays on C1 (verse)  -  then B chorus  -  variation 3 (the song's)". The
// key appears when it is shifted, the way when its length is set.
juce::String FormStrip::descriptionText (int d) const
{
    if (d < 0 || d >= items.size())
        return {};
    const auto& item = items.getReference (d);
    // partBars has maxParts entries, so a part beyond them reads 0 instead of memory past the
    // array.
    const int bars = d < maxParts ? partBars[d] : 0;

    juce::String text;
    if (d == nowIndex)
        text << tr ("NOW") << "  ";
    text << letterText (item.letter) << " " << tr (partName (item.letter));
    text << kDash << trf ("%1 bars", bars);
    if (item.bars == 0)
        text << " " << tr ("(auto)");
    text << kDash << trf ("plays on %1", octaveName (octaveOf (item)));
    if (item.keyShift != 0)
        text << kDash << trf ("key %1", signedShift (item.keyShift));

    // An outro counts as the ending even with parts after it. The test for the last part also
    // protects the d + 1 lookups below, as getReference does not handle an index past the end.
    juce::String next;
    if (d == items.size() - 1 || item.letter == 'O')
        next = tr ("the ending");
    else
        next << letterText (items.getReference (d + 1).letter) << " " << tr (partName (items.getReference (d + 1).letter));
    text << kDash << trf ("then %1", next);
    if (item.wayChords == 1)
        text << " " << tr ("(a way of 1 chord)");
    else if (item.wayChords > 1)
        text << " " << trf ("(a way of %1 chords)", item.wayChords);

    text << kDash
         << (item.variation > 0 ? trf ("variation %1 (its own)", item.variation)
                                : trf ("variation %1 (the song's)", songVariation));
    if (d == nowIndex && leftText.isNotEmpty())
        text << kDash << trf ("%1 left", leftText);
    return text;
}

void FormStrip::paint (juce::Graphics& g)
{
    // 1. The caption left of the variation box.
    if (variationArea.getWidth() >= 153)
    {
        g.setColour (colours::dim);
        g.setFont (juce::Font (languageSize (10.0f, 13.0f), juce::Font::bold)
                       .withExtraKerningFactor (languageSize (0.12f, 0.024f)));
        // The right 152 pixels stay free for the variation controls, so an area 240 wide leaves 88
        // for the caption. The check for 153 guarantees at least one pixel.
        g.drawText (tr ("VARIATION"), variationArea.withWidth (variationArea.getWidth() - 152),
                    juce::Justification::centredRight, true);
    }

    // 2. The part cells.
    const int count = items.size();
    for (int i = 0; i < count; ++i)
    {
        const auto& item = items.getReference (i);
        const auto cell = cellBounds (i);
        const float x = cell.getX(), y = cell.getY();
        const auto p = partColour (item.letter);
        const bool now = i == nowIndex, hover = i == hoverIndex;

        // For the fill, playing wins over hover; for the outline below, hover wins. The cast to
        // uint8 picks the 0..255 overload of withAlpha, while a float is read as 0..1.
        g.setColour (now ? p : p.withAlpha ((juce::uint8) (hover ? 0x47 : 0x24)));
        g.fillRoundedRectangle (cell, 5.0f);
        g.setColour (hover ? p.brighter (0.5f) : p.withAlpha (now ? 1.0f : 0.8f));
        // The path is inset by half of the 1.5 stroke, so the outer edge lands on 42 x 36 and
        // nothing spills out of the cell.
        g.drawRoundedRectangle (x + 0.75f, y + 0.75f, 40.5f, 34.5f, 5.0f, 1.5f);

        g.setColour (now ? kDarkInk : p.brighter (0.3f));
        g.setFont (juce::Font (20.0f, juce::Font::bold));
        g.drawText (letterText (item.letter), cell, juce::Justification::centred, false);

        // A length set by hand is bold and stronger, an automatic one plain and faint.
        g.setFont (juce::Font (languageSize (11.0f, 14.3f), item.bars > 0 ? juce::Font::bold : juce::Font::plain));
        g.setColour (colours::text.withAlpha ((juce::uint8) (item.bars > 0 ? 0xe6 : 0x80)));
        g.drawFittedText (trf ("%1 bars", i < maxParts ? partBars[i] : 0), { (int) x - 1, (int) y + 40, 44, 14 },
                          juce::Justification::centred, 1, 0.5f);

        if (now)
        {
            g.setColour (p.withAlpha ((juce::uint8) 0x40));
            g.fillRect (x, y + 37.5f, 42.0f, 2.0f);
            // Progress beyond 1 is held to the full bar, and 0.25 fills 10.5 of the 42 pixels.
            const float w = progress > 0.0f ? juce::jmin (progress, 1.0f) : 0.0f; // NaN draws none too
            if (w > 0.0f)
            {
                g.setColour (p);
                g.fillRect (x, y + 37.5f, 42.0f * w, 2.0f);
            }
        }

        // One inset box for both marks: the variation takes its left corner, the key shift its
        // right.
        const juce::Rectangle<float> marks (x + 4.0f, y + 2.0f, 34.0f, 32.0f);
        if (item.variation > 0)
        {
            // The same dark ink as the letter, made translucent so that the number stays behind
            // it.
            g.setColour (now ? juce::Colour (0xb2101012) : colours::text.withAlpha ((juce::uint8) 0xbf));
            g.setFont (juce::Font (9.0f, juce::Font::bold));
            g.drawText (juce::String (item.variation), marks, juce::Justification::topLeft, false);
        }
        if (item.keyShift != 0)
        {
            g.setColour (now ? juce::Colour (0xcc101012) : kKeyGold);
            g.setFont (juce::Font (9.5f, juce::Font::bold));
            g.drawText (signedShift (item.keyShift), marks, juce::Justification::topRight, false);
        }
        if (item.wayChords > 0)
        {
            // The badge sticks out 5 pixels above and to the right of the 42 pixel cell, and is
            // drawn last so that it covers the outline and the key mark.
            const juce::Rectangle<float> badge (x + 33.0f, y - 5.0f, 14.0f, 14.0f);
            g.setColour (kWayPurple);
            g.fillEllipse (badge);
            g.setColour (juce::Colours::white);
            g.setFont (juce::Font (10.0f, juce::Font::bold));
            g.drawText (juce::String (item.wayChords), badge, juce::Justification::centred, false);
        }
    }

    // 3. The add cell, dashed; 4. the empty form's hint beside it.
    if (count < maxParts)
    {
        // The add cell takes the place after the last part and goes away at maxParts, where
        // applyAddMenuResult would refuse a part as well.
        const auto cell = cellBounds (count);
        g.setColour (colours::text.withAlpha ((juce::uint8) (hoverIndex == count ? 0xcc : 0x66)));
        juce::Path outline, dashed;
        outline.addRoundedRectangle (cell.getX() + 0.75f, cell.getY() + 0.75f, 40.5f, 34.5f, 5.0f);
        const float dashes[2] = { 3.0f, 3.0f };
        // createDashedStroke yields the shapes of the dashes themselves, so the result is filled,
        // not stroked again.
        juce::PathStrokeType (1.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createDashedStroke (dashed, outline, dashes, 2);
        g.fillPath (dashed);
        g.setFont (juce::Font (20.0f));
        g.drawText ("+", cell, juce::Justification::centred, false);

        if (count == 0)
        {
            g.setColour (colours::text.withAlpha ((juce::uint8) 0x80));
            g.setFont (juce::Font (languageSize (12.5f, 16.25f)));
            g.drawText (tr ("Add the song's parts, or pick a ready form below. Without a form the way leads on to the "
                            "next section."),
                        juce::Rectangle<float> (cell.getX() + 56.0f, cell.getY(), 700.0f, 36.0f),
                        juce::Justification::centredLeft, true);
        }
    }

    // 5. The description line.
    const int d = describedPart();
    // Reached with an empty form, or when neither the hover nor nowIndex names a part.
    if (d < 0)
        return;
    const uint32_t highlightNow = juce::Time::getMillisecondCounter();
    const bool bright = descriptionBright (highlightNow, juce::Time::getMillisecondCounter());
    g.setColour (bright ? colours::text : colours::text.withAlpha ((juce::uint8) 0xb2));
    g.setFont (juce::Font (languageSize (12.5f, 16.25f), bright ? juce::Font::bold : juce::Font::plain));
    g.drawFittedText (descriptionText (d), descriptionArea, juce::Justification::centredLeft, 1, 0.85f);
}
