/*
 * Paints a piano keyboard and works out which strips of it to repaint when notes or suggestions
 * change. The setters compare the new bit masks with the stored ones and pass only the differing
 * notes on to repaintKeys. White keys are painted before the black keys that lie over them, and a
 * key's tint, stars and glow follow from its offset above chordBase. Painting, hit testing and
 * strip repaints each build their KeyboardGeometry from the current fields, so they agree on where
 * a key lies.
 */
#include "views/ChordKeyboardView.h"

#include "views/KeyboardGeometry.h"

#include "engine/harmony/KeySlots.h"
#include "shell/I18n.h"

#include <cmath>

namespace
{
constexpr float zoneBand = 20.0f;  // the keys start this far down while the zones show
constexpr int veilFrom = 85;       // C#5: the keys above the chord keys are veiled

const juce::Colour background { 0xff2a2a2a };
const juce::Colour outline { 0xff2a2a2a };
const juce::Colour veil { 0x520b1622 };

constexpr uint32_t bassKeys = 0xffe0533f, wayKeys = 0xffb07ad8, chordKeys = 0xffe8902f;

// The colour of a keyswitch by its key: the bass keys C0 D0 E0 F0, the way home C#0 D#0,
// the chord keys F#0 to B0.
juce::Colour keyswitchColour (int note)
{
    // k runs 0..11 for the keyswitches 24..35. Whatever is not a bass or way key falls through to
    // the chord colour, so the painting code asks isKeyswitch first.
    const int k = note - 24;
    if (k == 0 || k == 2 || k == 4 || k == 5)
        return juce::Colour (bassKeys);
    if (k == 1 || k == 3)
        return juce::Colour (wayKeys);
    return juce::Colour (chordKeys);
}

// Red, green and blue scaled by num / den and truncated, alpha kept.
juce::Colour darkened (juce::Colour c, int num, int den)
{
    return juce::Colour ((juce::uint8) (c.getRed() * num / den), (juce::uint8) (c.getGreen() * num / den),
                         (juce::uint8) (c.getBlue() * num / den), c.getAlpha());
}

float labelSize (float size)
{
    const int language = zevo::i18n::current();
    return language == 4 || language == 6 ? size * 1.3f : size;
}

// The range test comes first because shifting a 64-bit value by a negative count, or by 64 and
// more, is undefined.
bool bitOf (uint64_t mask, int bit) { return bit >= 0 && bit < 64 && ((mask >> bit) & 1) != 0; }

juce::Path star (juce::Point<float> centre, float outer, float inner)
{
    juce::Path p;
    p.addStar (centre, 5, inner, outer, 0.0f); // the first point straight up
    return p;
}
} // namespace

ChordKeyboardView::ChordKeyboardView (juce::Colour accent) : accentColour (accent)
{
    setOpaque (true);
}

ChordKeyboardView::~ChordKeyboardView() = default;

KeyboardGeometry ChordKeyboardView::geometry() const
{
    return { lowNote, highNote, (float) getWidth(), (float) getHeight(), zonesOn ? zoneBand : 0.0f, blackRatio };
}

bool ChordKeyboardView::isSounding (int note) const noexcept
{
    // note >> 6 picks the word and note & 63 the bit: note 72 is bit 8 of sounding[1].
    return note >= 0 && note < 128 && ((sounding[note >> 6] >> (note & 63)) & 1) != 0;
}

int ChordKeyboardView::chordOffset (int note) const noexcept
{
    // Subtracted in 64 bits so that an extreme chordBase cannot overflow. With a base of 36, note
    // 98 gives 62 and note 99 gives -1.
    const int64_t offset = (int64_t) note - chordBase;
    return offset >= 0 && offset < 63 ? (int) offset : -1; // the sixty chord keys and the three feel keys
}

