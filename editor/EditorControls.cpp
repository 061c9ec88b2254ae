/*
 * Fills the editor's child components with parameter bindings, translated texts, hover help and
 * handlers, one builder method for each area of the window. The constructor runs the builders one
 * after another and calls copyCaptionTips once they have finished. Later steps therefore read what
 * earlier ones stored: segments and captions take over hover texts that must already be set on the
 * control they belong to. Controls backed by a parameter go through the setup factories or an
 * attachment kept in a member, while plain buttons forward to the editor's own methods. Nothing is
 * positioned here; the constructor's applyWindowSize triggers the layout afterwards.
 */
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "shell/Colours.h"
#include "shell/Cursors.h"
#include "shell/I18n.h"
#include "shell/Resources.h"
#include "shell/Settings.h"
#include "editor/FeelCell.h"
#include "engine/arp/ArpTables.h"
#include "processor/ParameterIds.h"

// The configuration of the controls, in the constructor's order: each step binds its
// controls through the factories, gives them their hover texts and handlers, and adds
// them. Handlers reach the window through a SafePointer: a click may be delivered while
// the window goes.
namespace
{
// The English text is the lookup key, and the result of tr is what gets stored. The lookup happens
// once, at this call, so a control keeps that wording until something sets it again. Code that
// copies a hover text with getTooltip gets the translated string and must not pass it through tr a
// second time.
void tip (juce::SettableTooltipClient& control, const char* english) { control.setTooltip (tr (english)); }

// Takes text that is already translated, unlike captioned below, and hands both sizes to
// languageSize. The size pairs used in this file keep a ratio of 1.3: 12 and 15.6, 11 and 14.3.
// Keep that ratio when adding a label, or it will look out of step with its neighbours in one
// group of languages.
void styled (juce::Label& label, const juce::String& text, float size, float cjkSize, juce::Colour colour,
             int style = juce::Font::plain)
{
    // No notification goes out, so giving a label its text while the window is being built does
    // not run label listeners.
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (languageSize (size, cjkSize), style));
    // A colour set on the label itself wins over the one setLookColours gives the look for the
    // same id. Later changes to the look therefore do not reach labels styled here.
    label.setColour (juce::Label::textColourId, colour);
}

// The shared look of the small dim captions. It translates its argument itself, so callers pass
// the plain English literal.
void captioned (juce::Label& label, const char* english) { styled (label, tr (english), 12.0f, 15.6f, colours::dim); }
} // namespace

// Configures the choices of sound, key, ways, graces and voicing together with the song pickers.
// It has to run before buildPlayControls, which hangs hover texts on many of these boxes and binds
// segments to three of them: modeBox, fingerBalanceBox and graceBox.
void TolvaneChordsEditor::buildSongControls()
{
    // These five boxes get no hover text here. buildPlayControls sets it, and copyCaptionTips then
    // repeats it on their captions, so a box added to this group needs an entry in both places.
    setupCombo (styleBox, "style", "Sound");
    setupCombo (keyBox, "key", "Key");
    setupCombo (modeBox, "mode", "Mode");
    setupCombo (registerBox, "register", "Register");
    setupCombo (timingBox, "timing", "Timing");

    setupCombo (wayLengthBox, "cadenceLen", "Way home");
    setupCombo (endingBox, "cadenceEnding", "Ending");
    setupCombo (fingerBalanceBox, "velFeel", "Finger balance");
    // An attachment maps the list by its item count, and the list gets a third, disabled
    // item: Minor would show as that item. A listener of its own maps by id.
    modeBox.attachment.reset();
    // getParameter returns null for an id that does not exist, and then the box is left without a
    // binding. With two items the parameter's top value lands on the second, Minor; with three, an
    // attachment would stretch the same value to the third, which is why this binding works by id.
    if (auto* mode = chordsProcessor.apvts.getParameter (tolvane::pid::mode))
    {
        // Both lambdas below hold this reference to the combo inside modeBox, a member of the
        // editor, so they do not depend on any local that ends with this method.
        auto& box = modeBox.combo;
        // Turns the parameter's plain value into an item id: 0 becomes id 1 and 1 becomes id 2,
        // and anything outside is clamped to those two, so this path does not select the third
        // item. The selection is silent; otherwise showing a value would run onChange and write it
        // straight back.
        auto binding = std::make_unique<FeelBinding> (*mode, [&box] (float plain)
        { box.setSelectedId (juce::jlimit (1, 2, juce::roundToInt (plain) + 1), juce::dontSendNotification); });
        // The raw pointer is taken before the unique_ptr is moved into feelBindings. The move
        // changes the owner, not the address of the object on the heap, so the handler's pointer
        // stays valid for as long as the vector keeps the binding.
        auto* self = binding.get();
        box.onChange = [self, &box]
        {
            // Only ids 1 and 2 are written, as 0 and 1. Id 3, the disabled item added in
            // buildPlayControls, and id 0, which a ComboBox reports when nothing is selected, are
            // ignored, so displaying either does not alter the parameter.
            if (const int id = box.getSelectedId(); id == 1 || id == 2)
                self->set ((float) (id - 1));
        };
        // The vector owns the binding from here on, and syncFeelBindings walks it to call sync on
        // each entry. A binding that is not pushed would be destroyed at the end of this block
        // while onChange still pointed at it.
        feelBindings.push_back (std::move (binding));
    }
    // This text and the one for graceBox below must be in place before buildPlayControls calls
    // setupSegment for the same boxes, because a segment copies the hover text its list has at
    // that moment.
    tip (fingerBalanceBox.combo,
         "How the pianist's fingers weigh the chord. Even: every note exactly as you play it. Natural: the top note "
         "sings a little, the inner notes stay back and are uneven, the bass leans on the first beat, and no two "
         "chords are quite alike. Lively: more of the same. It follows the variation number, so a playthrough "
         "repeats exactly.");
    setupCombo (graceBox, "liveGrace", "Grace notes");
    tip (graceBox.combo,
         "The soul pianist's finger slide on a new chord: a quick black key crushed into a chord tone - mostly up from "
         "the half step below (Eb -> E), sometimes down from the black key above (Eb -> D). Off, some or many chords. "
         "It follows the variation number. In SETTINGS (Grace lands) it can come just before the beat, the way a "
         "pianist plays it.");
    // Of these four sliders, the two grace ones get their hover text further down in this method
    // and the other two in buildPlayControls. In either case copyCaptionTips passes it on to the
    // caption beside the slider.
    setupSlider (spreadStepSlider, "rollMs", "Spread step");
    setupSlider (louderEarlierSlider, "velTiming", "Louder = earlier");
    setupSlider (graceSpeedSlider, "graceMs", "Grace speed");
    setupSlider (graceOverlapSlider, "graceOverlap", "Grace overlap");
    setupCombo (graceLandsBox, "graceLands", "Grace lands");
    tip (graceSpeedSlider.slider,
         "Grace notes (PLAY): how long the black key sounds before the chord tone. Short = crushed, long = a lazy "
         "slide. Each grace varies it a little (+-15 %).");
    tip (graceOverlapSlider.slider,
         "Grace notes: how long the black key stays down after the chord tone is struck - the finger sliding off. "
         "0 = a clean change, 5-15 ms = a soft legato slide.");
    tip (graceLandsBox.combo,
         "After the key: the grace starts when you press the key and the chord tone follows (no delay). Before the "
         "beat: the chord tone lands exactly on your key and the grace comes just before it, like a pianist - the "
         "plug-in then delays everything by the grace speed and tells the host (plug-in latency). Best for playback "
         "and recorded parts; live you feel the extra milliseconds.");
    // The hover texts for the three velocity sliders, the two voicing toggles and the bass box
    // that follow are also set in buildPlayControls.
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
    tip (newBridgeButton,
         "A new bridge: four for each colour. The bridge sits on C4, right after the chorus - it starts away from home "
         "in the opposite colour and ends on V, ready for the last chorus.");
    juce::Component::SafePointer<TolvaneChordsEditor> self (this);
    // The lambda keeps its own copy of the SafePointer, which reads as null once the editor has
    // been deleted, so a late click then does nothing.
    newBridgeButton.onClick = [self] { if (auto* w = self.getComponent()) w->onNewBridge(); };
    tip (wayTargetBox.combo,
         "Where the cadence keys (C#0 / D#0) lead. Home: to I. Bridge: into the bridge's first chord, the opposite "
         "colour (see Bridge colour). Chorus: into the chorus' first chord (often IV, the lift), through its own "
         "dominant, so it lands hard. Pre-chorus: into the pre-chorus' first chord. Auto: the next part of the form; "
         "without a form, the next section in song order: verse -> pre-chorus -> chorus -> verse, the bridge -> the "
         "verse. The last press of the way plays the goal itself.");
    tip (bridgeColourBox.combo,
         "How a bridge turns the song around. Relative (soft): a major song's bridge lives on its minor chords (vi, "
         "iii, ii), a minor song's on its major ones (bIII, bVI, bVII). Parallel (dramatic): a major song borrows from "
         "minor (iv, bVI, bVII, bIII), a minor song turns major (IV, V, I).");
    tip (sectionBox.combo,
         "Which part of the song you are writing. After each chord the best next chords for that part light up on "
         "that part's own octave: a verse stays near home, a pre-chorus builds to the dominant, a chorus lands, a "
         "bridge goes the other way (major song -> minor colours and back). With a form, the part you are in decides "
         "instead.");

    // The octave in brackets follows the naming in which C3 is note 60, the one the keyboard
    // legend states. The verse therefore starts at note 36 and the chorus, two octaves up, at note
    // 60.
    captioned (verseLabel, "Verse  (C1)");
    addAndMakeVisible (verseLabel);
    addAndMakeVisible (verseSongBox);
    captioned (chorusLabel, "Chorus  (C3)");
    addAndMakeVisible (chorusLabel);
    addAndMakeVisible (chorusSongBox);
    // chorusSongBox.onChange: onChorusSongChosen, with the song pickers.
    chorusSongBox.onChange = [this] { onChorusSongChosen(); };
    tip (chorusSongBox,
         "The chorus, on the C3 octave (after the pre-chorus on C2) - stars on its main chords, like the verse. Auto "
         "picks a chorus that goes with the verse song: same sound, same colour (major / minor), starting on the chord "
         "with the most lift (usually IV), never on the verse's own first chord.");
    // The caption takes the text that was just translated, so both show the same words. It is done
    // on the spot because copyCaptionTips covers the verse caption but not this one.
    chorusLabel.setTooltip (chorusSongBox.getTooltip());
    // The pickers' items come with the song pickers; -2 makes the first tick select the songs.
    songDisplayKey = -2;
    // verseSongBox.onOpen, libraryLink.onClick, songLab.onOpenLibrary and chorusSongBox.onOpen
    // open the song browser; verseSongBox.onChange is onVerseSongChosen: with the browser.
    {
        // A second pointer to the same editor, local to this block; it hides the outer one of the
        // same name.
        juce::Component::SafePointer<TolvaneChordsEditor> self (this);
        verseSongBox.onChange = [this] { onVerseSongChosen(); };
        verseSongBox.onOpen = [self] { if (auto* w = self.getComponent()) w->onVerseBoxOpen(); };
        chorusSongBox.onOpen = [self] { if (auto* w = self.getComponent()) w->onChorusBoxOpen(); };
        libraryLink.onClick = [self] { if (auto* w = self.getComponent()) w->onLibraryLink(); };
        songLab.onOpenLibrary = [self] { if (auto* w = self.getComponent()) w->onSongLabBrowse(); };
        // The open and change handlers are assigned before the pickers are filled, so this call
        // works on boxes that are fully wired.
        rebuildSongPickers();
    }
    tip (libraryLink, "Browse the library's progressions - by style. Pick one for the verse (C1); the chorus follows.");
    addAndMakeVisible (libraryLink);
    tip (verseSongBox,
         "Pick a progression from the library. Its chords go on the C1 octave in order: C1 is chord 1, D1 chord 2 "
         "... - play them in any order and rhythm. A new Sound brings its own song, unless you picked one from "
         "another Sound. 'The chords of the key' = I ii iii IV V vi vii.");
    // Its long hover text, with the whole list of keyswitches, is set in buildPlayControls.
    setupToggle (keyswitchToggle, keyswitchAttachment, "keyswitches", "Keyswitches C0-B0");
}

