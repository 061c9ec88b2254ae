/*
 * Polls the processor from a timer and copies what changed into the window's controls. Many steps
 * keep the last shown value in the component itself or in tickShown and act when it differs.
 * Events such as a chord, a keyswitch or a key change arrive as a counter: the step that sees a
 * new count then loads the details and shows them. Some steps are linked through shared state,
 * above all lastSoundMs and suggestMemory, so their order matters. Small helpers at the top turn
 * engine numbers into texts and colours.
 */
#include "editor/PluginEditor.h"
#include "engine/harmony/ChordTables.h"
#include "engine/harmony/KeyRoutes.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "shell/Colours.h"
#include "shell/I18n.h"
#include "songs/TakeRecording.h"

#include <cmath>

// The 33 ms tick: brings the window up to date with the processor, step by step in a
// fixed order. Each step compares before it writes, so an idle window repaints only
// what blinks or glows. Message thread; the processor is read through its atomics.
namespace
{
namespace id = tolvane::pid;
using tolvane::kAcquire;
using tolvane::kRelaxed;

constexpr uint32_t keyswitchShownMs = 2500;
constexpr uint32_t glowHoldMs = 2000;
constexpr uint32_t picturesHoldMs = 7000;
constexpr uint32_t formHighlightMs = 1800;

// The second modulo brings negatives into range, since % in C++ keeps the sign of the left side:
// -7 stays -7, then becomes 5, while 14 gives 2.
int pitchClass (int n) noexcept { return ((n % 12) + 12) % 12; }

juce::String utf8 (const char* s) { return juce::String::fromUTF8 (s != nullptr ? s : ""); }

// The engine names the way's ending in its own words; the window shows the words of the
// Ending menu, translated. A name it does not know shows as it is.
juce::String endingShown (const char* engineName)
{
    // The left text is a lookup key compared letter for letter, so it has to match the engine's
    // spelling exactly; any other spelling falls through to the untranslated name.
    static const struct { const char* engine; const char* shown; } names[] = {
        { "tritone slide", NEEDS_TRANS ("Tritone slide") },     { "classic V", NEEDS_TRANS ("Classic V") },
        { "back door", NEEDS_TRANS ("Back door") },             { "soul dominant", NEEDS_TRANS ("Soul dominant") },
        { "plagal, minor iv", NEEDS_TRANS ("Plagal, minor iv") }, { "aeolian lift", NEEDS_TRANS ("Aeolian lift") },
    };
    const auto name = utf8 (engineName);
    for (const auto& n : names)
        if (name == n.engine)
            return tr (n.shown);
    return name;
}

juce::Colour partColour (int part)
{
    static const juce::Colour parts[] = { juce::Colour (0xff4aa3df), juce::Colour (0xff53c7bd),
                                          juce::Colour (0xff7d8cff), juce::Colour (0xffe07aa8) };
    return part >= 0 && part < 4 ? parts[part] : colours::text;
}

juce::String keyName (const char* minorFormat, const char* majorFormat, bool minor, int key)
{
    return trf (minor ? minorFormat : majorFormat, tolvane::kFlatNames[pitchClass (key)]);
}

// Later than `t` on the wrapping millisecond counter.
bool after (uint32_t now, uint32_t t) noexcept { return (int32_t) (now - t) > 0; }

// The way's chords as the view names them.
std::vector<WayHomeView::Step> waySteps (const TolvaneChordsProcessor& p, int sound)
{
    std::vector<WayHomeView::Step> steps;
    const int count = juce::jlimit (0, 9, (int) p.wayCount.load (kRelaxed));
    const int key = p.keyNow.load (kRelaxed);
    const bool minor = p.minorNow.load (kRelaxed) != 0;
    for (int i = 0; i < count; ++i)
    {
        char name[24] {};
        // Way roots are stored relative to the key, so the key is added before wrapping: root 7 in
        // key 5 makes 12, hence pitch class 0.
        tolvane::chordLabel (pitchClass (p.wayRoot[i].load (kRelaxed) + key), p.wayQuality[i].load (kRelaxed), sound,
                             name, (int) sizeof name, key, minor);
        char label[tolvane::PublishedLabel::kLength] {};
        tolvane::readLabel (p.wayLabel[i], p.wayGoalMadeLabel, label);
        steps.push_back ({ utf8 (name), utf8 (label) });
    }
    return steps;
}

bool sameSteps (const std::vector<WayHomeView::Step>& a, const std::vector<WayHomeView::Step>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].chord != b[i].chord || a[i].roman != b[i].roman)
            return false;
    return true;
}