// A part whose partCount is negative tints its whole octave; with a song set, only the keys that
// carry one of its chords are tinted. Offset 27 falls in part 2, offset 50 in the key changes, and
// 60 to 62 get no part.
int ChordKeyboardView::partOf (int note) const noexcept
{
    const int offset = chordOffset (note);
    if (! zonesOn || offset < 0 || offset >= 60)
        return -1;
    if (offset >= 48)
        return 4;
    const int p = offset / 12;
    return partCount[p] < 0 || inPartSong (offset) ? p : -1;
}

bool ChordKeyboardView::inPartSong (int offset) const noexcept
{
    // Needs an offset of 0..47, as partCount has four entries; the callers check the range first.
    // Offset 14 asks for key 2 of part 1.
    return tolvane::progIndexForKey (offset % 12) < partCount[offset / 12];
}

void ChordKeyboardView::setSounding (uint64_t lo, uint64_t hi, int base)
{
    if (lo == sounding[0] && hi == sounding[1] && base == chordBase)
        return;

    // Taken before the stored masks are overwritten; a set bit is a note that went on or off.
    const uint64_t changed[2] = { lo ^ sounding[0], hi ^ sounding[1] };
    sounding[0] = lo;
    sounding[1] = hi;
    if (base != chordBase)
    {
        // A new base moves the offset of each key, and with it tints, stars, glows and zones, so
        // repainting single strips would not be enough.
        chordBase = base;
        repaint();
        return;
    }

    repaintKeys (changed[0], changed[1]);
}

void ChordKeyboardView::repaintKeys (uint64_t lo, uint64_t hi)
{
    if ((lo | hi) == 0)
        return;
    const uint64_t changed[2] = { lo, hi };
    const auto keys = geometry();
    const float w = (float) getWidth();
    for (int n = keys.low; n <= keys.high; ++n)
    {
        // The 0..127 test guards the array index, as lowNote and highNote may lie outside the MIDI
        // range.
        if (n < 0 || n > 127 || ((changed[n >> 6] >> (n & 63)) & 1) == 0)
            continue;
        // Rounded outwards so that a key edge at a fractional pixel is wholly inside the strip,
        // then cut to the view.
        const int x0 = juce::jmax (0, (int) std::floor (keys.left (n) - 0.35f * keys.kw));
        const int x1 = juce::jmin ((int) w, (int) std::ceil (keys.right (n) + 0.35f * keys.kw));
        if (x1 > x0)
            repaint (x0, 0, x1 - x0, getHeight());
    }
}

void ChordKeyboardView::setSuggestions (uint64_t best, uint64_t other)
{
    // Bit k of a mask is the key chordBase + k.
    const uint64_t marks = (best ^ bestMask) | (other ^ otherMask);
    bestMask = best;
    otherMask = other;
    // Turns chord-relative bits into MIDI notes: with a base of 36, bit 30 is note 66, which is
    // bit 2 of notes[1]. Bits that land outside 0..127 are dropped.
    uint64_t notes[2] {};
    for (int k = 0; k < 64; ++k)
        if (((marks >> k) & 1) != 0)
            if (const int n = chordBase + k; n >= 0 && n <= 127)
                notes[n >> 6] |= uint64_t { 1 } << (n & 63);
    repaintKeys (notes[0], notes[1]);
}

int ChordKeyboardView::noteAt (juce::Point<int> p) const
{
    return geometry().noteAt (p.toFloat());
}

juce::String ChordKeyboardView::tooltipAt (juce::Point<int> p) const
{
    if (! describe)
        return {};
    const int note = noteAt (p);
    return note >= 0 ? describe (note) : juce::String();
}

juce::String ChordKeyboardView::getTooltip()
{
    if (! describe)
        return {};
    return tooltipAt (getLocalPoint (nullptr, juce::Desktop::getInstance().getMainMouseSource().getScreenPosition()).roundToInt());
}

