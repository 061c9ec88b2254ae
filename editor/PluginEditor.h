#pragma once

#include "editor/FeelBinding.h"
#include "editor/HelpTour.h"
#include "engine/base/EngineRecords.h"
#include "engine/harmony/Palettes.h"
#include "music/Suggestions.h"
#include "shell/I18n.h"
#include "shell/ZevoLookAndFeel.h"
#include "views/AboutPanel.h"
#include "views/ChordKeyboardView.h"
#include "views/FormStrip.h"
#include "views/JourneyView.h"
#include "views/KeyswitchDisplay.h"
#include "views/LanguageButton.h"
#include "views/LedToggle.h"
#include "views/LibraryLink.h"
#include "views/MelodyGuideView.h"
#include "views/ModWheelView.h"
#include "views/NoteOverlay.h"
#include "views/PedalView.h"
#include "views/ProgressionsPanel.h"
#include "views/RomanBox.h"
#include "views/RunLamps.h"
#include "views/SegmentedChoice.h"
#include "views/SongBox.h"
#include "views/StepArrow.h"
#include "views/SubtleTabs.h"
#include "views/SwingLetters.h"
#include "views/DragMidiBox.h"

#include <unordered_map>
#include "views/TipsLabel.h"
#include "views/WayHomeView.h"
#include "songlab/LabSong.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TolvaneChordsProcessor;
class SongBrowser;