// What is left of the playing form step, as text, and whether it should blink. As first made, with
// no text and no blink, it means there is nothing to show.
struct FormProgress
{
    juce::String text;
    bool blink = false;
};

// Prefers bars: a barsLeft of 0 or more settles the answer, and only a negative one falls back to
// the chord count. If that is negative too, the result stays empty.
FormProgress formProgress (const TolvaneChordsProcessor& p)
{
    FormProgress out;
    if (p.formCount.load (kRelaxed) < 1)
        return out;
    const float barsLeft = p.stepBarsLeft.load (kRelaxed);
    const int wayLength = p.wayLength.load (kRelaxed);
    if (barsLeft >= 0.0f)
    {
        // Rounds up so that a begun bar still counts, with a small tolerance for float error: 2.4
        // bars left reads 3 bars, while 2.0005 reads 2 and not 3.
        const int b = (int) std::ceil (barsLeft - 0.001f);
        out.text = b == 1 ? tr ("1 bar") : trf ("%1 bars", b);
        // Blinks once the rest of the step is no longer than the way home: with a wayLength of 2
        // it starts at 2 bars left.
        out.blink = barsLeft <= (float) wayLength + 0.001f;
        return out;
    }
    const int left = p.stepLeft.load (kRelaxed);
    if (left < 0)
        return out;
    out.text = left == 1 ? tr ("1 chord") : trf ("%1 chords", left);
    out.blink = wayLength >= left;
    return out;
}
} // namespace

// The order carries meaning in several places. tickGlow notes the last sound before tickPictures
// reads it, and tickNewChord stores a chord in suggestMemory before tickSuggestionContext looks
// there. Since tickNewChord runs after tickPictures, the first chord it notes can bring up a
// picture only on the following tick. now is read once, so the steps that get it work with the
// same time.
void TolvaneChordsEditor::timerCallback()
{
    const uint32_t now = nowMs();
    syncFeelBindings();          // what the audio thread set in the feel parameters
    updateTimingText();          // 1
    tickHeader();                // 2, 3, 4
    tickModeBox();               // 5
    drainLog();                  // 6
    tickSongMenus();             // 7
    tickSongDisplay();           // 8, 9
    fastUpdate();                // 10
    tickPedalAndWheel();         // 11, 12
    tickTabRefreshes();          // 13
    tickGlow (now);              // 14
    tickKeyswitchMarks();        // 15
    tickRuns();                  // 16
    tickKeyswitchStatus();       // 17
    tickKeyswitchEvents (now);   // 18
    tickKeyLine();               // 19
    tickWayAndForm (now);        // 20, 21, 22, 23, 25, 27, 28
    tickSongButton();            // 24
    tickVariation();             // 26
    tickKeyswitchFlash (now);    // 29
    tickPictures (now);          // 30
    tickNewChord (now);          // 31
    tickSuggestionContext();     // 32
    tickSpreadStep();            // 33
    tickTake();                  // 34: the take, its drag box and its analysis line
    tickTakeSwing();             // 34: the RECORD tab's swing controls
    releaseLog();                // 35
}