void ChordKeyboardView::paint (juce::Graphics& g)
{
    const auto keys = geometry();
    if (! zonesOn)
        g.fillAll (background);
    else
        paintZones (g, keys);

    const auto area = g.getClipBounds().expanded (1).toFloat();
    // White keys have to come first: the black keys overlap them, and a white key drawn later
    // would cover its neighbour.
    for (int n = keys.low; n <= keys.high; ++n)
        if (! KeyboardGeometry::isBlack (n) && keys.keyRect (n).intersects (area))
            paintWhiteKey (g, keys, n);
    for (int n = keys.low; n <= keys.high; ++n)
        if (KeyboardGeometry::isBlack (n) && keys.keyRect (n).intersects (area))
            paintBlackKey (g, keys, n);
}

void ChordKeyboardView::paintZones (juce::Graphics& g, const KeyboardGeometry& keys) const
{
    g.setFont (juce::Font (labelSize (11.0f), juce::Font::bold));
    auto zone = [&] (int64_t lo, int64_t hi, uint32_t argb, const char* label, bool inset = true)
    {
        // Both ends are clamped to -1..128 before the narrowing cast, so a huge value cannot wrap
        // onto a real key. A zone is drawn whole or not at all: with a base of 60 and a highNote
        // of 108, KEY CHANGE would span 108 to 119 and is left out.
        if (! keys.contains ((int) juce::jlimit<int64_t> (-1, 128, lo)) || ! keys.contains ((int) juce::jlimit<int64_t> (-1, 128, hi)))
            return; // a zone off the keys shown (a chord base far off) has nowhere to go
        const float x0 = keys.left ((int) lo) + (inset ? 2.0f : 0.0f);
        const float x1 = keys.right ((int) hi) - (inset ? 2.0f : 0.0f);
        if (x1 <= x0)
            return;
        g.setColour (juce::Colour (argb));
        g.fillRoundedRectangle (x0, 2.0f, x1 - x0, 3.0f, 1.5f);
        if (label != nullptr && *label != 0)
            g.drawText (tr (label), juce::Rectangle<float> (x0, 5.0f, x1 - x0, 14.0f), juce::Justification::centred, true);
    };

    if (keyswitchesOn)
    {
        zone (24, 29, bassKeys, "BASS");
        // Drawn after BASS and without the inset, so its bar lies on top of part of the bass bar.
        zone (25, 27, wayKeys, nullptr, false);
        zone (30, 35, chordKeys, "CHORD");
    }
    const int64_t b = chordBase;
    zone (b, b + 11, 0xff4aa3df, partCount[0] < 0 ? "DIATONIC" : "VERSE");
    zone (b + 12, b + 23, 0xff53c7bd, "PRE-CHORUS");
    zone (b + 24, b + 35, 0xff7d8cff, "CHORUS");
    zone (b + 36, b + 47, 0xffe07aa8, "BRIDGE");
    zone (b + 48, b + 59, 0xff4fbf8f, "KEY CHANGE");
    zone (b + 60, b + 60, 0xff9fe8ff, nullptr); // auto fingers
    zone (b + 61, b + 61, 0xffffc46b, nullptr); // timing
    zone (b + 62, b + 62, 0xffe8605a, nullptr); // bass length
}