// The main window: every control, view and overlay as a member, bound to the
// processor's parameters, laid out in one fixed layout whose tabs only decide what
// shows. Message thread only: construction, the 33 ms tick, the frame callback and
// every handler run there; the processor is read through its published atomics.
//
// Members are declared in construction order; destruction runs the other way, so
// each attachment (declared after its control) goes first, and `vblank` before all.
class TolvaneChordsEditor : public juce::AudioProcessorEditor,
                            private juce::Timer
{
public:
    using TipsLabel = ::TipsLabel;
    using Attachment = juce::AudioProcessorValueTreeState;

    // A caption with a drop-down list; the attachment goes before the list it watches.
    struct LabeledCombo
    {
        ~LabeledCombo();
        juce::Label label;
        juce::ComboBox combo;
        std::unique_ptr<Attachment::ComboBoxAttachment> attachment;
    };

    // A caption with a horizontal slider.
    struct LabeledSlider
    {
        ~LabeledSlider();
        juce::Label label;
        juce::Slider slider;
        std::unique_ptr<Attachment::SliderAttachment> attachment;
    };

    // A caption with a row of segments that binds itself to its parameter.
    struct LabeledSegment
    {
        juce::Label label;
        std::unique_ptr<SegmentedChoice> choice;
    };

    explicit TolvaneChordsEditor (TolvaneChordsProcessor& processor);
    ~TolvaneChordsEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Tabs (number order: PLAY, MOTION, FORM, RECORD, SETTINGS, ABOUT, SONG LAB).
    static constexpr int tabCount = 7;
    static const char* const tabTexts[tabCount];
    static const int tabOrder[tabCount];
    void applyTab();
    void onTabChange (int tab);

    // The window's height for the tips line and the MIDI log; width is always 940.
    static int heightFor (bool tipsOn, bool logShown) noexcept;
    void applyWindowSize();
    // Starts drawing the backdrop of the size a window of `processor` opens at, on a
    // worker thread, unless the process has it: called before the window is built.
    static void prepareBackground (const TolvaneChordsProcessor& processor);

    // Factories: every caption alike, every list from its parameter, every binding one way.
    void setupCombo (LabeledCombo& box, const juce::String& id, const juce::String& caption);
    void setupSlider (LabeledSlider& row, const juce::String& id, const juce::String& caption);
    void setupToggle (juce::ToggleButton& button, std::unique_ptr<Attachment::ButtonAttachment>& attachment,
                      const juce::String& id, const juce::String& text);
    void setupSegment (LabeledSegment& row, LabeledCombo& twin, const juce::String& id,
                       const juce::StringArray& items, const juce::String& caption);
    void setupSeg (LabeledSegment& row, const juce::String& id, const juce::StringArray& items,
                   const juce::String& caption, const juce::String& tooltip);
    void stepChoice (const char* id, int step);
    void applyHoverHelp();

    // Small updaters of single controls.
    void updateTimingText();
    void updatePlayRows();
    void attachRunKnob (bool synced);
    void updateAbout();

    // The two pictures behind the window, made by the layout when the size changes;
    // prepareBackground starts drawing them for a size on a worker thread.
    void makeBackground();
    static void prepareBackground (int width, int height);
    static juce::Image renderBackground (int width, int height);
    static juce::Image opaqueBackground (const juce::Image& art);
    static juce::Image renderSky (const juce::Image& background);
    // The backdrop with the frosted panes of the sky panel and the keyswitch box laid on
    // it (drawn by paintGlassPanes), opaque; made once per size and pane for the process.
    // `frost` is the alpha the blurred picture is laid with.
    static juce::Image renderGlassBase (const juce::Image& background, const juce::Image& sky,
                                        juce::Rectangle<float> panel, juce::Rectangle<float> keys, juce::uint8 frost);
    static void paintGlassPanes (juce::Graphics& g, const juce::Image& sky, juce::Rectangle<int> window,
                                 juce::Rectangle<float> panel, juce::Rectangle<float> keys, juce::uint8 frost);
    const juce::Image& glassBaseFor (juce::Rectangle<float> keys, juce::uint8 frost);

    // Shows what the audio thread set in the feel parameters (the tick calls it).
    void syncFeelBindings();

    // The per-frame update (called by `vblank` and the tick).
    void onFrame();
    void fastUpdate();

    // The record controls' handlers (the button's toggle has flipped already).
    void onRecStop();
    void onClearTake();
    // The Takes menu (editor/TakesMenu.cpp): the stored takes newest first, shown
    // attached to takesButton; the chosen one loaded as the take.
    void onTakesButton();
    void onTakeChosen (int result);
    static bool takeFileOrder (const juce::File& a, const juce::File& b);
    // The menu's result handler: it holds the window weakly, as the menu may answer
    // after the window is gone.
    static std::function<void (int)> takeMenuHandler (juce::Component::SafePointer<TolvaneChordsEditor> window);
    // The take files the menu was built from, for its result.
    juce::Array<juce::File> takeMenuFiles;
    // Rewrites the analysis line from the take as it is now.
    void updateAnalysis();

    // Next-chord suggestions: thin calls over music/Suggestions (message thread).
    int octaveForSuggestions() const;
    int sectionForSuggestions() const;
    void currentPre (tolvane::BridgePalette& out) const;
    void currentBridge (tolvane::BridgePalette& out) const;
    // root above the key in force (0..11) and quality of the chord just played.
    void updateSuggestions (int root, int quality);

    // The hover text of a key of the chord-key keyboard (music/KeyDescription).
    juce::String describeKey (int note) const;

    // The controls' own handlers (EditorHandlers.cpp). Each sets its parameter with a host
    // notification and no gesture; a missing parameter sets nothing.
    void onNewBridge();
    void onReset();
    void repaintGlowAround (juce::Component& button);
    void onChordsMode();
    void onFormChange (const juce::String& text);
    void onFormRestart();
    void onNewSection (juce::juce_wchar letter);
    void onSoloColours (int value);
    void onFormVariation (int value);
    void onGoHome();
    void onJourneyToggle();
    void onScaleToggle();
    void onClearLog();
    void onLogToggle();
    void onHoverHelpToggle();
    void onSunSkyToggle();
    void onTipsToggle();
    void onSwingGrid (int grid);
    void onSwingPreset (int index);
    void onTakeSwingGrid (int grid);
    void onTakeSwingPreset (int index);
    // A choice parameter to index `index`, clamped to its choices; nothing for any other kind.
    void setChoiceIndex (const char* id, int index);
    // The state tree's view flags, written under the state lock (listeners told on a change).
    void setViewFlag (const char* property, bool on);
    // Every caption takes its control's hover text: the last step of construction.
    void copyCaptionTips();

    // The guided tour (EditorTour.cpp): 26 steps over the whole window, each pointing at a
    // target; the targets that name a tab switch to it first, at every layout of their step.
    using Target = std::function<juce::Rectangle<int>()>;
    void onTour();
    void startTour();
    Target componentTarget (juce::Component& component);
    Target keyRangeTarget (int lo, int hi);
    static Target unionTarget (Target a, Target b);
    static Target centreTarget();
    juce::Rectangle<int> motionTarget();
    juce::Rectangle<int> formTarget();
    juce::Rectangle<int> songLabTarget();
    juce::Rectangle<int> recordTabTarget();
    juce::Rectangle<int> takesTarget();
    juce::Rectangle<int> journeyScaleTarget();
    juce::Rectangle<int> thruTarget();
    juce::Rectangle<int> settingsTabTarget();
    void switchTab (int tab);
    // The span of keys lo..hi on a keyboard of lowNote..highNote drawn in `view` (pure).
    static juce::Rectangle<int> keySpan (juce::Rectangle<int> view, int lowNote, int highNote, int lo, int hi);

    // The language menu (EditorLanguage.cpp): the six languages, the one in force ticked;
    // a choice is saved at once and rebuilds the window only when the language shown changes.
    void onLanguageButton();
    void showLanguageMenu();
    juce::PopupMenu buildLanguageMenu();
    void onLanguageChosen (int result);
    // The menu's result handler: it holds the window weakly, as the menu may answer after
    // the window is gone.
    static std::function<void (int)> languageMenuHandler (juce::Component::SafePointer<TolvaneChordsEditor> window);

    // The melody tip and the Song Lab name prompt (EditorPrompts.cpp).
    void onMelodyMode();
    void showMelodyTip();
    void onMelodyTipClosed (bool dontShowAgain);
    static juce::File melodyTipMarker();
    // The shared name dialog asks for a + song's name; answer gets the trimmed name on Save.
    void askLabSongName (const juce::String& suggested, std::function<void (juce::String)> answer);

    // ---- the live display: the 33 ms tick, the frame update, the MIDI log, the song display ----
    // The 33 ms tick (EditorTick.cpp); public so that tests run it step by step.
    void timerCallback() override;
    // The millisecond counter every time rule of the tick and the frame reads; tests set their own.
    uint32_t (*msClock)() = &juce::Time::getMillisecondCounter;
    uint32_t nowMs() const { return msClock(); }
    // One line of the MIDI log for an event; `lastInTime` is the last incoming note-on's clock.
    static juce::String logLine (const tolvane::LogEvent& event, int64_t& lastInTime, double sampleRate);
    // The log line maker the drain runs: appends to logLines at the tick's sample rate.
    void formatLogLine (const tolvane::LogEvent& event);
    double logSampleRate = 48000.0;
    // The inputs the song display was last built from (the whole record is compared:
    // a fingerprint of them could collide, and the mode in force names its labels).
    struct SongDisplayInputs
    {
        int octave = -1, style = -1, progression = -1, chorusSong = -1, chorus = -1;
        int preVariant = -1, bridgeVariant = -1, bridgeWay = -1;
        bool songMinor = false, minorNow = false;
        bool operator== (const SongDisplayInputs& o) const noexcept
        {
            return octave == o.octave && style == o.style && progression == o.progression
                && chorusSong == o.chorusSong && chorus == o.chorus && preVariant == o.preVariant
                && bridgeVariant == o.bridgeVariant && bridgeWay == o.bridgeWay && songMinor == o.songMinor
                && minorNow == o.minorNow;
        }
        bool operator!= (const SongDisplayInputs& o) const noexcept { return ! (*this == o); }
    };
    SongDisplayInputs songDisplayShown;
    // The line of each key octave as the song display last built it.
    juce::String songDisplayLines[4];
    juce::String plainTip;
    bool plainTipTaken = false;
    int32_t logEventsRead = 0;

    static constexpr const char* versionText = "1.0.30";
    static constexpr int windowWidth = 940;

    // ---- members, in construction order ----
    std::function<void()> onRebuild;
    TolvaneChordsProcessor& chordsProcessor;
    ZevoLookAndFeel look;
    // The bindings of the controls whose parameters the audio thread sets (FeelBinding.h);
    // they outlive the controls, and only the tick reads them.
    std::vector<std::unique_ptr<FeelBinding>> feelBindings;

    LabeledSegment modeSegment;
    LabeledSegment fingerBalanceSegment;
    LabeledSegment graceSegment;
    juce::Label runsLabel;
    juce::Slider runSpeed;
    std::unique_ptr<Attachment::SliderAttachment> runSpeedAttachment;
    LedToggle runSync { tr ("Sync") };
    std::unique_ptr<Attachment::ButtonAttachment> runSyncAttachment;
    int runKnobSynced = -1;

    juce::Label arpLabel, lengthLabel, patternLabel, accentLabel, strengthLabel, dynamicsLabel, swingLabel,
        swingPresetsLabel;
    LedToggle arpOn { tr ("On") };
    LedToggle arpSync { tr ("Sync") };
    std::unique_ptr<Attachment::ButtonAttachment> arpOnAttachment, arpSyncAttachment;
    LabeledSegment arpRateSegment, arpOctavesSegment, arpVoicesSegment;
    juce::ComboBox arpPattern, accent;
    std::unique_ptr<Attachment::ComboBoxAttachment> arpPatternAttachment, accentAttachment;
    StepArrow patternPrev { -1 }, patternNext { 1 }, accentPrev { -1 }, accentNext { 1 };
    juce::Slider arpGate, accentAmt, dynamics, swingPct;
    std::unique_ptr<Attachment::SliderAttachment> arpGateAttachment, accentAmtAttachment, dynamicsAttachment,
        swingPctAttachment;
    LedToggle swingGrid8 { "1/8" }, swingGrid16 { "1/16" };
    SwingLetters swingPresets;
    juce::Rectangle<int> arpCaptionArea, grooveCaptionArea, voicesCaptionArea;

    MelodyGuideView melodyGuide;
    JourneyView journey;
    LedToggle journeyToggle { tr ("Journey") };
    LedToggle scaleToggle { tr ("Scale") };
    bool scaleShown = false;
    juce::TextButton thruButton { tr ("Thru") };
    std::unique_ptr<Attachment::ButtonAttachment> thruAttachment;
    juce::TextButton chordsButton { tr ("Chords") }, melodyButton { tr ("Melody") };
    juce::TextButton resetButton { tr ("Reset") };
    AboutPanel aboutPanel;
    ProgressionsPanel songLab { chordsProcessor };
    LanguageButton languageButton;
    ModWheelView modWheel;
    PedalView pedal;
    int64_t noteStamps[128] {};
    double noteStruckMs[128] {};
    LanguageMenuLook languageMenuLook;
    NoteOverlay noteOverlay;
    bool journeyShown = false;
    float playGlow = 0.0f;
    int lastSoundMs = 0;
    int lastChordMs = 0;
    juce::Rectangle<int> playRowsArea;
    // Where the pointer is over the window, from the window's own mouse events (its
    // coordinates; none while the pointer is elsewhere). Asking the window system is a
    // round trip, and the pictures' rule asks on every tick while the music plays.
    struct PointerWatch : juce::MouseListener
    {
        explicit PointerWatch (juce::Component& w) : window (w) { window.addMouseListener (this, true); }
        ~PointerWatch() override { window.removeMouseListener (this); }
        void mouseEnter (const juce::MouseEvent& e) override { follow (e); }
        void mouseMove (const juce::MouseEvent& e) override { follow (e); }
        void mouseDrag (const juce::MouseEvent& e) override { follow (e); }
        void mouseExit (const juce::MouseEvent&) override { at.reset(); }
        void follow (const juce::MouseEvent& e) { at = e.getEventRelativeTo (&window).getPosition(); }

        juce::Component& window;
        std::optional<juce::Point<int>> at;
        JUCE_DECLARE_NON_COPYABLE (PointerWatch)
    };
    PointerWatch pointer { *this };
    RunLamps runLamps;

    LabeledCombo styleBox, keyBox, modeBox;
    LabeledCombo registerBox;
    LabeledCombo timingBox;
    LabeledCombo bassBox;
    LabeledCombo wayLengthBox, endingBox;
    LabeledCombo sectionBox;
    LabeledCombo bridgeColourBox, wayTargetBox;
    LabeledCombo fingerBalanceBox, graceBox;
    LabeledCombo graceLandsBox;
    juce::Label chorusLabel;
    SongBox chorusSongBox;
    juce::Label verseLabel;
    SongBox verseSongBox;
    LibraryLink libraryLink;
    int songDisplayKey = -2;
    int menuStyle = -1;
    int menuLabStamp = -1;
    juce::String legendText;
    juce::TextButton newBridgeButton { tr ("New") };
    LabeledCombo bassRingBox;
    LabeledSlider spreadStepSlider, louderEarlierSlider, velTopSlider, velInnerSlider, velBassSlider,
        graceSpeedSlider, graceOverlapSlider;
    juce::ToggleButton openToggle, holdCommonToggle, keyswitchToggle;
    std::unique_ptr<Attachment::ButtonAttachment> openAttachment, holdCommonAttachment, keyswitchAttachment;
    juce::Label chordName;
    juce::Label ravaLegend;
    TipsLabel tips;
    tolvane::music::SuggestionMemory suggestMemory; // the last roots and the section's chord count
    juce::TextEditor logView;
    juce::StringArray logLines;
    juce::TextButton clearLogButton { tr ("Clear log") };
    juce::TextButton logButton { tr ("Log") };
    juce::ToggleButton tipsToggle;
    juce::TextButton recButton { tr ("Rec") };
    juce::TextButton clearTakeButton { tr ("Clear take") };
    juce::TextButton takesButton { tr ("Takes") };
    juce::ToggleButton graceOnToggle;
    std::unique_ptr<Attachment::ButtonAttachment> graceOnAttachment;
    juce::Label analyseLabel, analysisLabel, takeSwingLabel;
    juce::Label bassLongLabel;
    juce::ToggleButton graceBeatToggle;
    std::unique_ptr<Attachment::ButtonAttachment> graceBeatAttachment;
    juce::ComboBox bassLongBox;
    std::unique_ptr<Attachment::ComboBoxAttachment> bassLongAttachment;
    LedToggle takeSwingOff { "Off" }, takeSwing8 { "1/8" }, takeSwing16 { "1/16" };
    juce::Slider takeSwingAmount;
    std::unique_ptr<Attachment::SliderAttachment> takeSwingAttachment;
    SwingLetters takeSwingPresets;
    int analysedNoteCount = -1;
    bool analysedWhileRecording = false;
    juce::ComboBox graceAmountBox;
    std::unique_ptr<Attachment::ComboBoxAttachment> graceAmountAttachment;
    juce::ToggleButton wheelVoicingToggle, autoFingersToggle;
    juce::ToggleButton tightFastToggle;
    std::unique_ptr<Attachment::ButtonAttachment> tightFastAttachment, wheelVoicingAttachment, autoFingersAttachment;
    juce::ToggleButton fillToggle;
    std::unique_ptr<Attachment::ButtonAttachment> fillAttachment;
    juce::ComboBox fillAmountBox;
    std::unique_ptr<Attachment::ComboBoxAttachment> fillAmountAttachment;
    DragMidiBox dragBox { chordsProcessor };
    int64_t logLastInTime = -1;
    ChordKeyboardView sentRava { juce::Colour (0xffd9a441) };
    ChordKeyboardView playedRava { juce::Colour (0xff4aa3df) };
    juce::Label playedRavaLabel, sentRavaLabel;
    RomanBox romanBox;
    KeyswitchDisplay keyswitchDisplay;
    int seenKeyswitchCount = 0, seenKeyChangeCount = 0, seenTimingKeyCount = 0, seenBassLengthKeyCount = 0;
    juce::Label keyLabel;
    juce::TextButton goHomeButton;
    WayHomeView wayHome;
    FormStrip formStrip;
    SubtleTabs tabs;
    juce::TextButton songButton { tr ("Untitled") };
    juce::TextButton saveButton { tr ("Save") };
    juce::Rectangle<int> songCaptionArea, songRowCaption, waysRowCaption, feelRowCaption;
    juce::Array<juce::File> songFiles;
    std::unique_ptr<juce::AlertWindow> nameDialog;
    std::unique_ptr<juce::FileChooser> fileChooser;
    int tickCount = 0;
    // The inputs of the texts the tick last wrote: an idle tick formats and translates nothing.
    struct TickShown
    {
        int linkCount = -1, dominant = -1, keyswitchState = -1, timingProfile = -1;
    } tickShown;
    juce::Label playNote;
    juce::Label recordNote;
    int currentTab = 0;
    juce::Rectangle<float> skyArea, chordNameBox;
    juce::Image skyImage;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    juce::ToggleButton hoverHelpToggle, sunSkyToggle;
    juce::TextButton tourButton { "?" };
    HelpTour tour;
    juce::Image background;
    int seenChordCount = -1;
    int fastSeenChordCount = -1;
    int fastSeenAuditionCount = -1;
    const char* wayEndingFrom = nullptr; // the engine's ending name last translated
    juce::String wayEndingText;
    int fastSeenThruCount = -1;
    int fastThruState = -1;
    int journeyLastRoot = -1, journeyLastQuality = -1;
    int journeyLastMs = 0;
    bool noteStampsPrimed = false;

    // Kept beside the members above for the next-chord suggestions (music/Suggestions).
    juce::String tipsText;
    uint32_t tipsColour = 0;
    uint64_t bestMask = 0;
    uint64_t otherMask = 0;

    // How many times the layout took new pictures (its reuse is observable).
    int backgroundRenders = 0;
    // What paint copies first, and the panes it was made for.
    juce::Image glassBase;
    juce::Rectangle<float> glassBasePanel, glassBaseKeys;
    juce::uint8 glassBaseFrost = 0;
    // The PLAY panel under the sun as last made: the backdrop, the sky's tint, the Thru
    // skin's foot and the panel's edge. The sun's steps copy it instead of laying those
    // again (they change with a chord, the activity or the Thru button).
    struct TintedPanel
    {
        juce::Image image, base;
        juce::Rectangle<int> area, made, foot; // the panel, the picture's own area, the foot
        juce::Rectangle<float> tint, keys;
        juce::ColourGradient gradient;
        int thru = 0;
        juce::uint8 frost = 0;
        bool edgeLaid = false;
    };
    TintedPanel tintedPanel;
    const TintedPanel* tintedPanelFor (const juce::Image& base, juce::Rectangle<float> keys, juce::uint8 frost);
    void paintPanelEdge (juce::Graphics& g);
    // The foot of the Thru skin inside the panel, layer by layer, with the tint over it if given.
    void paintThruSkinFoot (juce::Graphics& g, juce::Rectangle<float> keys, juce::uint8 frost, const JourneyView::SkyTint* tint);

    // ---- songs from the window: the song menu, naming and saving, the pickers, the browser ----
    // The song menu (SongMenu.cpp). songMenu lists the songs folder into songFiles (ids
    // 1000 + i) for the song name captured when it opens; the result handler takes that name.
    void onSongButton();
    void showSongMenu();
    juce::PopupMenu songMenu (const juce::String& songName);
    void onSongMenuResult (int id, const juce::String& songName);
    void newSong();
    void rebuildSongPickers();
    void onOpenSongChosen (const juce::File& file);
    void onSaveSongChosen (const juce::File& file);
    static void onSongFolderChosen (const juce::File& folder);
    void onDeleteSongConfirmed (int result, const juce::String& songName);
    // The file of the song of that name: the one last saved or opened under it, else the
    // songs folder's file of its legal name when that file names itself so; none otherwise.
    juce::File songFileNamed (const juce::String& songName) const;
    bool isCurrentSongFile (const juce::File& file) const;
    void setSongNameProperty (const juce::String& name);
    // Choosers through JUCE's own dialog when false (the tests' setting).
    bool nativeFileChoosers = true;
    void launchFileChooser (std::unique_ptr<juce::FileChooser> chooser, int flags,
                            std::function<void (TolvaneChordsEditor&, const juce::File&)> onChosen);

    // The window's confirmations and error reports (SongAlerts.cpp): one at a time, owned
    // here, so a window that goes takes its alert along; a replaced alert's late answer is
    // ignored. An empty cancelText gives a single button.
    std::unique_ptr<juce::AlertWindow> songAlert;
    void showSongAlert (const juce::String& title, const juce::String& message, const juce::String& okText,
                        const juce::String& cancelText, std::function<void (TolvaneChordsEditor&, int)> onResult);

    // The name prompt and saving (SongNaming.cpp).
    void onSave();
    void askSongName (const juce::String& title, const juce::String& currentName, bool rename);
    // The open name prompt's field takes the keyboard as soon as its window can have it.
    void focusNamePrompt();
    void onNameDialogResult (int result, const juce::AlertWindow* prompt, const juce::String& currentName, bool rename);
    void onReplaceConfirmed (int result, const juce::String& typed, const juce::String& currentName, bool rename);
    void confirmReplace (const juce::String& typed, std::function<void (TolvaneChordsEditor&)> onReplace);
    void finishNaming (const juce::String& typed, const juce::String& currentName, bool rename);
    bool saveSongAs (const juce::String& name);

    // The song pickers (SongPickers.cpp).
    void buildSongMenu (juce::ComboBox& box, bool chorus);
    void onVerseSongChosen();
    void onChorusSongChosen();
    void useLabSong (tolvane::LabSong song, int tries);
    static void retryUseLabSong (juce::Component::SafePointer<TolvaneChordsEditor> window, tolvane::LabSong song, int tries);
    // Every attempt useLabSong made (tests count the retries).
    int labSongAttempts = 0;

    // The song browser (SongBrowser*.cpp): built for a picker, then launched in a call-out box.
    std::unique_ptr<SongBrowser> makeSongBrowser (SongBox& box, bool chorus);
    void showSongBrowser (SongBox& box, bool chorus);
    void onVerseBoxOpen();
    void onChorusBoxOpen();
    void onLibraryLink();
    void onSongLabBrowse();
    const tolvane::Progression& songForId (int n) const;
    void onDeleteLabSong (int index, const juce::String& text);
    void onDeleteLabSongConfirmed (int result, int index);
    // The open call-out box. JUCE owns it (and deletes it after its modal state ends);
    // a window that goes ends that state and takes the box off itself first, as its
    // browser refers to a picker.
    struct CallOutCloser
    {
        juce::Component::SafePointer<juce::CallOutBox> box;
        void close();
        ~CallOutCloser() { close(); }
    } songCallOut;

    juce::VBlankAttachment vblank { this, [this] { onFrame(); } };

private:
    void setLookColours();

    // The tick's steps (EditorTick.cpp), in its order.
    void tickHeader();
    void tickModeBox();
    void drainLog();
    // Writes the lines into the log view under the count of what sounds now.
    void showLog();
    void releaseLog();
    void tickSongMenus();
    void tickSongDisplay();
    void tickPedalAndWheel();
    void tickTabRefreshes();
    void tickGlow (uint32_t now);
    void tickKeyswitchMarks();
    void tickRuns();
    void tickKeyswitchStatus();
    void tickKeyswitchEvents (uint32_t now);
    void tickKeyLine();
    void tickWayAndForm (uint32_t now);
    void tickSongButton();
    void tickVariation();
    void tickKeyswitchFlash (uint32_t now);
    void tickPictures (uint32_t now);
    void tickNewChord (uint32_t now);
    void tickSuggestionContext();
    void tickSpreadStep();
    void tickTakeSwing();
    bool songModified() const;
    int savedLabSongCount() const;
    // The song display (EditorSongDisplay.cpp).
    void rebuildSongMenus();
    SongDisplayInputs songDisplayInputs() const;
    void buildSongDisplay (const SongDisplayInputs& in);
    // The frame update's chord name and melody guide (EditorFrame.cpp).
    void showChordName (const juce::String& name);
    void showMelodyGuide (int key, bool minor, int root, int quality, const juce::String& name, bool hasChord);

    // The configuration of the controls, in the constructor's order.
    void buildSongControls();
    void buildHeaderControls();
    void buildDisplayControls();
    void buildMotionControls();
    void buildPlayControls();
    void buildRecordControls();
    void buildLiveViews();
    void buildTourButton();
    void setupKnob (juce::Slider& slider, std::unique_ptr<Attachment::SliderAttachment>& attachment,
                    const char* id, double doubleClickValue, const juce::String& tooltip, juce::Label& caption);

    // Layout, by band (EditorLayout.cpp).
    void layoutHeader (juce::Rectangle<int>& area);
    void layoutTabLine (juce::Rectangle<int> inside);
    void layoutPlayRows (int rowY[3]);
    void layoutMotionRows (int rowY[3]);
    void layoutSettings (juce::Rectangle<int> body);
    void layoutRecord (juce::Rectangle<int> body);
    void layoutLowerBand (juce::Rectangle<int> area);

    // Paint layers (EditorPaint.cpp).
    void paintThruSkin (juce::Graphics&);
    juce::Rectangle<float> thruSkinArea() const;
    // The part of the Thru skin that hangs into the PLAY panel.
    juce::Rectangle<int> thruSkinFoot() const;
    void paintHeader (juce::Graphics&);
    void paintRowCaptions (juce::Graphics&);

    void setRecText();
    // The tick's take step: the take drained, the box's count, the line when it is stale.
    void tickTake();

    float rawParam (const char* id) const;
    // Each identifier's value, found by name once: the tick and the frame read dozens a time.
    mutable std::unordered_map<const char*, std::atomic<float>*> rawParamValues;
    tolvane::music::FormView formView() const;
    tolvane::music::PaletteSettings paletteSettings() const;
    int chorusIndex() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvaneChordsEditor)
};
