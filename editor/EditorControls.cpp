#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "shell/Colours.h"
#include "shell/I18n.h"
#include "shell/Resources.h"
#include "shell/Settings.h"

// The configuration of the controls, in the constructor's order. Each step binds its
// controls through the factories and adds them; the hover texts and handlers of the
// song, header, display, motion, play and record controls come with their own build.
namespace
{
void styled (juce::Label& label, const juce::String& text, float size, float cjkSize, juce::Colour colour,
             int style = juce::Font::plain)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (languageSize (size, cjkSize), style));
    label.setColour (juce::Label::textColourId, colour);
}

void captioned (juce::Label& label, const char* english) { styled (label, tr (english), 12.0f, 15.6f, colours::dim); }
} // namespace

void TolvaneChordsEditor::buildSongControls()
{
    setupCombo (styleBox, "style", "Sound");
    setupCombo (keyBox, "key", "Key");
    setupCombo (modeBox, "mode", "Mode");
    setupCombo (registerBox, "register", "Register");
    setupCombo (timingBox, "timing", "Timing");

    setupCombo (wayLengthBox, "cadenceLen", "Way home");
    setupCombo (endingBox, "cadenceEnding", "Ending");
    setupCombo (fingerBalanceBox, "velFeel", "Finger balance");
    setupCombo (graceBox, "liveGrace", "Grace notes");
    setupSlider (spreadStepSlider, "rollMs", "Spread step");
    setupSlider (louderEarlierSlider, "velTiming", "Louder = earlier");
    setupSlider (graceSpeedSlider, "graceMs", "Grace speed");
    setupSlider (graceOverlapSlider, "graceOverlap", "Grace overlap");
    setupCombo (graceLandsBox, "graceLands", "Grace lands");
    setupSlider (velTopSlider, "velTop", "Velocity top %");
    setupSlider (velInnerSlider, "velInner", "Velocity inner %");
    setupSlider (velBassSlider, "velBass", "Velocity bass %");
    setupToggle (openToggle, openAttachment, "open", "Open voicing");
    setupToggle (holdCommonToggle, holdCommonAttachment, "holdCommon", "Hold common tones");
    setupCombo (bassBox, "bassMode", "Bass");
    setupCombo (sectionBox, "section", "Section you are writing");
    setupCombo (bridgeColourBox, "bridgeWay", "Bridge colour");
    setupCombo (wayTargetBox, "cadenceTarget", "Way goes to");
    addAndMakeVisible (newBridgeButton);

    captioned (verseLabel, "Verse  (C1)");
    addAndMakeVisible (verseLabel);
    addAndMakeVisible (verseSongBox);
    captioned (chorusLabel, "Chorus  (C3)");
    addAndMakeVisible (chorusLabel);
    addAndMakeVisible (chorusSongBox);
    songDisplayKey = -2;
    addAndMakeVisible (libraryLink);
    setupToggle (keyswitchToggle, keyswitchAttachment, "keyswitches", "Keyswitches C0-B0");
}

void TolvaneChordsEditor::buildHeaderControls()
{
    for (auto* b : { &thruButton, &chordsButton, &melodyButton })
    {
        b->getProperties().set ("small", true);
        b->getProperties().set ("skin", true);
        b->setClickingTogglesState (true);
    }
    thruAttachment = std::make_unique<Attachment::ButtonAttachment> (chordsProcessor.apvts, "bypass", thruButton);
    addAndMakeVisible (thruButton);
    addChildComponent (chordsButton);
    addChildComponent (melodyButton);
    addAndMakeVisible (resetButton);
    addAndMakeVisible (songButton);
    addAndMakeVisible (saveButton);
    addAndMakeVisible (languageButton);
    addAndMakeVisible (tourButton);
    addChildComponent (goHomeButton);
    addChildComponent (keyLabel);

    addAndMakeVisible (tabs);
    tabs.tabs.clear();
    for (auto* text : tabTexts)
        tabs.tabs.add (tr (text));
    tabs.repaint();
    tabs.order.assign (std::begin (tabOrder), std::end (tabOrder));
    tabs.repaint();
    juce::Component::SafePointer<TolvaneChordsEditor> self (this);
    tabs.onChange = [self] (int tab)
    {
        if (auto* w = self.getComponent())
            w->onTabChange (tab);
    };

    formStrip.soloColours = (int) rawParam ("soloColour");
    addChildComponent (formStrip);
}