void TolvaneChordsEditor::tickHeader()
{
    // The window always shows chord mode.
    if (! chordsButton.getToggleState())
        repaint (chordsButton.getBounds().getUnion (melodyButton.getBounds()).expanded (34));
    chordsButton.setToggleState (true, juce::dontSendNotification);
    melodyButton.setToggleState (false, juce::dontSendNotification);

    // The count of saved songs is compared first, so the text is built only when that count has
    // changed. With 3 saved songs it reads 765 progressions.
    if (const int count = savedLabSongCount(); count != tickShown.linkCount)
    {
        tickShown.linkCount = count;
        const auto link = trf ("%1 progressions", 762 + count);
        if (link != libraryLink.text)
        {
            libraryLink.text = link;
            libraryLink.repaint();
        }
    }
    // The link belongs to the song controls: it hides while the journey picture takes their place
    // and when it has 60 pixels or less of width. applyTab hides it each time it runs, and this
    // step brings it back.
    const bool linkShown = currentTab == 0 && ! journeyShown && verseLabel.isVisible() && libraryLink.getWidth() > 60;
    if (linkShown != libraryLink.isVisible())
        libraryLink.setVisible (linkShown);
}

void TolvaneChordsEditor::tickModeBox()
{
    auto& combo = modeBox.combo;
    // The plain tooltip has to be saved before the dominant text is first written over it; taken
    // later, it could be the dominant text itself and the plain one would be lost.
    if (! plainTipTaken)
    {
        plainTip = combo.getTooltip();
        plainTipTaken = true;
    }
    const bool dominant = chordsProcessor.verseOnDominant();
    if ((dominant ? 1 : 0) != tickShown.dominant)
    {
        tickShown.dominant = dominant ? 1 : 0;
        const auto tip = dominant ? tr ("The song starts on a dominant on I (I9, I13, I7#9): a major song in dominant "
                                        "colours - its pre-chorus and bridge follow. Dominant is shown, not chosen: pick "
                                        "a song (or make one in SONG LAB).")
                                  : plainTip;
        if (tip != combo.getTooltip())
        {
            combo.setTooltip (tip);
            modeBox.label.setTooltip (tip);
        }
    }
    // Item ids are 1 for major, 2 for minor and 3 for dominant. Dominant wins over the mode
    // parameter, and the box is set without notification so that showing it does not act like a
    // choice by the user.
    const int wanted = dominant ? 3 : (rawParam (id::mode) > 0.5f ? 2 : 1);
    // An id the list does not hold would blank the box.
    if (combo.getSelectedId() != wanted && ! combo.isPopupActive() && combo.indexOfItemId (wanted) >= 0)
        combo.setSelectedId (wanted, juce::dontSendNotification);
}

void TolvaneChordsEditor::tickPedalAndWheel()
{
    auto& p = chordsProcessor;
    const bool down = p.pedalShown.load (kRelaxed);
    if (down != pedal.down)
    {
        pedal.down = down;
        pedal.repaint();
    }
    const int value = p.modWheel.load (kRelaxed), step = p.wheelStep.load (kRelaxed), steps = p.wheelStops.load (kRelaxed);
    const bool active = rawParam (id::wheelVoicing) > 0.5f, accentOn = rawParam (id::autoFingers) > 0.5f;
    if (value != modWheel.value || step != modWheel.step || steps != modWheel.steps || active != modWheel.active
        || accentOn != modWheel.accentOn)
    {
        modWheel.value = value;
        modWheel.step = step;
        modWheel.steps = steps;
        modWheel.active = active;
        modWheel.accentOn = accentOn;
        modWheel.repaint();
    }
}

void TolvaneChordsEditor::tickTabRefreshes()
{
    if (currentTab == 5)
        updateAbout();
    if (currentTab != 1)
        return;
    // The two buttons mirror one parameter and are set silently, so a change made by the host
    // shows up without being sent back as a click.
    const bool g = rawParam (id::swingGrid) > 0.5f;
    swingGrid8.setToggleState (! g, juce::dontSendNotification);
    swingGrid16.setToggleState (g, juce::dontSendNotification);
    const float pct = rawParam (id::swingPct);
    if (std::abs (pct - swingPresets.value) > 0.01f)
    {
        swingPresets.value = pct;
        swingPresets.repaint();
    }
}

