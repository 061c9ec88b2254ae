#pragma once

// The guided tour's 26 steps: their English title and text (also the translation keys)
// and what each points at. Checked at compile time: 26 steps, every one with its texts.
namespace tolvane::tour
{
enum class Aim
{
    none,         // the card centred, nothing cut out
    keys,         // a span of keys on the chord-key keyboard (lo..hi)
    keyswitches,  // the keyswitch keys (lo..hi) and the box under the keys that names them
    styleBox,     // PLAY, the Sound list
    keyAndMode,   // PLAY, the key and mode lists
    tips,         // the TRY NEXT line
    motion,       // MOTION: arpeggio, swing letters and length
    form,         // FORM: the form strip
    songLab,      // SONG LAB: the panel
    feel,         // PLAY: the timing caption to the runs' sync
    runs,         // PLAY: the runs' caption to their sync
    journey,      // PLAY: the journey switch and the journey's place
    wheelPedal,   // the mod wheel and the pedal
    sent,         // the keyboard of the notes sent
    recordTab,    // the RECORD tab's header, no switch
    takes,        // RECORD: the Takes button
    journeyScale, // PLAY: the Journey and Scale switches
    thru,         // the Thru button
    settingsTab,  // the SETTINGS tab's header, no switch
    language,     // the globe
    tourButton,   // the ? button
};

struct StepText
{
    const char* title;
    const char* text;
    Aim aim;
    int lo = 0, hi = 0; // the keys of Aim::keys
};

constexpr int stepCount = 26;
extern const StepText* const steps; // stepCount of them, in order

// The TRY NEXT step's text while the line is still empty (nothing played yet): what
// will show there.
extern const char* const tipsNotYetText;
} // namespace tolvane::tour