void TolvaneChordsEditor::buildDisplayControls()
{
    tips.setFont (juce::Font (languageSize (12.5f, 16.25f), juce::Font::bold));
    tips.setJustificationType (juce::Justification::centredLeft);
    addChildComponent (tips);

    chordName.setFont (juce::Font (27.0f, juce::Font::bold));
    chordName.setJustificationType (juce::Justification::centred);
    chordName.setColour (juce::Label::textColourId, colours::text);
    legendText = tr ("C3 = 60.  C1 verse, C2 pre-chorus, C3 chorus, C4 bridge, C5 key change (C5 = home), "
                     "C6 auto fingers (soft off, harder on), C#6 timing, D6 bass length, D#6 and up play through.");
    styled (ravaLegend, legendText, 12.0f, 15.6f, colours::dim);
    styled (playNote, tr ("Register, bass and voicing are on the keyswitches too (shown under the keys). "
                          "Section: only without a form."),
            12.0f, 15.6f, colours::text.withAlpha ((juce::uint8) 0x99));
    playNote.setJustificationType (juce::Justification::topLeft);
    styled (recordNote, tr ("Press Rec, play, then drag the take from the box onto a track in your DAW. Grace notes "
                            "are added to the dragged MIDI only, never while you play. The bass goes with every "
                            "chord: edit its notes in your DAW for another length or rhythm."),
            12.0f, 15.6f, colours::text.withAlpha ((juce::uint8) 0x99));
    recordNote.setJustificationType (juce::Justification::topLeft);
    recordNote.setMinimumHorizontalScale (1.0f);
    styled (playedRavaLabel, tr ("You play"), 12.0f, 15.6f, colours::dim);
    styled (sentRavaLabel, tr ("Sent to the instrument"), 12.0f, 15.6f, colours::dim);
    addChildComponent (playedRavaLabel);
    addChildComponent (sentRavaLabel);
    addAndMakeVisible (playNote);
    addAndMakeVisible (recordNote);

    sentRava.lowNote = 21;
    sentRava.highNote = 108;
    playedRava.lowNote = 24;
    playedRava.highNote = 98;
    playedRava.zonesOn = true;
    playedRava.setOpaque (false);

    logView.setMultiLine (true);
    logView.setReadOnly (true);
    logView.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 12.0f, juce::Font::plain));
    logView.setColour (juce::TextEditor::backgroundColourId, colours::glass);
    logView.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    addChildComponent (logView);
    addChildComponent (clearLogButton);
    logButton.setClickingTogglesState (true);
    logButton.setColour (juce::TextButton::buttonColourId, colours::glass);
    logButton.setColour (juce::TextButton::buttonOnColourId, colours::panel.brighter (0.3f));
    addAndMakeVisible (logButton);

    recButton.setClickingTogglesState (true);
    recButton.setToggleState (chordsProcessor.recArmed.load(), juce::dontSendNotification);
    recButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0392b));
    recButton.setColour (juce::TextButton::buttonColourId, colours::glass);
    recButton.setButtonText (tr (recButton.getToggleState() ? "Stop" : "Rec"));
    juce::Component::SafePointer<TolvaneChordsEditor> self (this);
    recButton.onClick = [self] { if (auto* w = self.getComponent()) w->onRecStop(); };
    clearTakeButton.setColour (juce::TextButton::buttonColourId, colours::glass);
    clearTakeButton.onClick = [self] { if (auto* w = self.getComponent()) w->onClearTake(); };
    takesButton.setColour (juce::TextButton::buttonColourId, colours::glass);
    for (auto* b : { &recButton, &clearTakeButton, &takesButton })
        addAndMakeVisible (b);

    styled (analyseLabel, tr ("ANALYSE"), 11.0f, 14.3f, colours::accent, juce::Font::bold);
    analyseLabel.setFont (analyseLabel.getFont().withExtraKerningFactor (zevo::fonts::cjkLanguage() ? 0.036f : 0.18f));
    styled (analysisLabel, {}, 12.0f, 15.6f, colours::dim);
    analysisLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (analyseLabel);
    addAndMakeVisible (analysisLabel);

    const auto& state = chordsProcessor.apvts.state;
    journeyToggle.setToggleState ((bool) state.getProperty ("journeyOn", true), juce::dontSendNotification);
    scaleToggle.setToggleState ((bool) state.getProperty ("scaleOn", false), juce::dontSendNotification);
    if (scaleToggle.getToggleState())
        journeyToggle.setToggleState (false, juce::dontSendNotification);
    addAndMakeVisible (journeyToggle);
    addAndMakeVisible (scaleToggle);

    tipsToggle.setButtonText (tr ("Next-chord tips under the keys"));
    hoverHelpToggle.setButtonText (tr ("Help on hover"));
    sunSkyToggle.setButtonText (tr ("Sun and sky"));
    hoverHelpToggle.setToggleState (zevoSettings().getBoolValue ("hoverHelp"), juce::dontSendNotification);
    sunSkyToggle.setToggleState (zevoSettings().getBoolValue ("sunSky"), juce::dontSendNotification);
    journey.setSunOn (sunSkyToggle.getToggleState());
    for (auto* t : { &tipsToggle, &hoverHelpToggle, &sunSkyToggle })
        addAndMakeVisible (t);
    applyHoverHelp();
}