// Wires the top of the window: language, reset, mode buttons, song file buttons, home key, tabs
// and the form strip. Several of these are added hidden, and the code that follows the mode, key
// or tab decides when they appear.
void TolvaneChordsEditor::buildHeaderControls()
{
    juce::Component::SafePointer<TolvaneChordsEditor> self (this);
    // The name comes back through a callback instead of a return value, so the caller cannot count
    // on having it when this returns. The callback is moved along because it is needed just once
    // here. If the editor has gone, it is dropped without being called, so the asker must be able
    // to live without a reply.
    songLab.askName = [self] (const juce::String& suggested, std::function<void (juce::String)> answer)
    {
        if (auto* w = self.getComponent())
            w->askLabSongName (suggested, std::move (answer));
    };
    // The one text every language reads alike: not translated.
    languageButton.setTooltip (juce::String (juce::CharPointer_UTF8 ("Language / Sprache / Langue / \xe8\xa8\x80\xe8\xaa\x9e / Idioma / \xec\x96\xb8\xec\x96\xb4")));
    languageButton.onClick = [self] { if (auto* w = self.getComponent()) w->onLanguageButton(); };

    tip (resetButton,
         "Reset: start over - the home key, the form's first part, and every part voiced as the very first time. "
         "JOURNEY empties and the sun goes down. (Play in your DAW starts the music over the same way.)");
    resetButton.onClick = [self] { if (auto* w = self.getComponent()) w->onReset(); };

    // A click has to flip the button's own state, because the attachment made below passes that
    // state on to the "bypass" parameter. The two mode buttons further down do the opposite and
    // leave their state to be set from outside.
    thruButton.setClickingTogglesState (true);
    thruButton.setColour (juce::TextButton::buttonColourId, colours::glass);
    thruButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0392b));
    tip (thruButton,
         "Thru: ZEVO plays nothing - your MIDI passes through unchanged, and ZEVO still shows it. Drag a take's MIDI "
         "onto this same track: as it plays, the chord name, SCALE, JOURNEY and the key you played follow it. Thru "
         "switches on by itself when you stop recording, and off when you press Rec. On or off, JOURNEY starts over.");
    // Creating the attachment brings the button in line with the parameter's current value at
    // once. It must be held in a member: destroying it cuts the link between button and parameter.
    thruAttachment = std::make_unique<Attachment::ButtonAttachment> (chordsProcessor.apvts, "bypass", thruButton);
    for (auto* b : { &thruButton, &chordsButton, &melodyButton })
    {
        b->getProperties().set ("small", true);
        b->getProperties().set ("skin", true);
    }
    // Chords and Melody only show the mode: the tick mirrors "melodyMode" into them.
    chordsButton.setClickingTogglesState (false);
    // With this off, a click runs onClick but does not light the button. The light changes when
    // the mode really has, so the pair cannot show a mode that was not taken up.
    melodyButton.setClickingTogglesState (false);
    // Each handler copies its own button pointer, so a change repaints the area around that button
    // alone. JUCE reports hovering and pressing as state changes too, not just toggling. The
    // handlers are attached after thruAttachment, so its first update of the button does not run
    // them.
    for (auto* b : { &thruButton, &chordsButton, &melodyButton })
        b->onStateChange = [self, b] { if (auto* w = self.getComponent()) w->repaintGlowAround (*b); };
    chordsButton.onClick = [self] { if (auto* w = self.getComponent()) w->onChordsMode(); };
    melodyButton.onClick = [self] { if (auto* w = self.getComponent()) w->onMelodyMode(); };
    tip (chordsButton, "CHORDS: ZEVO plays - one key, a whole chord.");
    tip (melodyButton,
         "MELODY: the MIDI goes through untouched - a dragged take plays as it is - and the window shows the notes a "
         "melody can use over the chord sounding, one octave, coloured as a traffic light: green land (3, 7), pale "
         "green safe (root, 5), yellow colour (9, 11, 13), orange passing, red spice. TRY NEXT gives three ideas. The "
         "take's MIDI on a plain track at bar 1: ZEVO follows the song.");
    addAndMakeVisible (thruButton);
    // addChildComponent adds a child without showing it, while addAndMakeVisible also switches it
    // on. These two stay hidden until other code makes them visible; the same difference matters
    // wherever the two calls stand side by side below.
    addChildComponent (chordsButton);
    addChildComponent (melodyButton);
    addAndMakeVisible (resetButton);
    addAndMakeVisible (songButton);
    addAndMakeVisible (saveButton);
    tip (songButton,
         "Your songs: everything that makes the song - sound, key, songs, form, ways, variation, hands - as a file you "
         "can load in any project. A * means changes that are not saved yet.");
    tip (saveButton, "Save the song (the first time: give it a name). Saved in Music / Tolvane / ZEVO / Songs.");
    // songButton.onClick and saveButton.onClick: onSongButton and onSave, with the song menu.
    songButton.onClick = [self] { if (auto* w = self.getComponent()) w->onSongButton(); };
    saveButton.onClick = [self] { if (auto* w = self.getComponent()) w->onSave(); };
    addAndMakeVisible (languageButton);
    // Added hidden, like goHomeButton below. Font and colour are set here once, so whatever shows
    // the label later only has to supply its text.
    addChildComponent (keyLabel);
    keyLabel.setFont (juce::Font (22.0f, juce::Font::bold));
    keyLabel.setColour (juce::Label::textColourId, colours::text);
    addChildComponent (goHomeButton);
    goHomeButton.onClick = [self] { if (auto* w = self.getComponent()) w->onGoHome(); };
    tip (goHomeButton,
         "You moved to another key with the key change keys (C5-B5). Click to go back to the key in the menu - C5 "
         "does the same while you play, and pressing Play in your DAW always starts in the menu's key.");

    addAndMakeVisible (tabs);
    // Clearing first means the list holds exactly the entries of tabTexts, in that order, whatever
    // the component started with.
    tabs.tabs.clear();
    for (auto* text : tabTexts)
        tabs.tabs.add (tr (text));
    tabs.repaint();
    // Names and order are two separate lists: tabs.tabs holds the translated names in the sequence
    // of tabTexts, and tabs.order receives a copy of tabOrder. Adding a tab means checking both
    // tables, as a change to one does not carry over to the other.
    tabs.order.assign (std::begin (tabOrder), std::end (tabOrder));
    tabs.repaint();
    // Assigned after the names and the order are filled, so the handler is not in place while the
    // lists are still incomplete.
    tabs.onChange = [self] (int tab)
    {
        if (auto* w = self.getComponent())
            w->onTabChange (tab);
    };
    tip (tabs,
         "PLAY: the sound, the key, the songs, the ways and the feel. MOTION: the arpeggio and the swing. FORM: the "
         "song's parts in order (its name says where you are, from any tab). RECORD: record and drag the take as "
         "MIDI. SETTINGS: what you set once - velocity, the fine timing and grace notes, the mod wheel, keyswitches, "
         "the Section menu. ABOUT: which version of ZEVO this is.");

    formStrip.onChange = [self] (const juce::String& text) { if (auto* w = self.getComponent()) w->onFormChange (text); };
    formStrip.onRestart = [self] { if (auto* w = self.getComponent()) w->onFormRestart(); };
    // The strip reports the letter as wchar_t, while the editor's method takes juce_wchar. JUCE
    // makes that a separate 32-bit type where wchar_t is narrower, so the conversion is written
    // out.
    formStrip.onNewSection = [self] (wchar_t letter)
    { if (auto* w = self.getComponent()) w->onNewSection ((juce::juce_wchar) letter); };
    // The strip starts from the parameter's current value, cut to an int. This is a plain field
    // assignment and calls no handler; a choice made in the strip travels the other way, through
    // onSoloColours just below.
    formStrip.soloColours = (int) rawParam ("soloColour");
    formStrip.onSoloColours = [self] (int value) { if (auto* w = self.getComponent()) w->onSoloColours (value); };
    formStrip.onVariation = [self] (int value) { if (auto* w = self.getComponent()) w->onFormVariation (value); };
    addChildComponent (formStrip);
}

