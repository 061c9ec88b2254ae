/*
 * Sets up the strip of song parts and handles its buttons, its ready forms, the mouse on its cells
 * and the layout. The edits of items made here end in changed(), which brings nowIndex back into
 * range, repaints and passes the whole form as text to onChange; the song variation goes its own
 * way through setSongVariation to onVariation. Cell and badge rectangles are computed from
 * stripArea, which resized() sets, so hit tests mean something only after a layout.
 */
#include "views/FormStrip.h"

#include "shell/Colours.h"
#include "shell/I18n.h"

namespace
{
// The numbers of way chords a badge steps through. stepWay finds its place by value, which works
// because each of the first five entries equals its index.
constexpr int kWaySteps[6] = { 0, 1, 2, 3, 4, 8 };
} // namespace

FormStrip::FormStrip()
{
    clearButton.setButtonText (tr ("Clear"));
    clearButton.setTooltip (tr ("No form: the way then leads to the next section after the one you play in "
                                "(verse -> pre-chorus -> chorus -> verse, bridge -> verse)."));
    clearButton.onClick = [this]
    {
        items.clearQuick();
        items.minimiseStorageOverheads();
        changed();
    };

    restartButton.setButtonText ("|<");
    restartButton.setTooltip (tr ("Back to the first part. Pressing Play in your DAW does the same."));
    restartButton.onClick = [this]
    {
        nowIndex = 0;
        repaint();
        if (onRestart)
            onRestart();
    };

    variationDown.setButtonText ("<");
    variationUp.setButtonText (">");
    newButton.setButtonText (tr ("New"));
    const auto variationTip = tr ("The variation: the ways (cadences) and the human timing are chosen from this number, "
                                  "so the same playthrough sounds the same every time. Liked a take? Keep the number. "
                                  "Want another? Step it, type one, or press New. A take you drag is named with its number.");
    for (auto* c : std::initializer_list<juce::SettableTooltipClient*> { &variationDown, &variationUp, &newButton, &variationField })
        c->setTooltip (variationTip);
    // Both steps wrap within 1..999: down from 1 gives 998 % 999 + 1 = 999, and up from 999 gives
    // 0 + 1 = 1.
    variationDown.onClick = [this] { setSongVariation ((songVariation + 997) % 999 + 1); };
    variationUp.onClick = [this] { setSongVariation (songVariation % 999 + 1); };
    newButton.onClick = [this] { setSongVariation (juce::Random::getSystemRandom().nextInt (999) + 1); };

    variationField.setJustificationType (juce::Justification::centred);
    variationField.setEditable (false, true, false);
    variationField.setColour (juce::Label::outlineColourId, colours::edge);
    variationField.setFont (juce::Font (12.5f, juce::Font::bold));
    variationField.onCommit = [this] (const juce::String& text) { setSongVariation (variationFromText (text)); };

    readyForms.setTextWhenNothingSelected (tr ("Ready forms"));
    for (int row = 0; row < numReadyForms; ++row)
    {
        // Compares texts, not pointers, and needs the forms of one group to stand together in the
        // table. Row 0 is tested first so that forms[-1] is not read.
        if (row == 0 || juce::String (forms[row].group) != forms[row - 1].group)
            readyForms.addSectionHeading (tr (forms[row].group));
        readyForms.addItem (tr (forms[row].name) + "   " + lettersOf (forms[row].form), row + 1);
    }
    readyForms.setTooltip (tr ("Ready forms: the usual shapes of songs, with lengths in bars. A verse, P pre-chorus, "
                               "B chorus, C bridge, I intro, O outro. Where a style lifts the last chorus a step, "
                               "the form does too."));
    readyForms.onChange = [this] { readyFormChosen(); };

    setTooltip (tr ("The song's form. The part you are in is lit and empties as it goes; it follows the octave you play "
                    "in and, with your DAW playing, each part's length in bars. The way (C#0 / D#0) leads into the next "
                    "part's first chord, and blinks when it is time. Click a part for its menu: length, chords on the way "
                    "out (the purple badge), the octave an intro / outro plays on, its own variation (a small number top "
                    "left), a new pre-chorus or bridge, remove."));

    for (auto* c : std::initializer_list<juce::Component*> { &clearButton, &restartButton, &variationDown, &variationUp,
                                                             &newButton, &variationField, &readyForms })
        addAndMakeVisible (c);
}

FormStrip::~FormStrip()
{
    // JUCE 7 leaves a menu open when its target goes: close the ones this strip opened.
    if (menusOpen > 0)
        juce::PopupMenu::dismissAllActiveMenus();
}

void FormStrip::changed()
{
    // With 3 parts a nowIndex of 5 becomes 2; an empty form gives 0, as the inner jmax keeps the
    // upper limit from being -1.
    nowIndex = juce::jlimit (0, juce::jmax (0, items.size() - 1), nowIndex);
    repaint();
    if (onChange)
        onChange (toText());
}

void FormStrip::readyFormChosen()
{
    const int id = readyForms.getSelectedId();
    if (id >= 1 && id <= numReadyForms)
    {
        parse (forms[id - 1].form);
        nowIndex = 0;
        changed();
    }
    // Back to no selection, so that picking the same form again counts as a change; without a
    // notification, as that would call this method again.
    readyForms.setSelectedId (0, juce::dontSendNotification);
}