void TolvaneChordsEditor::buildMotionControls()
{
    const std::pair<juce::Label*, const char*> captions[] = {
        { &arpLabel, "Arpeggio" }, { &lengthLabel, "Length" },     { &patternLabel, "Pattern" },
        { &accentLabel, "Accent" }, { &strengthLabel, "Strength" }, { &dynamicsLabel, "Dynamics" },
        { &swingLabel, "Swing" },   { &swingPresetsLabel, "Swing presets" },
    };
    for (const auto& [label, text] : captions)
    {
        captioned (*label, text);
        addAndMakeVisible (*label);
    }
    setupToggle (arpOn, arpOnAttachment, "arpOn", "On");
    setupToggle (arpSync, arpSyncAttachment, "arpSync", "Sync");
    setupSeg (arpRateSegment, "arpRate", { "1/8", "1/8T", "1/16", "1/16T", "1/32" }, tr ("Rate"),
              tr ("How long a step is, as a note value at your DAW's tempo. T = triplets (never swung)."));
    setupSeg (arpVoicesSegment, "arpVoices", { "Single", "Thirds", "Sixths", "Over chord" }, tr ("Voices"), {});
    setupSeg (arpOctavesSegment, "arpOctaves", { "1", "2", "3" }, tr ("Octaves"), {});

    // The lists show their parameter's choices, in its order.
    auto list = [this] (juce::ComboBox& box, std::unique_ptr<Attachment::ComboBoxAttachment>& attachment, const char* id)
    {
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (chordsProcessor.apvts.getParameter (id)))
            for (int i = 0; i < choice->choices.size(); ++i)
                box.addItem (choice->choices[i], i + 1);
        attachment = std::make_unique<Attachment::ComboBoxAttachment> (chordsProcessor.apvts, id, box);
        addAndMakeVisible (box);
    };
    list (arpPattern, arpPatternAttachment, "arpPattern");
    list (accent, accentAttachment, "accent");

    juce::Component::SafePointer<TolvaneChordsEditor> self (this);
    auto stepper = [self] (const char* id, int step)
    {
        return [self, id, step] { if (auto* w = self.getComponent()) w->stepChoice (id, step); };
    };
    patternPrev.onClick = stepper ("arpPattern", -1);
    patternNext.onClick = stepper ("arpPattern", 1);
    accentPrev.onClick = stepper ("accent", -1);
    accentNext.onClick = stepper ("accent", 1);
    for (auto* arrow : { &patternPrev, &patternNext, &accentPrev, &accentNext })
        addAndMakeVisible (arrow);

    setupKnob (arpGate, arpGateAttachment, "arpGate", 70,
               "How long each note sounds, in % of a step: short = plucked, long = legato. Double-click = 70 %.",
               lengthLabel);
    setupKnob (accentAmt, accentAmtAttachment, "accentAmt", 100,
               "How strong the accent is: from Weak (0 %, every step alike) to Strong (100 %, the preset as "
               "written). Double-click = 100 %.",
               strengthLabel);
    setupKnob (dynamics, dynamicsAttachment, "dynamics", 15,
               "A human touch: how much each step's velocity varies, the same on every playback (it follows the "
               "variation number). Double-click = 15 %.",
               dynamicsLabel);
    setupKnob (swingPct, swingPctAttachment, "swingPct", 50,
               "Swing: where the second half of each 1/8 or 1/16 falls - 50 % straight, 71 % a hard shuffle. The "
               "arpeggio swings; the chords you play stay where you play them. Double-click = 50 %.",
               swingLabel);
    addAndMakeVisible (swingGrid8);
    addAndMakeVisible (swingGrid16);
    addAndMakeVisible (swingPresets);
}