// The constructor calls this last of the builders, although it does not stand last here. Children
// added later lie in front, so the button ends up above what the other builders added, with just
// the tour overlay added after it.
void TolvaneChordsEditor::buildTourButton()
{
    addAndMakeVisible (tourButton);
    tip (tourButton, "A short tour of ZEVO: what each part does.");
    juce::Component::SafePointer<TolvaneChordsEditor> self (this);
    tourButton.onClick = [self] { if (auto* w = self.getComponent()) w->onTour(); };
}

// Sets up what the window shows rather than what shapes the chords: tips, chord name, notes, the
// two keyboards, the log, the buttons for takes, and the display switches. The switches are loaded
// from stored values silently, so each effect they should have at the start must be applied
// explicitly.
void TolvaneChordsEditor::buildDisplayControls()
{
    tips.setFont (juce::Font (languageSize (12.5f, 16.25f), juce::Font::bold));
    tips.setJustificationType (juce::Justification::centredLeft);
    tips.colour = juce::Colour (0xfff2c45a);
    tip (tips,
         "TRY NEXT: three chords that go well AFTER the chord you just played, each with the reason, in the colour of "
         "its octave. They change with every chord, and the same keys glow on the coloured keyboard. The first is the "
         "strongest. (The big and small stars on that keyboard are different: they mark the song's own chords and "
         "never change.)");
    // Hidden until the constructor copies the state of tipsToggle to it. That switch also decides
    // the window's height: heightFor gives 813 with the tips and 787 without, so 26 pixels belong
    // to this line.
    addChildComponent (tips);

    chordName.setFont (juce::Font (27.0f, juce::Font::bold));
    chordName.setJustificationType (juce::Justification::centred);
    chordName.setColour (juce::Label::textColourId, colours::text);
    // Adjacent literals are joined before tr sees them, so the whole paragraph is a single
    // translation key. Changing one word or one space in any of its pieces changes the key, and
    // the translations have to change with it. The result is kept in a member and serves both the
    // label and its hover text.
    legendText = tr ("C3 = 60.  C1 verse, C2 pre-chorus, C3 chorus, C4 bridge, C5 key change (C5 = home), "
                     "C6 auto fingers (soft off, harder on), C#6 timing, D6 bass length, D#6 and up play through.  "
                     "Keyswitches C0-B0: bass (red), the way home C#0 / D#0 (purple; alternate them for legato), "
                     "chord (orange).");
    styled (ravaLegend, legendText, 12.0f, 15.6f, colours::dim);
    // The label may not have room for the whole legend; hovering gives the full wording.
    ravaLegend.setTooltip (legendText);
    // The alpha 0x99 is 153 of 255, or 60 %. The cast is needed because withAlpha has one version
    // for uint8 and one for a float from 0 to 1, and a plain int would fit neither better than the
    // other.
    styled (playNote, tr ("Register, bass and voicing are on the keyswitches too (shown under the keys). "
                          "Section: only without a form."),
            12.0f, 15.6f, colours::text.withAlpha ((juce::uint8) 0x99));
    playNote.setJustificationType (juce::Justification::topLeft);
    styled (recordNote, tr ("Press Rec, play, then drag the take from the box onto a track in your DAW. Grace notes "
                            "are added to the dragged MIDI only, never while you play. The bass goes with every "
                            "chord: edit its notes in your DAW for another length or rhythm."),
            12.0f, 15.6f, colours::text.withAlpha ((juce::uint8) 0x99));
    recordNote.setJustificationType (juce::Justification::topLeft);
    // A scale of 1 forbids squeezing the glyphs sideways, which a label may otherwise do to fit a
    // long text. The note keeps its letter shapes even when the translation is longer than the
    // English.
    recordNote.setMinimumHorizontalScale (1.0f);
    styled (playedRavaLabel, tr ("You play"), 12.0f, 15.6f, colours::dim);
    styled (sentRavaLabel, tr ("Sent to the instrument"), 12.0f, 15.6f, colours::dim);
    // Both captions start hidden, while the two notes that follow are visible from the start.
    addChildComponent (playedRavaLabel);
    addChildComponent (sentRavaLabel);
    addAndMakeVisible (playNote);
    addAndMakeVisible (recordNote);

    // From 21 to 108 is 88 notes, the range of a full piano keyboard.
    sentRava.lowNote = 21;
    sentRava.highNote = 108;
    // With C3 as note 60, 24 is C0 and 98 is D6, so this keyboard has 75 notes, from the first
    // keyswitch to the last key the legend gives a function. D#6, note 99, and the keys above it
    // just play through and are not drawn. Move these limits if the keyswitch range moves.
    playedRava.lowNote = 24;
    playedRava.highNote = 98;
    playedRava.zonesOn = true;
    // Declaring the component not opaque makes JUCE paint what lies behind it first, so any pixels
    // it leaves out show the window's background. The other keyboard fills its whole area and is
    // cached as a picture instead.
    playedRava.setOpaque (false);
    // The keyboard of what is sent covers all its pixels: kept as a picture of its own, a
    // repaint around it copies the picture, and a key that changes is drawn anew there.
    sentRava.setBufferedToImage (true);

    logView.setMultiLine (true);
    logView.setReadOnly (true);
    // In a monospaced font every character has the same width, so columns in successive log lines
    // stay aligned.
    logView.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 12.0f, juce::Font::plain));
    // This and the next line override, for this one editor, the field background and outline that
    // setLookColours gives to text editors in general.
    logView.setColour (juce::TextEditor::backgroundColourId, colours::glass);
    logView.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    // The log starts hidden, and applyWindowSize reads its visibility: heightFor adds 200 when it
    // is shown, so a window with tips grows from 813 to 1013. After a change of visibility
    // applyWindowSize has to run again, or the height no longer matches.
    addChildComponent (logView);
    addChildComponent (clearLogButton);
    juce::Component::SafePointer<TolvaneChordsEditor> self (this);
    clearLogButton.onClick = [self] { if (auto* w = self.getComponent()) w->onClearLog(); };
    // Because the click itself toggles the button, its new state is already set when onClick runs,
    // so the handler can read it instead of keeping a flag of its own.
    logButton.setClickingTogglesState (true);
    logButton.onClick = [self] { if (auto* w = self.getComponent()) w->onLogToggle(); };
    logButton.setColour (juce::TextButton::buttonColourId, colours::glass);
    logButton.setColour (juce::TextButton::buttonOnColourId, colours::panel.brighter (0.3f));
    addAndMakeVisible (logButton);

    recButton.setClickingTogglesState (true);
    // The armed flag lives in the processor and outlasts the window: closing and reopening the
    // editor during a recording must show the button still pressed. It is loaded without a
    // notification, since showing the state must not count as pressing the button.
    recButton.setToggleState (chordsProcessor.recArmed.load(), juce::dontSendNotification);
    recButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0392b));
    recButton.setColour (juce::TextButton::buttonColourId, colours::glass);
    // The text is derived from the toggle state, so this line has to follow the one that loads it.
    // An armed recording reads Stop, an idle one Rec.
    recButton.setButtonText (tr (recButton.getToggleState() ? "Stop" : "Rec"));
    recButton.onClick = [self] { if (auto* w = self.getComponent()) w->onRecStop(); };
    clearTakeButton.setColour (juce::TextButton::buttonColourId, colours::glass);
    clearTakeButton.onClick = [self] { if (auto* w = self.getComponent()) w->onClearTake(); };
    takesButton.setColour (juce::TextButton::buttonColourId, colours::glass);
    takesButton.onClick = [self] { if (auto* w = self.getComponent()) w->onTakesButton(); };
    for (auto* b : { &recButton, &clearTakeButton, &takesButton })
        addAndMakeVisible (b);

    styled (analyseLabel, tr ("ANALYSE"), 11.0f, 14.3f, colours::accent, juce::Font::bold);
    // Starts from the font styled has just set, so it must come after that call. The extra spacing
    // is a share of the font height: 0.18 at size 11 adds about 2 pixels per character, while
    // 0.036 at 14.3 adds about half a pixel, as characters that fill a square need less air
    // between them.
    analyseLabel.setFont (analyseLabel.getFont().withExtraKerningFactor (zevo::fonts::cjkLanguage() ? 0.036f : 0.18f));
    // Only the look is fixed here; the label starts without text.
    styled (analysisLabel, {}, 12.0f, 15.6f, colours::dim);
    analysisLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (analyseLabel);
    addAndMakeVisible (analysisLabel);

    const auto& state = chordsProcessor.apvts.state;
    // The second argument is the default for a project that has not stored the property: Journey
    // starts on and Scale starts off.
    journeyToggle.setToggleState ((bool) state.getProperty ("journeyOn", true), juce::dontSendNotification);
    scaleToggle.setToggleState ((bool) state.getProperty ("scaleOn", false), juce::dontSendNotification);
    // At most one of the two may be on, and Scale wins. A state that stores scaleOn as true but
    // has no journeyOn would load both as on, because journeyOn defaults to true; this turns
    // Journey off again. The change is silent and does not write to the stored state.
    if (scaleToggle.getToggleState())
        journeyToggle.setToggleState (false, juce::dontSendNotification);
    for (auto* t : { &journeyToggle, &scaleToggle })
        t->setClickingTogglesState (true);
    journeyToggle.onClick = [self] { if (auto* w = self.getComponent()) w->onJourneyToggle(); };
    scaleToggle.onClick = [self] { if (auto* w = self.getComponent()) w->onScaleToggle(); };
    tip (journey,
         "JOURNEY: your last 32 chords, from the left - how far each one is from home (low = home, high = far away), "
         "each dot in the colour of the part you played it in. The word says what the last step did: lands home, "
         "resolves, builds, opens up or floats. Move the mouse here to get the SONG and WAYS rows back.");
    tip (journeyToggle,
         "Journey on: while you play, the SONG and WAYS rows make room for JOURNEY - your last chords as a curve away "
         "from home and back. Move the mouse over it, open a menu, or stop playing for 10 seconds, and the rows come "
         "back. Saved with the project.");
    tip (scaleToggle,
         "Scale on: while you play, the SONG and WAYS rows make room for SCALE - one octave with the notes a melody "
         "can use over the chord sounding (the one ZEVO plays, or your take's in Thru), coloured as a traffic light: "
         "green land (3, 7), pale green safe (root, 5), yellow colour (9, 11, 13), orange passing, red spice. Only a "
         "display. Journey or Scale - one of the two. Saved with the project.");
    addAndMakeVisible (journeyToggle);
    addAndMakeVisible (scaleToggle);
    tip (modWheel,
         "The mod wheel: push it up and the right hand climbs through the chord, one inversion a step (the dots; the "
         "lit one is where the voicing is). Gold: auto fingers on - the held chord climbs at once, one finger moves "
         "while the others hold; when the hand has to move, ZEVO presses the sustain pedal first. Blue: auto fingers "
         "off - the next chord you strike starts there (C6, or SETTINGS).");
    tip (pedal, "The sustain pedal: red while it is down - yours, or the one a harp run (G#0) holds.");

    // Both switches start on for a player who never set them; a stored value decides.
    tipsToggle.setButtonText (tr ("Next-chord tips under the keys"));
    hoverHelpToggle.setButtonText (tr ("Help on hover"));
    sunSkyToggle.setButtonText (tr ("Sun and sky"));
    tip (hoverHelpToggle, "Show a short help when the mouse rests on a control or a key. The tour (?) is always there.");
    // This switch and the sun switch below are read from zevoSettings(), whereas showNext,
    // journeyOn and scaleOn are properties of the processor's state tree. Keep a new switch in the
    // store that matches whether it belongs to the player or to the project.
    hoverHelpToggle.setToggleState (zevoSettings().getBoolValue ("hoverHelp", true), juce::dontSendNotification);
    hoverHelpToggle.onClick = [self] { if (auto* w = self.getComponent()) w->onHoverHelpToggle(); };
    tip (sunSkyToggle,
         "The sun behind JOURNEY and the sky over the PLAY panel, which follow your chords. Off: the Journey curve "
         "stays, nothing moves - calmer on stage or in a screen recording.");
    sunSkyToggle.setToggleState (zevoSettings().getBoolValue ("sunSky", true), juce::dontSendNotification);
    // The toggle was set without a notification, so its handler has not run. The value is passed
    // on by hand, or the journey view could start out disagreeing with the switch.
    journey.setSunOn (sunSkyToggle.getToggleState());
    sunSkyToggle.onClick = [self] { if (auto* w = self.getComponent()) w->onSunSkyToggle(); };
    tip (tipsToggle, "Show the suggested next chords (the ones that glow) as a line under the keyboard.");
    // The constructor reads the same property once more after the builders have run, then takes
    // the visibility of the tips and the window height from this toggle.
    tipsToggle.setToggleState ((bool) chordsProcessor.apvts.state.getProperty ("showNext", true),
                               juce::dontSendNotification);
    tipsToggle.onClick = [self] { if (auto* w = self.getComponent()) w->onTipsToggle(); };
    for (auto* t : { &tipsToggle, &hoverHelpToggle, &sunSkyToggle })
        addAndMakeVisible (t);
    // Comes after hoverHelpToggle has its stored value, because loading that value silently did
    // not run the switch's own handler.
    applyHoverHelp();
}