void FormStrip::setSongVariation (int v)
{
    if (v != songVariation)
    {
        songVariation = v;
        variationField.setText (juce::String (v), juce::dontSendNotification);
    }
    if (onVariation)
        onVariation (v);
}

void FormStrip::VariationField::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    // Return, and a loss of focus that keeps the edit, both end here.
    if (! isBeingEdited())
        return juce::Label::textEditorReturnKeyPressed (editor);
    // Copied before the base call, which closes the editor and may, through a listener, delete
    // this label; hence also the SafePointer.
    const auto typed = editor.getText();
    juce::Component::SafePointer<juce::Label> self (this);
    juce::Label::textEditorReturnKeyPressed (editor);
    if (self != nullptr && onCommit)
        onCommit (typed);
}

// ---- geometry

juce::Rectangle<float> FormStrip::cellBounds (int index) const
{
    return { (float) (stripArea.getX() + cellPitch * index), (float) (stripArea.getY() + 8), 42.0f, 36.0f };
}

juce::Rectangle<float> FormStrip::partHitArea (int index) const
{
    return { (float) (stripArea.getX() + cellPitch * index - 2), (float) (stripArea.getY() + 8), 46.0f, 54.0f };
}

juce::Rectangle<float> FormStrip::badgeHitArea (int index) const
{
    // Sticks out over the cell's top right corner: x 33 to 47 against a cell ending at 42, y 3 to
    // 17 against a cell top at 8.
    return { (float) (stripArea.getX() + cellPitch * index + 33), (float) (stripArea.getY() + 3), 14.0f, 14.0f };
}

int FormStrip::cellAt (juce::Point<float> position) const
{
    for (int i = 0; i < items.size(); ++i)
        if (partHitArea (i).contains (position))
            return i;
    if (items.size() < maxParts && cellBounds (items.size()).contains (position))
        return items.size();
    return -1;
}

int FormStrip::stepWay (int wayChords, bool back)
{
    // A value of 8 is clamped to index 5: forward from it wraps to 0, and back gives (5 + 5) % 6 =
    // 4, so 4 chords. Back from 0 gives 8.
    const int at = juce::jlimit (0, 5, wayChords);
    return kWaySteps[(at + (back ? 5 : 1)) % 6];
}

bool FormStrip::isPopupClick (const juce::ModifierKeys& mods)
{
    // JUCE's isPopupMenu() means only the right button on Linux.
    return mods.isPopupMenu() || (mods.isLeftButtonDown() && mods.isCtrlDown());
}

// ---- mouse

void FormStrip::mouseMove (const juce::MouseEvent& e)
{
    const int index = cellAt (e.position);
    if (index != hoverIndex)
    {
        hoverIndex = index;
        repaint();
    }
}

void FormStrip::mouseExit (const juce::MouseEvent&)
{
    if (hoverIndex >= 0)
    {
        hoverIndex = -1;
        repaint();
    }
}

void FormStrip::mouseDown (const juce::MouseEvent& e)
{
    // Badges are tested first because they overlap the hit area of their part, which would open
    // its menu instead. At 0 way chords the badge takes no clicks, and the click reaches the part.
    for (int i = 0; i < items.size(); ++i)
        if (items.getReference (i).wayChords > 0 && badgeHitArea (i).contains (e.position))
        {
            items.getReference (i).wayChords = stepWay (items.getReference (i).wayChords, isPopupClick (e.mods));
            changed();
            return;
        }
    for (int i = 0; i < items.size(); ++i)
        if (partHitArea (i).contains (e.position))
            return showPartMenu (i);
    if (items.size() < maxParts && cellBounds (items.size()).contains (e.position))
        showAddMenu();
}

// ---- layout

void FormStrip::resized()
{
    // Every length is cut to what is left: a strip narrower than its margins lays out empty.
    juce::Rectangle<int> area (2, 4, juce::jmax (0, getWidth() - 4), juce::jmax (0, getHeight() - 8));
    // All rows fit from a height of 134 px: 8 for the margins, then 62 + 8 + 18 + 10 + 28.
    stripArea = area.removeFromTop (62);
    area.removeFromTop (8);
    descriptionArea = area.removeFromTop (18);
    area.removeFromTop (10);
    auto row = area.removeFromTop (28);

    // The left group takes its 258 px first and the variation block 232 from the right, so below a
    // width of 494 the block is the first to shrink.
    readyForms.setBounds (row.removeFromLeft (150));
    row.removeFromLeft (8);
    clearButton.setBounds (row.removeFromLeft (60));
    row.removeFromLeft (6);
    restartButton.setBounds (row.removeFromLeft (34));

    variationArea = row.removeFromRight (232);
    // Filled from the right: the controls use 152 of the 232 px and leave 80 free at the left.
    auto box = variationArea;
    newButton.setBounds (box.removeFromRight (48));
    box.removeFromRight (4);
    variationUp.setBounds (box.removeFromRight (24));
    variationField.setBounds (box.removeFromRight (52));
    variationDown.setBounds (box.removeFromRight (24));
}