void TolvaneChordsEditor::tickGlow (uint32_t now)
{
    auto& p = chordsProcessor;
    const bool held = (p.inputMask[0].load (kRelaxed) | p.inputMask[1].load (kRelaxed)) != 0;
    if (held)
        lastSoundMs = (int) now;
    // A lastSoundMs of 0 stands for no sound yet, so the clock alone cannot start the glow. The
    // subtraction is unsigned and stays right when the counter wraps.
    const bool recent = lastSoundMs != 0 && now - (uint32_t) lastSoundMs < glowHoldMs;
    const float before = playGlow;
    // Rises by 30 percent of what is missing, so from 0 it goes to 0.3, 0.51 and 0.657. Falls by a
    // fixed step, so from 1 it takes about 75 ticks, some 2.5 seconds at 33 ms. The fall starts
    // glowHoldMs after the last sound, or at once if the journey toggle is off.
    if (journeyToggle.getToggleState() && (held || recent))
        playGlow += (1.0f - playGlow) * 0.3f;
    else
        playGlow = juce::jmax (0.0f, playGlow - 0.013333334f);
    if (std::abs (playGlow - before) > 0.002f && currentTab == 0 && journey.sunOn)
    {
        const auto area = journey.sunArea.getIntersection (getLocalBounds());
        if (! area.isEmpty())
            repaint (area);
    }
}

void TolvaneChordsEditor::tickKeyswitchMarks()
{
    // Turns bassMode into a key offset within the keyswitch octave, matching the act table of
    // tickKeyswitchEvents: mode 0, no bass, is key 5, and mode 1, deep, is key 0.
    static const int bassKey[4] = { 5, 0, 2, 4 };
    const bool shown = rawParam (id::keyswitches) > 0.5f;
    const int reg = (int) rawParam (id::registerChoice);
    // One bit for each key of the octave. Low, Mid and High light 7, 9 and 11. Low register, deep
    // bass and open voicing set bits 7, 0 and 10, that is 128 + 1 + 1024 = 1153.
    uint16_t lit = (uint16_t) (1u << (reg == 0 ? 7 : reg == 1 ? 9 : 11));
    lit |= (uint16_t) (1u << bassKey[juce::jlimit (0, 3, (int) rawParam (id::bassMode))]);
    if (chordsProcessor.runHold.load (kRelaxed) != 0)
        lit |= 1u << 6;
    if (rawParam (id::open) > 0.5f)
        lit |= 1u << 10;
    if (shown != playedRava.keyswitchesOn || lit != playedRava.keyswitchActive)
    {
        playedRava.keyswitchesOn = shown;
        playedRava.keyswitchActive = lit;
        playedRava.repaint();
    }
    // 320 is bits 6 and 8, the broken chord and harp run keys, which are marked as disabled while
    // the arpeggiator is on.
    const uint16_t arp = rawParam (id::arpOn) > 0.5f ? 320 : 0;
    if (arp != playedRava.keyswitchDisabled)
    {
        playedRava.keyswitchDisabled = arp;
        playedRava.repaint();
    }
}

void TolvaneChordsEditor::tickRuns()
{
    const int lit = chordsProcessor.runHold.load (kRelaxed);
    if (lit != runLamps.lit)
    {
        runLamps.lit = lit;
        runLamps.repaint();
    }
    attachRunKnob (rawParam (id::runSync) > 0.5f);
}

void TolvaneChordsEditor::tickKeyswitchStatus()
{
    static const char* const regName[] = { NEEDS_TRANS ("Low"), NEEDS_TRANS ("Mid"), NEEDS_TRANS ("High") };
    static const char* const bassNames[] = { NEEDS_TRANS ("no bass"), NEEDS_TRANS ("bass deep"), NEEDS_TRANS ("bass both octaves"), NEEDS_TRANS ("bass high") };
    const bool on = rawParam (id::keyswitches) > 0.5f, open = rawParam (id::open) > 0.5f;
    const int reg = juce::jlimit (0, 2, (int) rawParam (id::registerChoice));
    const int bass = juce::jlimit (0, 3, (int) rawParam (id::bassMode));
    // Packs the whole line into one number, so a single compare tells whether anything changed. 0
    // is off; otherwise register, bass and voicing have their own weights and give 1 to 24 without
    // overlap: Mid, high bass and open make 1 + 1 + 9 + 12 = 23. The clamps above keep one weight
    // from running into the next.
    const int state = on ? 1 + reg + 3 * bass + 12 * (open ? 1 : 0) : 0;
    if (state == tickShown.keyswitchState)
        return;
    tickShown.keyswitchState = state;
    juce::String status = tr ("off");
    if (on)
        status = trf ("Register %1", tr (regName[reg])) + "  |  " + tr (bassNames[bass]) + "  |  "
               + tr (open ? "open" : "close");
    if (status != keyswitchDisplay.stateText)
    {
        keyswitchDisplay.stateText = status;
        keyswitchDisplay.repaint();
    }
}