// Builds the arpeggio, accent and swing controls. The captions are created first as a group, and
// each takes over the hover text of its control once that has been set, so copyCaptionTips does
// not need to know about them.
void TolvaneChordsEditor::buildMotionControls()
{
    // NEEDS_TRANS leaves the literal as it is and merely marks it for the tools that collect
    // translatable texts. The actual lookup is done by captioned in the loop below; putting tr in
    // the table would look the text up twice.
    const std::pair<juce::Label*, const char*> captions[] = {
        { &arpLabel, NEEDS_TRANS ("Arpeggio") }, { &lengthLabel, NEEDS_TRANS ("Length") },     { &patternLabel, NEEDS_TRANS ("Pattern") },
        { &accentLabel, NEEDS_TRANS ("Accent") }, { &strengthLabel, NEEDS_TRANS ("Strength") }, { &dynamicsLabel, NEEDS_TRANS ("Dynamics") },
        { &swingLabel, NEEDS_TRANS ("Swing") },   { &swingPresetsLabel, NEEDS_TRANS ("Swing presets") },
    };
    for (const auto& [label, text] : captions)
    {
        captioned (*label, text);
        addAndMakeVisible (*label);
    }
    setupToggle (arpOn, arpOnAttachment, "arpOn", "On");
    tip (arpOn,
         "Arpeggio on: hold a chord and the pattern plays it on your DAW's tempo, again and again; the bass is struck "
         "and held. Tap the same chord again (let go and strike) and nothing starts over - only the dynamics change: "
         "softer or harder from the next step. Off: the chord is struck whole. Either chords or arpeggio - one "
         "switch, no keyswitch. It can be automated.");
    // Copied straight after the tip call, since the caption would otherwise take over whatever the
    // toggle had before. The same pairing follows for the pattern, accent and swing preset
    // captions.
    arpLabel.setTooltip (arpOn.getTooltip());
    setupToggle (arpSync, arpSyncAttachment, "arpSync", "Sync");
    tip (arpSync,
         "Sync to DAW on: the pattern is locked to your song's bars - step 1 always on the 1, the same on every "
         "playback (for arranging). Off: it starts from step 1 the moment you strike the chord (for playing live). "
         "Both follow the DAW's tempo.");

    // The patterns under their headings, each heading before its first pattern; ids are
    // the rows + 1, which is what the attachment maps (headings take no index).
    juce::String heading;
    for (int row = 0; row < tolvane::kArpPatternCount; ++row)
    {
        const auto& pattern = tolvane::kArpPatterns[row];
        // A heading is added whenever the group differs from that of the row before, so the
        // patterns of a group must stand together in the table. A group split into two runs would
        // get its heading twice.
        if (heading != pattern.group)
        {
            // The untranslated group name is kept for the comparison, and tr is applied for
            // display alone. Comparing translated with untranslated names would add a heading for
            // every row in most languages.
            heading = pattern.group;
            arpPattern.addSectionHeading (tr (pattern.group));
        }
        // Row 0 gets id 1, because a ComboBox reserves id 0 for no selection.
        arpPattern.addItem (tr (pattern.name), row + 1);
    }
    // Created after the list is filled, because the attachment selects the current item as it is
    // built. It spreads the parameter over the number of items: a normalised 0.75 picks index 3 of
    // 5 items but index 4 of 6, so the table and the parameter's choices must be equal in length.
    arpPatternAttachment = std::make_unique<Attachment::ComboBoxAttachment> (chordsProcessor.apvts, "arpPattern",
                                                                             arpPattern);
    tip (arpPattern,
         "The pattern: how the chord is played. Plain ones walk the right hand (with Octaves); Broken, Studies "
         "(preludes, inventions, five-finger exercises), Comping, Latin, Left and right and Triplets are typical "
         "keyboard figures. The arrows step through them.");
    patternLabel.setTooltip (arpPattern.getTooltip());
    addAndMakeVisible (arpPattern);

    // Unlike tip and captioned, setupSeg is handed its title and hover text already translated,
    // which is why these calls contain tr themselves.
    setupSeg (arpRateSegment, "arpRate", { "1/8", "1/8T", "1/16", "1/16T", "1/32" }, tr ("Rate"),
              tr ("How long a step is, as a note value at your DAW's tempo. T = triplets (never swung)."));
    setupSeg (arpVoicesSegment, "arpVoices", { "Single", "Thirds", "Sixths", "Over chord" }, tr ("Voices"),
              tr ("More than one voice: the line alone; with a second voice a third or a sixth below it, in the key "
                  "(the old keyboard exercises, the baroque sound); or the line over the chord, which is held where "
                  "it is played."));
    setupSeg (arpOctavesSegment, "arpOctaves", { "1", "2", "3" }, tr ("Octaves"),
              tr ("The plain patterns: the right hand only, or the same again one or two octaves higher. (The "
                  "figures have their own octaves.)"));

    // The accent presets keep the names the bass libraries give them, in every language.
    for (const char* name : tolvane::kAccentNames)
        accent.addItem (juce::String::fromUTF8 (name), accent.getNumItems() + 1);
    // The loop above numbers the items from 1, since getNumItems is still 0 when the first is
    // added. As with the patterns, the attachment has to wait until the list is complete.
    accentAttachment = std::make_unique<Attachment::ComboBoxAttachment> (chordsProcessor.apvts, "accent", accent);
    tip (accent,
         "Accent: which 16ths of the bar are louder and which softer - the same 25 presets as the bass libraries "
         "(Pulse, Downbeat, Offbeat, Backbeat, Push, Latin 3-3-2, Shuffle ...), so the arpeggio grooves with the "
         "bass. Strength sets how much.");
    accentLabel.setTooltip (accent.getTooltip());
    addAndMakeVisible (accent);

    juce::Component::SafePointer<TolvaneChordsEditor> self (this);
    // A small factory: each call returns a new click handler that remembers one parameter id and
    // one direction. The id is kept as a bare pointer, so it must be a string literal or something
    // else that lives as long as the button.
    auto stepper = [self] (const char* id, int step)
    {
        // The inner lambda copies the SafePointer, id and step, so it holds nothing that refers to
        // locals of this method after it returns.
        return [self, id, step] { if (auto* w = self.getComponent()) w->stepChoice (id, step); };
    };
    patternPrev.onClick = stepper ("arpPattern", -1);
    patternNext.onClick = stepper ("arpPattern", 1);
    accentPrev.onClick = stepper ("accent", -1);
    accentNext.onClick = stepper ("accent", 1);
    for (auto* arrow : { &patternPrev, &patternNext, &accentPrev, &accentNext })
        addAndMakeVisible (arrow);

    // In these four calls the number matches the double-click value named in the hover text, here
    // 70. Change the two together, in the translations as well.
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
    // The grid lamps show "swingGrid" (the tick lights them); a click only chooses.
    for (auto* led : { &swingGrid8, &swingGrid16 })
    {
        led->setClickingTogglesState (false);
        tip (*led, "Which grid swings: the 8ths or the 16ths.");
        addAndMakeVisible (led);
    }
    // Here 0 stands for the 8ths and 1 for the 16ths. The take's swing in buildRecordControls
    // counts differently: 0 is off, 1 the 8ths and 2 the 16ths, so the two numberings must not be
    // exchanged.
    swingGrid8.onClick = [self] { if (auto* w = self.getComponent()) w->onSwingGrid (0); };
    swingGrid16.onClick = [self] { if (auto* w = self.getComponent()) w->onSwingGrid (1); };
    tip (swingPresets, "Swing presets: A 50 % (straight), B 54, C 58, D 62, E 66, F 71 % (a hard shuffle).");
    // The strip passes the position of the preset picked, not a percentage; onSwingPreset receives
    // it as it is.
    swingPresets.onPick = [self] (int index) { if (auto* w = self.getComponent()) w->onSwingPreset (index); };
    swingPresetsLabel.setTooltip (swingPresets.getTooltip());
    addAndMakeVisible (swingPresets);
}

