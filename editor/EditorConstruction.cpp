#include "editor/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "shell/Colours.h"
#include "shell/I18n.h"
#include "shell/Settings.h"

namespace
{
// Every label that cannot be edited keeps its drawing in a picture of its own, made
// again only when the label changes: a repaint around it (the sun's steps, a chord, a
// tab) copies the picture instead of laying out and drawing its glyphs once more. The
// window has more texts than the renderer's glyph cache holds, so a whole paint drew
// glyphs afresh; the pictures leave the cache to the texts drawn on the window itself.
void keepLabelsDrawn (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && ! label->isEditable())
            label->setBufferedToImage (true);
        keepLabelsDrawn (*child);
    }
}
} // namespace

TolvaneChordsEditor::LabeledCombo::~LabeledCombo() { attachment.reset(); }
TolvaneChordsEditor::LabeledSlider::~LabeledSlider() { attachment.reset(); }

TolvaneChordsEditor::TolvaneChordsEditor (TolvaneChordsProcessor& p)
    : juce::AudioProcessorEditor (p), chordsProcessor (p)
{
    setLookColours();
    setLookAndFeel (&look);
    // Paint covers every pixel (the backdrop, or the plain colour before the first
    // layout): nothing behind the window is cleared or drawn for it.
    setOpaque (true);

    // The controls, in the order of their configuration.
    buildSongControls();
    buildHeaderControls();
    buildDisplayControls();
    buildMotionControls();
    buildPlayControls();
    buildRecordControls();
    buildLiveViews();
    buildTourButton();

    // The tour overlay is the last child; it brings itself to the front when shown.
    addChildComponent (tour);

    tipsToggle.setToggleState ((bool) chordsProcessor.apvts.state.getProperty ("showNext", true),
                               juce::dontSendNotification);
    tips.setVisible (tipsToggle.getToggleState());
    applyWindowSize(); // runs resized, which lays out and shows PLAY
    copyCaptionTips();
    keepLabelsDrawn (*this);

    startTimer (33);
}

TolvaneChordsEditor::~TolvaneChordsEditor()
{
    stopTimer();
    setLookAndFeel (nullptr);
}

void TolvaneChordsEditor::setLookColours()
{
    using namespace juce;
    const std::pair<int, Colour> table[] = {
        { ComboBox::backgroundColourId, colours::glass },
        { ComboBox::textColourId, colours::text },
        { ComboBox::outlineColourId, colours::edge },
        { PopupMenu::backgroundColourId, colours::panel },
        { AlertWindow::textColourId, colours::text },
        { AlertWindow::backgroundColourId, Colour (0xff141416) },
        { AlertWindow::outlineColourId, Colour (0xff3a3a3e) },
        { TextEditor::backgroundColourId, Colours::black.withAlpha ((uint8) 0x59) },
        { TextEditor::textColourId, colours::text },
        { TextEditor::outlineColourId, Colour (0xff3a3a3e) },
        { TextEditor::focusedOutlineColourId, colours::accent },
        { TextEditor::highlightColourId, colours::accent.withAlpha ((uint8) 0x59) },
        { CaretComponent::caretColourId, colours::accent },
        { TextButton::buttonColourId, colours::glass },
        { ComboBox::arrowColourId, colours::text },
        { Label::textColourId, colours::text },
        { ToggleButton::textColourId, colours::text },
        { ToggleButton::tickColourId, colours::accent },
        { Slider::thumbColourId, colours::accent },
        { Slider::trackColourId, colours::accent.withAlpha ((uint8) 0x80) },
        { Slider::textBoxTextColourId, colours::text },
        { Slider::textBoxOutlineColourId, Colours::transparentBlack },
    };
    for (const auto& [id, colour] : table)
        look.setColour (id, colour);

    languageMenuLook.setColour (PopupMenu::backgroundColourId, colours::panel.withAlpha ((uint8) 0xf0));
    languageMenuLook.setColour (PopupMenu::textColourId, colours::text);
}

void TolvaneChordsEditor::prepareBackground (const TolvaneChordsProcessor& processor)
{
    // The size a window opens at: the MIDI log starts hidden.
    prepareBackground (windowWidth, heightFor ((bool) processor.apvts.state.getProperty ("showNext", true), false));
}

int TolvaneChordsEditor::heightFor (bool tipsOn, bool logShown) noexcept
{
    return (tipsOn ? 813 : 787) + (logShown ? 200 : 0);
}

void TolvaneChordsEditor::applyWindowSize()
{
    setBounds (getX(), getY(), windowWidth, heightFor (tipsToggle.getToggleState(), logView.isVisible()));
}

void TolvaneChordsEditor::syncFeelBindings()
{
    for (auto& binding : feelBindings)
        binding->sync();
}