// A later event of the same tick overwrites an earlier one.
void TolvaneChordsEditor::tickKeyswitchEvents (uint32_t now)
{
    static const char* const act[12] = { NEEDS_TRANS ("Bass: deep"), NEEDS_TRANS ("(not used)"), NEEDS_TRANS ("Bass: both octaves"), NEEDS_TRANS ("(not used)"),
                                         NEEDS_TRANS ("Bass: high"), NEEDS_TRANS ("Bass: off"), NEEDS_TRANS ("Broken chords (while held)"), NEEDS_TRANS ("Register: Low"),
                                         NEEDS_TRANS ("Harp run"), NEEDS_TRANS ("Register: Mid"), NEEDS_TRANS ("Voicing"), NEEDS_TRANS ("Register: High") };
    static const char* const len[5] = { NEEDS_TRANS ("with the chord"), NEEDS_TRANS ("1/8"), NEEDS_TRANS ("1/4"), NEEDS_TRANS ("1/2"), NEEDS_TRANS ("1/1") };
    auto& p = chordsProcessor;
    auto show = [this, now] (const juce::String& action, const juce::String& detail)
    {
        keyswitchDisplay.action = action;
        keyswitchDisplay.detail = detail;
        keyswitchDisplay.freshUntil = now + keyswitchShownMs;
        keyswitchDisplay.repaint();
    };

    // The count is loaded first, with acquire, and the details after it, so they are at least as
    // new as the count, provided the writer stores them before raising it.
    if (const int count = p.keyswitchCount.load (kAcquire); count != seenKeyswitchCount)
    {
        seenKeyswitchCount = count;
        const int n = p.keyswitchNote.load (kRelaxed);
        const int v = p.controlVelocity.load (kRelaxed);
        // Notes outside 24 to 35 are marked as seen but not shown. Inside, note 31 gives index 7,
        // Register: Low, and is named G0.
        if (n >= 24 && n <= 35)
        {
            auto detail = tr (act[n - 24]);
            if (n == 34)
                detail = v < 64 ? tr ("Voicing: close (soft)") : tr ("Voicing: open, two hands (hard)");
            else if (n == 32)
                detail = tr ("Harp run + sustain pedal (until you let go)");
            show (juce::String (tolvane::kSharpNames[n % 12]) + "0", detail);
        }
    }
    if (const int count = p.timingNoteCount.load (kAcquire); count != seenTimingKeyCount)
    {
        seenTimingKeyCount = count;
        show ("C#6", tr ("Timing") + ": " + timingBox.combo.getText());
    }
    if (const int count = p.ringNoteCount.load (kAcquire); count != seenBassLengthKeyCount)
    {
        seenBassLengthKeyCount = count;
        show ("D6", tr ("Bass length") + ": " + tr (len[juce::jlimit (0, 4, (int) rawParam (id::bassRing))]));
    }
    if (const int count = p.keyChangeCount.load (kAcquire); count != seenKeyChangeCount)
    {
        seenKeyChangeCount = count;
        const int r = p.keyChangeRoute.load (kRelaxed);
        if (r >= 0 && r < 12)
            show (tr ("KEY CHANGE"), tr (tolvane::kRoutes[r].name) + "  ->  "
                                         + keyName ("%1 minor", "%1 major", p.minorNow.load (kRelaxed) != 0,
                                                    p.keyNow.load (kRelaxed)));
    }
}