// Finishes the controls of the PLAY tab: hover texts for boxes that buildSongControls created,
// then the segments, then the knob for the runs. Hover texts come first because the segments copy
// them when they are set up.
void TolvaneChordsEditor::buildPlayControls()
{
    setupToggle (wheelVoicingToggle, wheelVoicingAttachment, "wheelVoicing", "Mod wheel climbs the voicing");
    setupToggle (autoFingersToggle, autoFingersAttachment, "autoFingers", "Auto fingers");
    setupToggle (tightFastToggle, tightFastAttachment, "tightFast", "Faster chords: tighter");
    // Hidden, yet still bound to its parameter by setupToggle and provided with a hover text.
    tightFastToggle.setVisible (false);

    tip (tightFastToggle,
         "The faster you play chords, the closer together their notes, as a pianist's hand gathers: 8ths about half "
         "the spread, 16ths about a third. A quarter note or more apart: the timing as it is.");
    tip (autoFingersToggle,
         "On: moving the mod wheel moves the held chord at once, a finger at a time as a pianist plays it (the sustain "
         "pedal when the hand must move). Off: the held chord stays; the wheel only chooses the position the next "
         "chord is struck in - no pedal. Keyswitch C6: soft (1-31) = off, 32-127 = on. The wheel shows it: gold on, "
         "blue off.");
    tip (chordName, "The chord that is playing, named the way the Sound plays it.");
    tip (wheelVoicingToggle,
         "Push the mod wheel up and the right hand climbs through the chord, one inversion per step - the same chord, "
         "higher and brighter, the bass stays. As a pianist: one finger moves while the others hold; when the hand "
         "has to move, ZEVO presses the sustain pedal first (not if yours is down). Open voicing: only the right hand "
         "climbs. New chords keep the position. While this is on, the instrument does not get the mod wheel. With "
         "the arpeggio on, the wheel strikes nothing: the next step simply plays from the new position, in time.");

    tip (styleBox.combo,
         "The Sound: how the chords are voiced, which colours the key's chords get, the timing and the swing. The "
         "Song says WHICH chords; the Sound says how they sound. Lounge / Chill is a good place to start.");
    tip (keyBox.combo, "The home key. The key change keys (C5-B5) move away from it; C5 brings you back.");
    tip (modeBox.combo, "Major or minor: decides the chords on the diatonic octave (C1-B1).");
    tip (registerBox.combo, "Where the chords sit: low, mid or high. Keyswitches G0 / A0 / B0.");
    tip (openToggle,
         "Open: spread over two hands as a pianist does - the 3rd or 7th low, three colour tones high. Keyswitch "
         "A#0: soft = close, hard = open.");
    tip (holdCommonToggle, "Notes two chords share keep ringing instead of being struck again.");
    tip (timingBox.combo,
         "How the notes of a chord are spread in time, tight to wide. Auto: the Sound decides (Pianist for Lounge, "
         "Jazz, Soul, Neo-soul and Yacht Rock; Tight for Funk, Disco and Rock; Off for Pop). Off: all at once. Tight: "
         "a few ms. Relaxed: a pianist's habits - top note first, the bass a moment after - played close together. "
         "Pianist: the same habits, wider and laid back. Spread: the chord broken up from the bottom. A key struck "
         "again always lets go 10 ms first, so a sampled piano never chokes on two notes that touch - also in the "
         "MIDI your DAW records.");
    tip (wayLengthBox.combo,
         "Way home (keys C#0 / D#0): how many chords the way takes to its goal (see Way goes to) - one press per "
         "chord. 2 by default; 1 = straight there, 4 = one bar of quarter notes, 8 = eighths. Into a chorus the way "
         "builds over the chorus' dominant; from the bridge back to the verse it comes home softly.");
    tip (endingBox.combo,
         "The last chords before the goal. Vary picks a new ending every time, chosen to fit the chord you just "
         "played: from ii it is mostly V, from IV often the back door or iv.");
    tip (spreadStepSlider.slider, "Spread timing: the time between the notes when the chord is broken up.");
    tip (louderEarlierSlider.slider, "Louder notes of a chord come a little earlier, as on a real piano.");
    tip (velTopSlider.slider, "Velocity of the top note, in % of how hard you play. 100 = unchanged.");
    tip (velInnerSlider.slider, "Velocity of the inner notes, in % of how hard you play. 100 = unchanged.");
    tip (velBassSlider.slider, "Velocity of the bass, in % of how hard you play. 100 = unchanged.");
    tip (bassBox.combo,
         "The bass under the chord: off, deep, both octaves or high. Keyswitches C0 deep / D0 both / E0 high / F0 "
         "off.");
    tip (keyswitchToggle,
         "Keyswitches, never sent on. BASS (red): C0 deep, D0 both octaves, E0 high, F0 off. WAY HOME (purple): C#0 / "
         "D#0 play the next chord on the way - alternate them for legato. CHORD (orange): F#0 held breaks every chord "
         "into single notes (soft: falling from the top, hard: rising from the bass); G0 / A0 / B0 register low / mid "
         "/ high; G#0 a harp glissando on every tone of the chord you hold - the harder you strike it, the longer: "
         "soft the chord itself an octave up, then 1, 1.5, 2 and 3 octaves; as loud as the chord you hold, with the "
         "sustain pedal down until you let go; A#0 soft = close / hard = open. The speed of the runs: Runs on PLAY.");

    // The segments copy their list's hover text as it stands now.
    setupSegment (modeSegment, modeBox, "mode", { "Major", "Minor" }, "Mode");
    // The tick shows a verse that rests on the dominant; nobody picks it.
    modeBox.combo.addItem (tr ("Dominant"), 3);
    // Takes the item id, not its position. Disabling stops a click from choosing the item, while
    // code can still select it by id; the onChange handler in buildSongControls ignores id 3, so
    // showing it leaves the parameter alone.
    modeBox.combo.setItemEnabled (3, false);
    // The segment is set up in full and then its visible parts are hidden, the caption here and
    // the choice below. The choice is held by pointer and is checked before use.
    modeSegment.label.setVisible (false);
    if (modeSegment.choice != nullptr)
        modeSegment.choice->setVisible (false);
    setupSegment (fingerBalanceSegment, fingerBalanceBox, "velFeel", { "Even", "Natural", "Lively" }, "Finger balance");
    setupSegment (graceSegment, graceBox, "liveGrace", { "Off", "Few", "Some", "Many" }, "Grace notes");
    setupCombo (bassRingBox, "bassRing", "Bass rings");
    tip (bassRingBox.combo,
         "Repeated chords (fast 8ths): the bass is struck once and rings this long - the same bass within that time "
         "is not struck again, a new bass is. Each chord: the bass goes with every chord.");
    // bassRingBox is not in the list of copyCaptionTips, so its caption gets the text here.
    bassRingBox.label.setTooltip (bassRingBox.combo.getTooltip());
    // Caption and combo are separate components inside the pair and have to be hidden one by one.
    bassRingBox.label.setVisible (false);
    bassRingBox.combo.setVisible (false);
    // A borrowed pointer to the choice the segment owns, null if there is none. The same guard is
    // used for the grace segment below.
    if (auto* feel = fingerBalanceSegment.choice.get())
    {
        feel->dotStyle = true;
        feel->cellPainter = paintFeelCell;
        // The two lines above only assign fields, which does not mark the component for redrawing,
        // so the repaint has to be asked for.
        feel->repaint();
    }
    if (auto* grace = graceSegment.choice.get())
    {
        grace->dotStyle = true;
        grace->repaint();
    }

    captioned (runsLabel, "Runs (F#0 / G#0)");
    addAndMakeVisible (runsLabel);
    tip (runLamps,
         "F#0 held: every chord you play is broken into single notes - strike F#0 soft and they fall from the top, "
         "hard and they rise from the bass. The one playing lights up.");
    addAndMakeVisible (runLamps);
    runSpeed.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // Without a text box the knob itself shows no number, which makes the popup on the next line
    // the place where the value can be read.
    runSpeed.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // The popup appears both while dragging and on hover, where it stays for 2000 ms. Passing the
    // editor as its parent draws it inside the plug-in's window rather than as a separate desktop
    // window.
    runSpeed.setPopupDisplayEnabled (true, true, this, 2000);
    setupToggle (runSync, runSyncAttachment, "runSync", "Sync");
    tip (runSync,
         "Sync on: the runs follow your DAW's tempo and the knob picks the note value (1/16 ... 1/64). Sync off: the "
         "knob sets the time between the notes in ms.");
    // The knob serves two meanings, a note value with Sync on and a time in milliseconds with it
    // off, so what it is attached to depends on the switch. A toggle's raw value is 0 or 1 and 0.5
    // divides the two. This call only sets the starting case; a later change of Sync needs the
    // knob attached again.
    attachRunKnob (rawParam ("runSync") > 0.5f);
    tip (runSpeed,
         "How fast the runs go - the broken chords (F#0) and the harp run (G#0). With Sync: a note value at your "
         "DAW's tempo. Without: the time between the notes.");
    addAndMakeVisible (runSpeed);
}

