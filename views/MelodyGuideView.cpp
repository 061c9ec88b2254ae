/*
 * Paints one octave of piano keys coloured by each note's melody role over the current chord, with
 * a header on the left and a colour legend on the right. The chord fields and role table are read
 * afresh at each paint; cellColour turns a role into the colour from which paintCell decides the
 * key's chip and interval label. Beside this runs a flash level that jumps to 1 on showing or on
 * request, while a timer multiplies it down, repaints at each step and finally stops itself.
 */
#include "views/MelodyGuideView.h"

#include "shell/I18n.h"

namespace
{
const char* const noteNames[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

const juce::Colour strongLand { 0xff3fbf78 }; // the chord's third or seventh
const juce::Colour safeLand { 0xffa6d8b6 };   // its other tones
const juce::Colour colourNote { 0xffeacb3c };
const juce::Colour passingNote { 0xffee8a3a };
const juce::Colour spiceNote { 0xffff5a6e };
const juce::Colour caption { 0xff8a8f99 };
const juce::Colour nameText { 0xffe8e4da };
const juce::Colour legendText { 0xb2e8e4da };
const juce::Colour chipText { 0xff141418 };

bool largeSizes()
{
    const int language = zevo::i18n::current();
    return language == 4 || language == 6;
}

// The size of a text: the second of the pair (1.3 times) in Japanese and Korean.
juce::Font font (float size, int style)
{
    return juce::Font (largeSizes() ? size * 1.3f : size, style);
}

// Adding 12 lifts the negative remainders of C++: -1 gives 11, where a plain % would give -1 and
// index outside a table of twelve.
int pitchClass (int n) { return ((n % 12) + 12) % 12; }
} // namespace

MelodyGuideView::MelodyGuideView() = default;

MelodyGuideView::~MelodyGuideView()
{
    // No callback may arrive while the view's members are being destroyed.
    stopTimer();
}

juce::String MelodyGuideView::roleName (int role)
{
    switch (role)
    {
        case tolvane::MelodyRole::land: return tr ("land");
        case tolvane::MelodyRole::safe: return tr ("safe");
        case tolvane::MelodyRole::colour: return tr ("colour");
        case tolvane::MelodyRole::passing: return tr ("passing");
        case tolvane::MelodyRole::spice: return tr ("spice");
        default: return tr ("avoid");
    }
}

juce::String MelodyGuideView::getTooltip()
{
    return tr ("The notes a melody can use over the chord sounding - one octave, each with its name in the chord. "
               "Green: the 3rd and 7th, the chord's own sound - land on them. Pale green: the root and 5th - safe. "
               "Yellow: its colours (9, 11, 13) - land on them for feeling. Orange: passing - move through. "
               "Red: spice - outside the key but right here; let it fall or rise a half step.");
}

// Showing starts the flash from full again, so a restartFlash made while the view was hidden needs
// no timer of its own; hiding ends the repaints.
void MelodyGuideView::visibilityChanged()
{
    if (isVisible())
    {
        flash = 1.0f;
        startTimer (flashPeriodMs);
    }
    else
    {
        stopTimer();
    }
}

void MelodyGuideView::restartFlash()
{
    flash = 1.0f;
    // isShowing also asks that the parents be visible, so no timer is started for a view inside a
    // hidden panel.
    if (isShowing())
        startTimer (flashPeriodMs);
}

void MelodyGuideView::tick()
{
    flash *= flashDecay;
    // Multiplying alone creeps towards 0, so the level is cut off below 0.01 to let the timer end;
    // that last step is still followed by a repaint.
    if (flash < 0.01f)
    {
        flash = 0.0f;
        stopTimer();
    }
    repaint();
}

void MelodyGuideView::timerCallback()
{
    tick();
}

void MelodyGuideView::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // The keys go last: in a view narrower than 858 px the keyboard reaches into the header's 170
    // px column and is drawn over it.
    paintHeader (g, w, h);
    paintLegend (g, w, h);
    paintKeys (g, w, h);
}

void MelodyGuideView::paintHeader (juce::Graphics& g, float w, float h) const
{
    const float wh = juce::jmin (w, 170.0f);
    // The rows take their height from the top down, so a low view squeezes the help text first: h
    // = 60 leaves 56, of which the heading takes 16, the chord name 20 and the help the last 20.
    const float height = juce::jmax (h - 4.0f, 0.0f);
    const float l = juce::jmin (height, 16.0f);
    const float n = juce::jmin (height - l, 20.0f);

    g.setColour (caption);
    g.setFont (font (10.0f, juce::Font::bold).withExtraKerningFactor (largeSizes() ? 0.036f : 0.18f));
    g.drawText (tr ("SCALE"), juce::Rectangle<float> (0.0f, 2.0f, wh, l), juce::Justification::centredLeft, true);

    g.setColour (nameText);
    g.setFont (font (12.5f, juce::Font::bold));
    g.drawText (hasChord ? chordName : juce::String ("-"), juce::Rectangle<float> (0.0f, l + 2.0f, wh, n),
                juce::Justification::centredLeft, true);

    g.setColour (caption);
    g.setFont (font (10.5f, juce::Font::plain));
    const auto help = juce::Rectangle<float> (0.0f, l + 2.0f + n, wh, juce::jmin (height - l - n, 30.0f)).toNearestInt();
    g.drawFittedText (hasChord ? tr ("the notes for a melody over this chord") : tr ("play a chord"), help,
                      juce::Justification::topLeft, 2, 0.8f);
}