void TolvaneChordsEditor::tickKeyLine()
{
    auto& p = chordsProcessor;
    const int key = pitchClass (p.keyNow.load (kRelaxed));
    const bool minor = p.minorNow.load (kRelaxed) != 0;
    keyLabel.setText (keyName ("Key of %1 minor", "Key of %1 major", minor, key), juce::dontSendNotification);

    const int home = pitchClass ((int) rawParam (id::key));
    const bool homeMinor = rawParam (id::mode) > 0.5f;
    // Home is the key and mode set in the parameters; keyNow and minorNow tell where the playing
    // stands. Both must match, so C minor against a home of C major still offers the way back.
    if (key == home && minor == homeMinor)
    {
        goHomeButton.setVisible (false);
        return;
    }
    goHomeButton.setVisible (rawParam (id::bypass) < 0.5f);
    const auto text = keyName ("Now in %1 minor", "Now in %1 major", minor, key) + juce::String::fromUTF8 ("  \xe2\x80\x93  ")
                    + trf ("back to %1", tolvane::kFlatNames[home]);
    if (text != goHomeButton.getButtonText())
    {
        goHomeButton.setButtonText (text);
        goHomeButton.repaint();
    }
}

void TolvaneChordsEditor::tickWayAndForm (uint32_t now)
{
    auto& p = chordsProcessor;
    // 20. The way's chords and its goal.
    const auto steps = waySteps (p, (int) rawParam (id::style));
    const int target = p.wayTarget.load (kRelaxed);
    if (target != wayHome.target)
    {
        wayHome.target = target;
        wayHome.repaint();
    }

    // 21, 22. What is left of the step, and the strip.
    const auto progress = formProgress (p);
    const int formCount = juce::jlimit (0, 16, (int) p.formCount.load (kRelaxed));
    bool barsChanged = false;
    for (int i = 0; i < formCount; ++i)
    {
        const int bars = p.formStepBars[i].load (kRelaxed);
        if (bars != formStrip.partBars[i])
        {
            formStrip.partBars[i] = bars;
            barsChanged = true;
        }
    }
    const auto form = p.getForm();
    const int formStep = p.formStep.load (kRelaxed);
    const float stepProgress = p.stepProgress.load (kRelaxed);
    if (barsChanged || formStrip.toText() != form || formStep != formStrip.nowIndex
        || std::abs (stepProgress - formStrip.progress) >= 0.005f || progress.text != formStrip.leftText
        || progress.blink != formStrip.blink)
    {
        if (formStrip.toText() != form)
            formStrip.parse (form);
        // Must come before nowIndex is overwritten, or the change of step could no longer be seen
        // and the highlight would not start.
        if (formStep != formStrip.nowIndex)
            formStrip.highlightUntil = now + formHighlightMs;
        formStrip.nowIndex = formStep;
        formStrip.progress = stepProgress;
        formStrip.leftText = progress.text;
        formStrip.blink = progress.blink;
        formStrip.repaint();
    }

    // 23. The RECORD tab's mark while a take records.
    const int marked = p.recArmed.load (kRelaxed) ? 3 : -1;
    if (marked != tabs.markedTab)
    {
        tabs.markedTab = marked;
        tabs.repaint();
    }

    // 25. The FORM tab names the playing part and what is left of it.
    auto caption = tr ("FORM");
    if (formCount > 0)
    {
        // formStep is clamped because it is loaded apart from the count and may not fit it. The
        // kind picks one letter of ABCIOPS: kind 2 with 3 bars left gives FORM, C and 3 bars,
        // parted by dots.
        const int kind = p.formKind[juce::jlimit (0, formCount - 1, formStep)].load (kRelaxed);
        caption << juce::String::fromUTF8 ("  \xc2\xb7  ") << juce::String::charToString ("ABCIOPS"[juce::jlimit (0, 6, kind)]);
        if (progress.text.isNotEmpty())
            caption << juce::String::fromUTF8 ("  \xc2\xb7  ") << progress.text;
    }
    if (tabs.tabs.size() > 2 && tabs.tabs[2] != caption)
    {
        tabs.tabs.set (2, caption);
        tabs.repaint();
    }

    // 27. The way pulses with the strip while the step nears its end.
    if (progress.blink != wayHome.pulsing || progress.blink)
    {
        // Reached on each tick while blinking, as the pulse needs steady repaints, and once more
        // when it ends, so the last pulsing frame does not stay on screen.
        wayHome.pulsing = progress.blink;
        wayHome.repaint();
        if (progress.blink)
            formStrip.repaint();
    }

    // 28. The chain, while the way has chords left to play.
    const int wayCount = p.wayCount.load (kRelaxed);
    const int wayStep = p.wayStep.load (kRelaxed);
    const auto shownSteps = wayCount > 0 && wayStep < wayCount ? steps : std::vector<WayHomeView::Step> {};
    const char* endingName = p.wayEndingName.load (kAcquire);
    // The name is compared by address, so the lookup and translation run only when the engine
    // points to another text. This relies on each ending having its own text that does not change
    // in place.
    if (endingName != wayEndingFrom)
    {
        wayEndingFrom = endingName;
        wayEndingText = endingShown (endingName);
    }
    const auto& ending = wayEndingText;
    if (! sameSteps (shownSteps, wayHome.steps) || wayStep != wayHome.currentStep || ending != wayHome.ending)
    {
        wayHome.steps = shownSteps;
        wayHome.currentStep = wayStep;
        wayHome.ending = ending;
        wayHome.repaint();
    }
}