// Builds what shapes the recorded take before it is dragged out: graces, bass on long chords,
// fills and swing. It also sets hover texts for controls that other builders create, so a text
// missing there is often found here.
void TolvaneChordsEditor::buildRecordControls()
{
    juce::Component::SafePointer<TolvaneChordsEditor> self (this);
    setupToggle (graceOnToggle, graceOnAttachment, "graceOn", "Grace notes");
    captioned (bassLongLabel, "Bass on long chords");
    setupToggle (graceBeatToggle, graceBeatAttachment, "takeGraceBeat", "Graces on the beat");
    tip (graceBeatToggle,
         "A grace played after the key pushed its chord tone a little late: in the MIDI the grace goes before the beat "
         "and the chord tone lands where you struck the key.");
    // A local helper for a combo whose items come from the parameter itself, so the list has the
    // same length and order as the choices. It is called only within this method, so capturing
    // this is enough.
    auto list = [this] (juce::ComboBox& box, std::unique_ptr<Attachment::ComboBoxAttachment>& attachment, const char* id)
    {
        // getParameter returns a general parameter type; the cast succeeds only for a choice
        // parameter, the kind that has a list of names. For another kind, or an unknown id, the
        // box gets no items. Ids start at 1, so choice 0 becomes id 1.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (chordsProcessor.apvts.getParameter (id)))
            for (int i = 0; i < choice->choices.size(); ++i)
                box.addItem (tr (choice->choices[i].toRawUTF8()), i + 1);
        // Stays after the loop so the items exist when the attachment picks the current one. The
        // unique_ptr passed in is a member of the editor and keeps the link alive after this
        // helper has returned.
        attachment = std::make_unique<Attachment::ComboBoxAttachment> (chordsProcessor.apvts, id, box);
    };
    list (graceAmountBox, graceAmountAttachment, "graceAmount");
    addAndMakeVisible (graceAmountBox);
    dragBox.setMouseCursor (zevo::res::draggingHandCursor());
    addAndMakeVisible (dragBox);
    list (bassLongBox, bassLongAttachment, "takeBassType");
    // The list and its caption are added hidden, although the attachment is already active.
    addChildComponent (bassLongBox);
    addChildComponent (bassLongLabel);
    tip (bassLongBox,
         "The piano's left hand on a chord held over half a bar - most of it on beat 4, a pickup into what follows "
         "(jazz a half step; soul, funk and disco the octave and jazz-funk a half step, both off the beat on the "
         "\"and\" of 4; pop and bossa the fifth). Solo: the left hand alone - the root again on a new bar, the style's "
         "note on 3, the pickup on 4. Ballad: the bass rings, the pickup on 4. Band: only the pickup into the next "
         "chord. Ballad and Band leave the low end to a real bass: the piano stays above C2. Loudness goes from the "
         "chord's bass toward the next one's.");
    // The caption repeats the hover text here, because copyCaptionTips does not cover this list.
    bassLongLabel.setTooltip (bassLongBox.getTooltip());
    list (fillAmountBox, fillAmountAttachment, "fillAmount");
    addChildComponent (fillAmountBox);
    setupToggle (fillToggle, fillAttachment, "fillOn", "Fills");
    // The fill switch is hidden after being bound, and the list of fill amounts above it was added
    // hidden as well.
    fillToggle.setVisible (false);

    captioned (takeSwingLabel, "Swing");
    // Its width is the text plus 8 (the layout): a border of 4 a side, or the text is cut.
    takeSwingLabel.setBorderSize (juce::BorderSize<int> (1, 4, 1, 4));
    addAndMakeVisible (takeSwingLabel);
    if (const auto off = tr ("Off"); takeSwingOff.getButtonText() != off)
        takeSwingOff.setButtonText (off);
    // The lamps show "takeSwingGrid" (the tick lights them); a click only chooses.
    int grid = 0;
    // The order of this array fixes the values the buttons send: off is 0, the 8ths are 1 and the
    // 16ths are 2. Reordering the lamps for looks would change what they choose.
    for (auto* led : { &takeSwingOff, &takeSwing8, &takeSwing16 })
    {
        led->setClickingTogglesState (false);
        // The counter is read and advanced when the lambda is created, so each lamp stores its own
        // number. Capturing grid by reference would leave all three pointing at a local that no
        // longer exists when they are clicked.
        led->onClick = [self, g = grid++] { if (auto* w = self.getComponent()) w->onTakeSwingGrid (g); };
        tip (*led,
             "Swing the take: Off keeps your timing. 1/8 or 1/16: every chord goes onto that grid and every second "
             "step is swung - and every note that ran into the next chord ends just before it, so nothing overlaps "
             "(no editing of note ends afterwards).");
        addAndMakeVisible (led);
    }
    takeSwingAmount.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    takeSwingAmount.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    takeSwingAmount.setPopupDisplayEnabled (true, true, this, 2000);
    // The attachment gives the slider the range and the current value of the parameter. It comes
    // before the suffix and the double-click value, so the settings made below are the ones that
    // remain.
    takeSwingAttachment = std::make_unique<Attachment::SliderAttachment> (chordsProcessor.apvts, "takeSwingPct",
                                                                          takeSwingAmount);
    takeSwingAmount.setTextValueSuffix (" %");
    // Building a SliderAttachment sets the double-click value to the parameter's default, so this
    // line must follow it to take effect. 54 is preset B in the list of swing presets.
    takeSwingAmount.setDoubleClickReturnValue (true, 54.0);
    tip (takeSwingAmount, "How much: 50 % straight, 71 % a hard shuffle - as in MOTION.");
    addAndMakeVisible (takeSwingAmount);
    // The same words as the MOTION row's, whichever of the two is configured first.
    takeSwingPresets.setTooltip (swingPresets.getTooltip().isNotEmpty()
                                     ? swingPresets.getTooltip()
                                     : tr ("Swing presets: A 50 % (straight), B 54, C 58, D 62, E 66, F 71 % (a hard "
                                           "shuffle)."));
    takeSwingPresets.onPick = [self] (int index) { if (auto* w = self.getComponent()) w->onTakeSwingPreset (index); };
    addAndMakeVisible (takeSwingPresets);

    // From here on the texts belong partly to components that buildLiveViews adds to the window
    // later. That order works because a hover text is stored in the control and needs no parent.
    tip (recButton, "Record what the plug-in sends. Then drag it onto a track.");
    tip (clearTakeButton,
         "Throw away the recording and start again. (Every take is kept on Stop: Takes brings it back.)");
    tip (takesButton,
         "Takes: every take is kept when you press Stop - in ~/.local/share/Tolvane/ZEVO/Takes, the newest 50. Pick "
         "one to bring it back (after a Clear or a Reset, or in another project), then drag it out as before. With "
         "the take back, Thru knows its chords again.");
    tip (dragBox, "Drag from here onto a track in your DAW to get the recorded chords as MIDI.");
    tip (graceOnToggle,
         "Grace notes in the dragged MIDI (only when Grace notes on PLAY is Off - then the take has them already): a "
         "voice slides into its note from a half step below, a short crush just before the chord (only where it "
         "fits). Never live - no delay while you play.");
    tip (graceAmountBox, "How many of the chords get a grace note.");
    tip (fillToggle,
         "Fills in the dragged MIDI: on a long chord, a short line on top walks down into the next chord - made from "
         "the two chords' own tones, so it always fits.");
    tip (fillAmountBox, "How many of the chord changes get a fill (only where there is room).");
    tip (logButton, "Diagnostics: every note in and out.");
    tip (romanBox, "The chord's job in the key, as a roman numeral.");
    tip (keyLabel, "The key you are in now. The key change keys (C5-B5) change it; C5 brings you home.");
    tip (keyswitchDisplay, "Shows what the last keyswitch or key change did, and the current settings.");
    tip (wayHome,
         "WAY HOME: press C#0 or D#0 to play the next chord on the way home - one press per chord, in time; "
         "alternate C#0 and D#0 for legato. Black keys pick an ending at once: C# tritone slide, D# classic V, F# "
         "back door, G# soul dominant, A# plagal. The way is rebuilt from every chord you play.");
    // This callback must return a string in every case. When the editor is gone there is no key to
    // describe, so it answers with an empty text instead of reaching into the window.
    playedRava.describe = [self] (int note) { auto* w = self.getComponent(); return w != nullptr ? w->describeKey (note) : juce::String(); };
    // The lower keyboard is given a callback too, one that returns no text whichever note it is
    // asked about.
    sentRava.describe = [] (int) { return juce::String(); };
}