void TolvaneChordsEditor::buildPlayControls()
{
    setupToggle (wheelVoicingToggle, wheelVoicingAttachment, "wheelVoicing", "Mod wheel climbs the voicing");
    setupToggle (autoFingersToggle, autoFingersAttachment, "autoFingers", "Auto fingers");
    setupToggle (tightFastToggle, tightFastAttachment, "tightFast", "Faster chords: tighter");
    tightFastToggle.setVisible (false);

    setupSegment (modeSegment, modeBox, "mode", { "Major", "Minor" }, "Mode");
    modeSegment.label.setVisible (false);
    if (modeSegment.choice != nullptr)
        modeSegment.choice->setVisible (false);
    setupSegment (fingerBalanceSegment, fingerBalanceBox, "velFeel", { "Even", "Natural", "Lively" }, "Finger balance");
    setupSegment (graceSegment, graceBox, "liveGrace", { "Off", "Few", "Some", "Many" }, "Grace notes");
    setupCombo (bassRingBox, "bassRing", "Bass rings");
    bassRingBox.label.setVisible (false);
    bassRingBox.combo.setVisible (false);

    captioned (runsLabel, "Runs");
    addAndMakeVisible (runsLabel);
    addAndMakeVisible (runLamps);
    runSpeed.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    runSpeed.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    runSpeed.setPopupDisplayEnabled (true, true, this, 2000);
    attachRunKnob (rawParam ("runSync") > 0.5f);
    addAndMakeVisible (runSpeed);
    setupToggle (runSync, runSyncAttachment, "runSync", "Sync");
}

void TolvaneChordsEditor::buildRecordControls()
{
    setupToggle (graceOnToggle, graceOnAttachment, "graceOn", "Grace notes");
    setupToggle (graceBeatToggle, graceBeatAttachment, "takeGraceBeat", "Graces on the beat");
    auto list = [this] (juce::ComboBox& box, std::unique_ptr<Attachment::ComboBoxAttachment>& attachment, const char* id)
    {
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (chordsProcessor.apvts.getParameter (id)))
            for (int i = 0; i < choice->choices.size(); ++i)
                box.addItem (tr (choice->choices[i].toRawUTF8()), i + 1);
        attachment = std::make_unique<Attachment::ComboBoxAttachment> (chordsProcessor.apvts, id, box);
    };
    list (graceAmountBox, graceAmountAttachment, "graceAmount");
    addAndMakeVisible (graceAmountBox);
    dragBox.setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    addAndMakeVisible (dragBox);
    list (bassLongBox, bassLongAttachment, "takeBassType");
    addChildComponent (bassLongBox);
    addChildComponent (bassLongLabel);
    list (fillAmountBox, fillAmountAttachment, "fillAmount");
    addChildComponent (fillAmountBox);
    setupToggle (fillToggle, fillAttachment, "fillOn", "Fills");
    fillToggle.setVisible (false);

    captioned (takeSwingLabel, "Swing");
    // Its width is the text plus 8 (the layout): a border of 4 a side, or the text is cut.
    takeSwingLabel.setBorderSize (juce::BorderSize<int> (1, 4, 1, 4));
    addAndMakeVisible (takeSwingLabel);
    for (auto* led : { &takeSwingOff, &takeSwing8, &takeSwing16 })
        addAndMakeVisible (led);
    takeSwingAmount.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    takeSwingAmount.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    takeSwingAttachment = std::make_unique<Attachment::SliderAttachment> (chordsProcessor.apvts, "takeSwingPct",
                                                                          takeSwingAmount);
    addAndMakeVisible (takeSwingAmount);
    addAndMakeVisible (takeSwingPresets);
}

void TolvaneChordsEditor::buildLiveViews()
{
    addChildComponent (melodyGuide);
    addChildComponent (journey);
    addChildComponent (aboutPanel);
    addChildComponent (songLab);
    for (auto* c : std::initializer_list<juce::Component*> { &modWheel, &pedal, &romanBox, &keyswitchDisplay,
                                                              &wayHome, &sentRava, &playedRava, &chordName,
                                                              &ravaLegend })
        addAndMakeVisible (c);
    addChildComponent (noteOverlay);
}