void TolvaneChordsEditor::tickSongButton()
{
    // songModified takes a snapshot of the song, so the button is looked at on one tick in
    // fifteen, about twice a second.
    if (++tickCount % 15 != 0)
        return;
    juce::String name = chordsProcessor.getSongName();
    const bool modified = name.isNotEmpty() && songModified();
    if (name.isEmpty())
        name = tr ("Untitled");
    const auto text = name + (modified ? "  *" : "") + juce::String::fromUTF8 ("   \xe2\x96\xbe");
    if (text != songButton.getButtonText())
    {
        songButton.setButtonText (text);
        songButton.repaint();
    }
}

void TolvaneChordsEditor::tickVariation()
{
    const int v = (int) rawParam (id::variation);
    if (v == formStrip.songVariation)
        return;
    formStrip.songVariation = v;
    formStrip.variationField.setText (juce::String (v), juce::dontSendNotification);
}

void TolvaneChordsEditor::tickKeyswitchFlash (uint32_t now)
{
    // A freshUntil of 0 means nothing is fresh. Setting it back to 0 makes the closing repaint
    // happen once and not on each tick after.
    if (keyswitchDisplay.freshUntil != 0 && after (now, keyswitchDisplay.freshUntil))
    {
        keyswitchDisplay.freshUntil = 0;
        keyswitchDisplay.repaint();
    }
}

// The JOURNEY or SCALE picture takes the song controls' place while the player plays,
// and gives it back the moment the player reaches for them.
void TolvaneChordsEditor::tickPictures (uint32_t now)
{
    auto& p = chordsProcessor;
    const bool held = (p.inputMask[0].load (kRelaxed) | p.inputMask[1].load (kRelaxed)) != 0;
    bool sounding = held;
    // In bypass, sounding notes count as playing too, and they renew lastSoundMs, which tickGlow
    // reads on the next tick.
    if (rawParam (id::bypass) > 0.5f && (p.soundingMask[0].load (kRelaxed) | p.soundingMask[1].load (kRelaxed)) != 0)
    {
        sounding = true;
        lastSoundMs = (int) now;
    }
    const bool modal = juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0;
    const bool recent = lastSoundMs != 0 && now - (uint32_t) lastSoundMs < picturesHoldMs;
    // Needs at least one chord played so far, no dialog or tour open, and a sound now or within
    // the last seven seconds. The PLAY tab must be showing and at least one of the two toggles on.
    bool may = currentTab == 0 && lastChordMs != 0 && ! modal && ! tour.isVisible() && (sounding || recent)
            && (journeyToggle.getToggleState() || scaleToggle.getToggleState());
    // The pointer over the play rows, or within 6 pixels above or below them, calls the picture
    // off even while keys are held.
    if (may)
        may = ! (pointer.at.has_value() && playRowsArea.expanded (0, 6).contains (*pointer.at));
    const bool journeyWanted = may && journeyToggle.getToggleState();
    const bool scaleWanted = may && scaleToggle.getToggleState();
    if (journeyWanted != journeyShown || scaleWanted != scaleShown)
    {
        journeyShown = journeyWanted;
        scaleShown = scaleWanted;
        updatePlayRows();
    }
}