void ChordKeyboardView::paintWhiteKey (juce::Graphics& g, const KeyboardGeometry& keys, int n) const
{
    static const juce::Colour whiteTint[5] = { juce::Colour (0xffcfe1f0), juce::Colour (0xffcdeeea), juce::Colour (0xffdcdffa),
                                               juce::Colour (0xfff6d9e6), juce::Colour (0xffcdeedd) };
    const auto r = keys.keyRect (n);
    const bool on = isSounding (n);
    const int offset = chordOffset (n);
    const int part = partOf (n);

    // The first match wins: sounding, keyswitch, feel key, then part. Offset 61 has no case here
    // because with a base on C it is a black key, handled in paintBlackKey.
    juce::Colour fill (0xfff2efe8);
    if (on)
        fill = accentColour;
    else if (isKeyswitch (n))
        fill = ((keyswitchDisabled >> (n - 24)) & 1) != 0 ? juce::Colour (0xffb9b7b2)
                                                          : keyswitchColour (n).interpolatedWith (juce::Colours::white, 0.72f);
    else if (zonesOn && offset == 60)
        fill = juce::Colour (0xffbfe9f7);
    else if (zonesOn && offset == 62)
        fill = juce::Colour (0xfff4c4c0);
    else if (part >= 0)
        fill = whiteTint[part];
    const juce::Rectangle<float> body (r.getX() + 0.5f, r.getY(), juce::jmax (r.getWidth() - 1.0f, 0.0f),
                                       juce::jmax (r.getHeight(), 0.0f));
    g.setColour (fill);
    g.fillRect (body);

    paintKeyMarks (g, r, n, offset, on, false);

    if (zonesOn && n >= veilFrom && ! on)
    {
        g.setColour (veil);
        g.fillRect (body);
    }

    g.setColour (outline);
    g.drawRect (r, 0.5f);

    // 60 / 12 - 2 is 3, so note 60 reads C3, which agrees with C0 for the keyswitch 24.
    if (n % 12 == 0 && ! zonesOn && ! isKeyswitch (n))
    {
        const float lh = juce::jmin (r.getHeight(), 16.0f);
        g.setColour (juce::Colour (on ? 0x8c1e1e22 : 0xd91e1e22));
        g.setFont (juce::Font (11.0f, juce::Font::bold));
        g.drawText ("C" + juce::String (n / 12 - 2), juce::Rectangle<float> (r.getX(), r.getBottom() - lh, r.getWidth(), lh),
                    juce::Justification::centred, true);
    }
}

void ChordKeyboardView::paintBlackKey (juce::Graphics& g, const KeyboardGeometry& keys, int n) const
{
    static const juce::Colour blackTint[5] = { juce::Colour (0xff2f5578), juce::Colour (0xff2a6a64), juce::Colour (0xff3d4790),
                                               juce::Colour (0xff7a3a5c), juce::Colour (0xff2b6b50) };
    const auto r = keys.keyRect (n);
    const bool on = isSounding (n);
    const int offset = chordOffset (n);
    const int part = partOf (n);

    // Same order of cases as on a white key. Among the black keyswitches 25, 27, 30, 32 and 34 the
    // first two take the way colour, so the rest are chord keys.
    juce::Colour fill (0xff111111);
    if (on)
        fill = darkened (accentColour, 4, 7); // 1 / 1.75
    else if (isKeyswitch (n))
        fill = ((keyswitchDisabled >> (n - 24)) & 1) != 0 ? juce::Colour (0xff3a3a3e)
             : (n == 25 || n == 27)                       ? juce::Colour (wayKeys)
                                                          : darkened (juce::Colour (chordKeys), 5, 11); // 1 / 2.2
    else if (zonesOn && offset == 61)
        fill = juce::Colour (0xffc98a2e);
    else if (part >= 0)
        fill = blackTint[part];
    g.setColour (fill);
    g.fillRoundedRectangle (r, 2.0f);

    paintKeyMarks (g, r, n, offset, on, true);

    if (zonesOn && n >= veilFrom && ! on)
    {
        g.setColour (veil);
        g.fillRoundedRectangle (r, 2.0f);
    }
}

// What a key carries over its fill, the same on white and black keys: the lit
// keyswitch's mark, the song's stars, the suggestion glows.
void ChordKeyboardView::paintKeyMarks (juce::Graphics& g, juce::Rectangle<float> r, int n, int offset, bool on,
                                       bool black) const
{
    if (! on && isKeyswitch (n) && ((keyswitchActive >> (n - 24)) & 1) != 0)
        drawKsMark (g, r, n, black);

    // The offset is tested before it indexes the part arrays, and a part with a negative count has
    // no song and so no stars. Offset 14 reads bit 2 of mainMask[1]. If both masks hold the key,
    // the small star is painted over the large one.
    if (! on && offset >= 0 && offset < 48 && partCount[offset / 12] >= 0 && inPartSong (offset))
    {
        if (((mainMask[offset / 12] >> (offset % 12)) & 1) != 0)
            drawStar (g, r, black);
        if (((songMask[offset / 12] >> (offset % 12)) & 1) != 0)
            drawSmallStar (g, { r.getCentreX(), r.getBottom() - (black ? 15.0f : 11.0f) },
                           juce::Colour (black ? 0xd9ffd77a : 0xf2d9a441));
    }

    // Unlike the marks above, a glow is also drawn on a sounding key. The best mark wins when both
    // masks hold the key, and bits from 48 up draw nothing.
    if (zonesOn && offset >= 0 && offset < 48)
    {
        if (bitOf (bestMask, offset))
            drawGlow (g, r, 2);
        else if (bitOf (otherMask, offset))
            drawGlow (g, r, 1);
    }
}