void MelodyGuideView::paintLegend (juce::Graphics& g, float w, float h) const
{
    const struct { juce::Colour colour; int role; } rows[] = {
        { strongLand, tolvane::MelodyRole::land },     { safeLand, tolvane::MelodyRole::safe },
        { colourNote, tolvane::MelodyRole::colour },   { passingNote, tolvane::MelodyRole::passing },
        { spiceNote, tolvane::MelodyRole::spice },
    };
    const float wl = juce::jmin (w, 120.0f), x = w - wl;
    const float a = juce::jmax (h - 12.0f, 0.0f);
    // y and left move together, so the rows cannot run past the height kept for them. At h = 100,
    // a is 88 and left 76: four rows take 18 each and the fifth gets 4. Five full rows need h =
    // 114.
    float y = juce::jmin (a, 12.0f) + 6.0f;
    float left = a - juce::jmin (a, 12.0f);
    const float s = juce::jmin (wl, 17.0f);

    g.setFont (font (12.0f, juce::Font::plain));
    for (const auto& row : rows)
    {
        const float r = juce::jmin (left, 18.0f);
        g.setColour (row.colour);
        g.fillEllipse (x + (s - 9.0f) / 2.0f, y + (r - 9.0f) / 2.0f, 9.0f, 9.0f);
        g.setColour (legendText);
        g.drawText (roleName (row.role), juce::Rectangle<float> (x + s, y, wl - s, r), juce::Justification::centredLeft, true);
        y += r;
        left -= r;
    }
}

void MelodyGuideView::paintKeys (juce::Graphics& g, float w, float h) const
{
    static constexpr int whitePc[7] = { 0, 2, 4, 5, 7, 9, 11 };
    // column is the index of the white key to the left of the black one; 2 is skipped because no
    // black key lies between E and F.
    static constexpr struct { int pc, column; } blackKeys[5] = { { 1, 0 }, { 3, 1 }, { 6, 3 }, { 8, 4 }, { 10, 5 } };

    const float wk = juce::jmax (w - 8.0f, 0.0f), hk = juce::jmax (h - 8.0f, 0.0f);
    const float t = juce::jmin (hk, 8.0f);
    const float k = hk - t;
    // At w = 526, wk is 518 and c reaches its limit of 74; in a wider view the keys stop growing
    // and x0 centres them.
    const float c = juce::jmin (74.0f, wk / 7.0f);
    const float x0 = (wk - 7.0f * c) / 2.0f + 4.0f, y0 = t + 4.0f;

    for (int i = 0; i < 7; ++i)
        paintCell (g, whitePc[i], false, { x0 + (float) i * c, y0, c, k });
    // Black keys overlap their white neighbours and so are painted after them. With x0 = 4 and c =
    // 74, C# spans 55.8 to 100.2, centred on the border at 78.
    for (const auto& b : blackKeys)
        paintCell (g, b.pc, true, { x0 + (float) (b.column + 1) * c - 0.3f * c, y0, 0.6f * c, 0.58f * k });
}

juce::Colour MelodyGuideView::cellColour (int pc) const
{
    // Transparent stands for "no colour" and makes paintCell leave out the chip and label. Without
    // a chord the role table and root are not consulted.
    if (! hasChord)
        return juce::Colours::transparentBlack;
    switch (guide.role[pc])
    {
        case tolvane::MelodyRole::land:
            // The interval can be negative: root 67 has pitch class 7, so pc 2 passes -5.
            return tolvane::isGuideThirdOrSeventh (pc - pitchClass (root), quality) ? strongLand : safeLand;
        case tolvane::MelodyRole::colour: return colourNote;
        case tolvane::MelodyRole::passing: return passingNote;
        case tolvane::MelodyRole::spice: return spiceNote;
        default: return juce::Colours::transparentBlack;
    }
}

void MelodyGuideView::paintCell (juce::Graphics& g, int pc, bool black, juce::Rectangle<float> cell) const
{
    const auto colour = cellColour (pc);
    const bool coloured = ! colour.isTransparent();

    g.setColour (juce::Colour (black ? 0xff15171b : (coloured ? 0xebe9e6df : 0x59e9e6df)));
    g.fillRoundedRectangle (cell.getX() + 1.0f, cell.getY(), juce::jmax (cell.getWidth() - 2.0f, 0.0f), cell.getHeight(), 3.0f);

    const float inset = black ? 3.0f : 4.0f;
    const juce::Rectangle<float> chip (cell.getX() + inset, 0.0f, juce::jmax (cell.getWidth() - 2.0f * inset, 0.0f),
                                       juce::jmin (cell.getHeight(), black ? 30.0f : 34.0f));
    // The chip was built at y = 0 just for its size; here it moves to 4 px above the key's lower
    // end.
    const auto placed = chip.withY (cell.getBottom() - chip.getHeight() - 4.0f);
    if (coloured)
    {
        g.setColour (colour.withAlpha ((juce::uint8) (black ? 0xf2 : 0xe6)));
        g.fillRoundedRectangle (placed, 3.0f);
    }

    // Splits the chip between the note name and the interval label: a 34 px chip gives them 18.7
    // and 15.3 px. An uncoloured key uses the same split, so its name keeps its place when colours
    // come and go.
    const float upper = 0.55f * placed.getHeight();
    g.setColour (coloured ? chipText : juce::Colour (black ? 0xff8a8f99 : 0xff6b6b70));
    g.setFont (font (12.0f, juce::Font::bold));
    g.drawText (noteNames[pc], placed.withHeight (upper), juce::Justification::centredBottom, true);

    if (coloured)
    {
        g.setFont (font (11.0f, juce::Font::bold));
        g.drawText (tolvane::guideIntervalLabel (pc - pitchClass (root), quality),
                    placed.withTrimmedTop (upper), juce::Justification::centredTop, true);
    }
}