// Every chord reaches the journey and the suggestions, whichever tab shows.
void TolvaneChordsEditor::tickNewChord (uint32_t now)
{
    auto& p = chordsProcessor;
    const int count = p.chordCount.load (kAcquire);
    if (count == seenChordCount)
        return;
    // Set before the root is checked, so a count that comes without a chord is not looked at again
    // on later ticks.
    seenChordCount = count;
    const int root = p.lastRoot.load (kRelaxed);
    if (root < 0)
        return;
    const int quality = p.lastQuality.load (kRelaxed);
    // Relative to the key: root 2 in key 9 makes -7, wrapped to 5.
    const int rel = pitchClass (root - p.keyNow.load (kRelaxed));
    lastChordMs = lastSoundMs = (int) now;
    journey.push (rel, quality, p.minorNow.load (kRelaxed) != 0, partColour (p.lastPart.load (kRelaxed)));
    // The memory takes the chord before the ranking, because updateSuggestions copies recentRoots
    // and the counts from it.
    suggestMemory.chordPlayed (rel);
    updateSuggestions (rel, quality);
}

void TolvaneChordsEditor::tickSuggestionContext()
{
    // Section and bridge way are packed into one number, for example 13 for section 3 with way 1,
    // so a change of either can bring new suggestions without a new chord.
    if (! suggestMemory.contextIs (sectionForSuggestions() + 10 * (int) rawParam (id::bridgeWay)))
        return;
    // Ranks again from the remembered chord; with none remembered there is nothing to start from.
    if (suggestMemory.recentCount > 0)
        updateSuggestions (suggestMemory.recentRoots[0], chordsProcessor.lastQuality.load (kRelaxed));
}

void TolvaneChordsEditor::tickSpreadStep()
{
    // Dimmed, not disabled: the alpha alone does not stop the slider from being moved while
    // another timing is chosen.
    const float alpha = timingBox.combo.getSelectedItemIndex() == 5 ? 1.0f : 0.45f;
    if (spreadStepSlider.slider.getAlpha() != alpha)
        spreadStepSlider.slider.setAlpha (alpha);
    if (spreadStepSlider.label.getAlpha() != alpha)
        spreadStepSlider.label.setAlpha (alpha);
}

void TolvaneChordsEditor::tickTakeSwing()
{
    if (currentTab != 3)
        return;
    const int s = (int) rawParam (id::takeSwingGrid);
    takeSwingOff.setToggleState (s == 0, juce::dontSendNotification);
    takeSwing8.setToggleState (s == 1, juce::dontSendNotification);
    takeSwing16.setToggleState (s == 2, juce::dontSendNotification);
    const float pct = rawParam (id::takeSwingPct);
    if (std::abs (pct - takeSwingPresets.value) > 0.01f)
    {
        takeSwingPresets.value = pct;
        takeSwingPresets.repaint();
    }
    takeSwingAmount.setEnabled (s > 0);
}

// The song file's snapshot, compared with the one at the last save or open, lands
// with the song files; until then a named song reads as saved.
// The song as it stands against the song as last saved or opened.
bool TolvaneChordsEditor::songModified() const
{
    // The snapshot is taken before the lock, which then covers only the comparison with
    // cleanSnapshot.
    const auto now = chordsProcessor.songSnapshot();
    const juce::ScopedLock held (chordsProcessor.stateLock);
    return now != chordsProcessor.cleanSnapshot;
}

int TolvaneChordsEditor::savedLabSongCount() const { return (int) chordsProcessor.labSongs.size(); }