void ChordKeyboardView::drawKsMark (juce::Graphics& g, juce::Rectangle<float> key, int note, bool black) const
{
    const auto c = keyswitchColour (note);
    // Shrinks with narrow keys: a white key 15 px wide gives 5.1, while one of 20 px would give
    // 6.8 and is held at 6.5.
    const float d = juce::jmin (6.5f, key.getWidth() * (black ? 0.42f : 0.34f));
    const juce::Point<float> centre (key.getCentreX(), key.getBottom() - (black ? 15.0f : 11.0f));
    auto circle = [&] (float diameter) { return juce::Rectangle<float> (diameter, diameter).withCentre (centre); };

    g.setColour (c.withAlpha ((juce::uint8) 0x59));
    g.fillEllipse (circle (d + 3.0f));
    g.setColour (c);
    g.fillEllipse (circle (d));
    g.setColour (black ? juce::Colours::white.withAlpha ((juce::uint8) 0xd9) : juce::Colour (0x992a2a2a));
    g.drawEllipse (circle (d), 0.8f);
}

void ChordKeyboardView::drawStar (juce::Graphics& g, juce::Rectangle<float> key, bool black) const
{
    const float r = juce::jmin (6.0f, 0.36f * key.getWidth());
    const auto path = star ({ key.getCentreX(), key.getBottom() - (black ? 15.0f : 11.0f) }, r, 0.45f * r);
    g.setColour (juce::Colour (black ? 0xffffd77a : 0xffd9a441));
    g.fillPath (path);
    g.setColour (black ? juce::Colours::black.withAlpha ((juce::uint8) 0x66) : juce::Colour (0xb26b4a10));
    g.strokePath (path, juce::PathStrokeType (0.6f));
}

void ChordKeyboardView::drawSmallStar (juce::Graphics& g, juce::Point<float> centre, juce::Colour colour) const
{
    g.setColour (colour);
    // A fixed size, not scaled to the key as in drawStar; 1.764 is 0.42 of 4.2.
    g.fillPath (star (centre, 4.2f, 1.764f));
}

void ChordKeyboardView::drawGlow (juce::Graphics& g, juce::Rectangle<float> key, int level) const
{
    const bool best = level >= 2;
    const juce::Colour blue (0xff1fb6ff);
    g.setGradientFill (juce::ColourGradient (blue.withAlpha ((juce::uint8) (best ? 0xbf : 0x66)), key.getX(), key.getY(),
                                             blue.withAlpha ((juce::uint8) (best ? 0x33 : 0x14)), key.getX(), key.getBottom(),
                                             false));
    g.fillRect (key.getX() + 1.0f, key.getY(), juce::jmax (key.getWidth() - 2.0f, 0.0f), juce::jmax (key.getHeight(), 0.0f));
    g.setColour (blue.withAlpha ((juce::uint8) (best ? 0xff : 0xb2)));
    g.drawRect (juce::Rectangle<float> (key.getX() + 1.0f, key.getY() + 0.5f, juce::jmax (key.getWidth() - 2.0f, 0.0f),
                                        juce::jmax (key.getHeight() - 1.0f, 0.0f)),
                best ? 2.5f : 1.5f);
}