// Runs after all the builders, so that each control already has its final hover text, and gives
// the caption next to it the same one. Called earlier it would copy texts that are not there yet,
// and a hover text changed later needs this call again.
void TolvaneChordsEditor::copyCaptionTips()
{
    // Boxes missing from this list are handled elsewhere: bassRingBox copies its own text, and the
    // ones behind the finger balance and grace segments pass theirs on through setupSegment.
    for (auto* box : { &styleBox, &keyBox, &modeBox, &registerBox, &timingBox, &bassBox, &wayLengthBox, &endingBox,
                       &sectionBox, &bridgeColourBox, &wayTargetBox, &graceLandsBox })
        box->label.setTooltip (box->combo.getTooltip());
    for (auto* row : { &velTopSlider, &velInnerSlider, &velBassSlider, &spreadStepSlider, &louderEarlierSlider,
                       &graceSpeedSlider, &graceOverlapSlider })
        row->label.setTooltip (row->slider.getTooltip());
    // The chorus caption has had its text since buildSongControls.
    verseLabel.setTooltip (verseSongBox.getTooltip());
}

// Adds the views that follow the playing. The order of the calls is also the drawing order, later
// children lying in front, so moving a line can put one view behind another.
void TolvaneChordsEditor::buildLiveViews()
{
    // These four panels start hidden, while the views in the loop below are visible at once.
    addChildComponent (melodyGuide);
    addChildComponent (journey);
    addChildComponent (aboutPanel);
    addChildComponent (songLab);
    // The element type is spelled out because the pointers have different types, and a bare list
    // in braces would give the compiler no common type to deduce.
    for (auto* c : std::initializer_list<juce::Component*> { &modWheel, &pedal, &romanBox, &keyswitchDisplay,
                                                              &wayHome, &sentRava, &playedRava, &chordName,
                                                              &ravaLegend })
        addAndMakeVisible (c);
    // Added after both keyboards, so it is drawn over them when shown. It starts hidden.
    addChildComponent (noteOverlay);
}
