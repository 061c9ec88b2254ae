/*
 * Sets up the editor's controls: each setup method fills in a control's text, makes it visible in
 * the editor and ties it to a processor parameter found by its id. Combos and toggles take one of
 * two routes, either an entry in the shared feelBindings list or an attachment kept for that
 * control. Sliders and knobs use attachments alone, and segmented rows hand the parameter straight
 * to their SegmentedChoice. The last two methods act later, one moving a choice parameter by steps
 * and the other turning tooltips on or off.
 */
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "shell/Colours.h"
#include "shell/I18n.h"

namespace
{
// Every caption of a labelled control: plain, 12 (15.6 in Japanese and Korean), dimmed.
void captionStyle (juce::Label& label)
{
    label.setFont (juce::Font (languageSize (12.0f, 15.6f), juce::Font::plain));
    label.setColour (juce::Label::textColourId, colours::dim);
}
} // namespace

void TolvaneChordsEditor::setupCombo (LabeledCombo& box, const juce::String& id, const juce::String& caption)
{
    box.label.setText (tr (caption.toRawUTF8()), juce::dontSendNotification);
    captionStyle (box.label);
    // The list comes from the parameter itself, so a parameter of another type, or an unknown id,
    // leaves the combo empty. Item ids start at 1 because JUCE reserves 0 for "nothing selected".
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (chordsProcessor.apvts.getParameter (id)))
        for (int i = 0; i < choice->choices.size(); ++i)
            box.combo.addItem (tr (choice->choices[i].toRawUTF8()), i + 1);
    addAndMakeVisible (box.label);
    addAndMakeVisible (box.combo);
    // After the items, so the list shows the parameter's choice at once.
    if (auto* parameter = chordsProcessor.apvts.getParameter (id); parameter != nullptr && FeelBinding::isFeelParameter (id))
        feelBindings.push_back (FeelBinding::forComboBox (*parameter, box.combo));
    else
        box.attachment = std::make_unique<Attachment::ComboBoxAttachment> (chordsProcessor.apvts, id, box.combo);
}

void TolvaneChordsEditor::setupSlider (LabeledSlider& row, const juce::String& id, const juce::String& caption)
{
    row.label.setText (tr (caption.toRawUTF8()), juce::dontSendNotification);
    captionStyle (row.label);
    row.slider.setSliderStyle (juce::Slider::LinearHorizontal);
    row.slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 56, 20);
    addAndMakeVisible (row.label);
    addAndMakeVisible (row.slider);
    row.attachment = std::make_unique<Attachment::SliderAttachment> (chordsProcessor.apvts, id, row.slider);
}

void TolvaneChordsEditor::setupToggle (juce::ToggleButton& button,
                                       std::unique_ptr<Attachment::ButtonAttachment>& attachment,
                                       const juce::String& id, const juce::String& text)
{
    button.setButtonText (tr (text.toRawUTF8()));
    addAndMakeVisible (button);
    // The button gets one binding or the other, never both. On the feel route the caller's
    // attachment pointer is left as it was.
    if (auto* parameter = chordsProcessor.apvts.getParameter (id); parameter != nullptr && FeelBinding::isFeelParameter (id))
        feelBindings.push_back (FeelBinding::forButton (*parameter, button));
    else
        attachment = std::make_unique<Attachment::ButtonAttachment> (chordsProcessor.apvts, id, button);
}

void TolvaneChordsEditor::setupSegment (LabeledSegment& row, LabeledCombo& twin, const juce::String& id,
                                        const juce::StringArray& items, const juce::String& caption)
{
    row.label.setText (tr (caption.toRawUTF8()), juce::dontSendNotification);
    captionStyle (row.label);
    juce::StringArray texts;
    for (const auto& item : items)
        texts.add (tr (item.toRawUTF8()));
    // With an unknown id the caption still shows but row.choice is not created, so code that uses
    // it must allow for null.
    if (auto* parameter = chordsProcessor.apvts.getParameter (id))
    {
        row.choice = std::make_unique<SegmentedChoice> (*parameter, texts);
        // The twin's tooltip as it stands now: a later change of the list's leaves the row's.
        row.choice->setTooltip (twin.combo.getTooltip());
        addAndMakeVisible (*row.choice);
    }
    addAndMakeVisible (row.label);
}

void TolvaneChordsEditor::setupSeg (LabeledSegment& row, const juce::String& id, const juce::StringArray& items,
                                    const juce::String& caption, const juce::String& tooltip)
{
    // Unlike the items below, caption and tooltip are used exactly as passed, without tr.
    row.label.setText (caption, juce::dontSendNotification);
    captionStyle (row.label);
    row.label.setTooltip (tooltip);
    juce::StringArray texts;
    for (const auto& item : items)
        texts.add (tr (item.toRawUTF8()));
    if (auto* parameter = chordsProcessor.apvts.getParameter (id))
    {
        row.choice = std::make_unique<SegmentedChoice> (*parameter, texts);
        row.choice->setTooltip (tooltip);
        addAndMakeVisible (*row.choice);
    }
    addAndMakeVisible (row.label);
}

void TolvaneChordsEditor::setupKnob (juce::Slider& slider, std::unique_ptr<Attachment::SliderAttachment>& attachment,
                                     const char* id, double doubleClickValue, const juce::String& tooltip,
                                     juce::Label& caption)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // With no text box, the value appears in this popup, both while dragging and on hover.
    slider.setPopupDisplayEnabled (true, true, this, 2000);
    attachment = std::make_unique<Attachment::SliderAttachment> (chordsProcessor.apvts, id, slider);
    slider.setTextValueSuffix (" %");
    // Must follow the attachment, whose constructor sets the double-click value to the parameter's
    // default and would overwrite this one.
    slider.setDoubleClickReturnValue (true, doubleClickValue);
    slider.setTooltip (tr (tooltip.toRawUTF8()));
    caption.setTooltip (tr (tooltip.toRawUTF8()));
    addAndMakeVisible (slider);
}

void TolvaneChordsEditor::stepChoice (const char* id, int step)
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (chordsProcessor.apvts.getParameter (id));
    if (choice == nullptr || choice->choices.isEmpty())
        return;
    const int n = choice->choices.size();
    const int i = choice->getIndex();
    // Wraps at both ends. C++ % keeps the sign, hence the added n: with n = 4, i = 0 and step =
    // -1, -1 % 4 is -1, plus 4 gives 3, the last choice. From 3, step 1 gives 0.
    const int next = juce::jlimit (0, n - 1, ((i + step) % n + n) % n);
    // The host call takes a normalised value, so index 3 of 4 choices is sent as 1.0.
    choice->setValueNotifyingHost (choice->convertTo0to1 ((float) next));
}

void TolvaneChordsEditor::applyHoverHelp()
{
    // Tooltips set on the controls stay stored either way; the window is what displays them, after
    // 1000 ms. An existing window is kept, so repeated calls are harmless.
    if (! hoverHelpToggle.getToggleState())
        tooltipWindow.reset();
    else if (tooltipWindow == nullptr)
        tooltipWindow = std::make_unique<juce::TooltipWindow> (this, 1000);
}
