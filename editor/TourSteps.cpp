/*
 * Holds the guided tour's pages as one constant table and makes the compiler refuse an incomplete
 * one. Each row joins a title and a text to the part of the window it points at; rows about keys
 * add the first and last MIDI note. The macro around the texts only marks them for translation and
 * returns them unchanged, so the lookup happens where they are shown, and rewording an English
 * text also changes its key. The table is local to this file: readers walk it through the steps
 * pointer, stepCount rows long, so row order is tour order.
 */
#include "editor/TourSteps.h"

#include "engine/base/WindowText.h"

#include <iterator>

namespace tolvane::tour
{
// Texts as the window shows them in English; each is its own translation key. The
// Takes folder is named where this platform keeps it.
constexpr StepText table[] = {
    { NEEDS_TRANS ("Welcome to Orvanto Rava - ZEVO"),
      NEEDS_TRANS ("One key, one chord - voiced like a keyboard player would, with a human touch. ZEVO makes no sound itself: it "
      "sits before your instrument and only sends MIDI notes. This tour takes a minute: Next, Back, or Esc to stop."),
      Aim::none },
    { NEEDS_TRANS ("Sound"),
      NEEDS_TRANS ("HOW the chords sound: the voicings, the colours of the key's chords, the timing and the swing. Lounge / Chill "
      "is a good place to start."),
      Aim::styleBox },
    { NEEDS_TRANS ("Home key and mode"),
      NEEDS_TRANS ("The key of your song. Everything follows it. A song that starts on vi switches to the relative minor by itself."),
      Aim::keyAndMode },
    { NEEDS_TRANS ("VERSE  (C1-B1)"),
      NEEDS_TRANS ("Each key plays one chord of your verse. A big star marks the song's main chords, a small star the rest of the "
      "song; unmarked keys are more chords that fit. Choose the song in the Verse menu."),
      Aim::keys, 36, 47 },
    { NEEDS_TRANS ("PRE-CHORUS  (C2-B2)"),
      NEEDS_TRANS ("The build-up before every chorus (in Scandinavia: the 'bro' / 'brygga'). Made for your song: it stays in the "
      "key, climbs, and ends on V right before the chorus. A new one: its menu in the FORM row."),
      Aim::keys, 48, 59 },
    { NEEDS_TRANS ("CHORUS  (C3-B3)"),
      NEEDS_TRANS ("The chorus. Auto picks one that goes with the verse: same sound and colour, starting on the chord with the most "
      "lift (usually IV), never on the verse's own first chord."),
      Aim::keys, 60, 71 },
    { NEEDS_TRANS ("BRIDGE  (C4-B4)"),
      NEEDS_TRANS ("The contrast, once - usually after the second chorus. Made for your song: it starts away from home in the "
      "opposite colour and ends on V, ready for the last chorus. Bridge colour: relative (soft) or parallel "
      "(dramatic); New gives you another one. The octaves run in the song's order: verse, pre-chorus, chorus, bridge."),
      Aim::keys, 72, 83 },
    { NEEDS_TRANS ("TRY NEXT"),
      NEEDS_TRANS ("After each chord, three chords that go well next, each with the reason, in the colour of their octave - and the "
      "same keys glow on the coloured keyboard. With a form, the part you are in decides; without one, the Section "
      "menu in SETTINGS does."),
      Aim::tips },
    { NEEDS_TRANS ("KEY CHANGE  (C5-B5)"),
      NEEDS_TRANS ("Changes the key and plays its new I: a step up for a lift, the relative minor, a tritone jump ... C5 always "
      "brings you back home. Without a form it changes the key live; in a form each part can have its own key "
      "(FORM). The borrowed colours - iv, bVI, bVII - sit on each song's free keys, in its own octave."),
      Aim::keys, 84, 95 },
    { NEEDS_TRANS ("WAY HOME  (C#0 / D#0)"),
      NEEDS_TRANS ("The purple keys: one key for the whole way on. Press C#0 once per chord, in time (alternate with D#0 for "
      "legato) - the boxes show the way, and the last press plays where it leads. Way home sets how many chords (2 by "
      "default), Ending how it ends, Way goes to where it leads: on Auto the next part of your form. Into a chorus it "
      "builds; from the bridge back to the verse it comes home softly."),
      Aim::keys, 25, 27 },
    { NEEDS_TRANS ("MOTION"),
      NEEDS_TRANS ("The arpeggio and its groove. Arpeggio On: hold a chord and the pattern plays it on your DAW's tempo - the bass "
      "is struck and held. Sync locks it to the bars; off, it starts where you strike. Pick a pattern (plain, broken, "
      "comping, latin, two-hand, triplets, studies), the rate and the length. GROOVE: an accent and how strong, a "
      "human touch (Dynamics), and the swing - 1/8 or 1/16, A to F for the usual amounts. VOICES: the line alone, in "
      "thirds or sixths, or over the held chord."),
      Aim::motion },
    { NEEDS_TRANS ("FORM"),
      NEEDS_TRANS ("Build the song: A verse, P pre-chorus, B chorus, C bridge, I intro, O outro - or pick a ready form. The part "
      "you are in lights up and empties as it goes; its length is written under it. The box on the right tells all "
      "about the part under the mouse, or the one you are in. The way (C#0 / D#0) leads into the next part and blinks "
      "when it is time. Click a part for its menu; the purple badge is the number of chords on its way out."),
      Aim::form },
    { NEEDS_TRANS ("SONG LAB"),
      NEEDS_TRANS ("Whole new songs in a style - learned from the library's songs, never one of them. Pick the style and the "
      "colour, press New song: a verse, a pre-chorus, a chorus and a bridge, every part a whole octave. Hold a chord "
      "to hear it; New on a row makes that part again, and a lock keeps a chord. Use this song puts it on C1-C4. Save "
      "as + song keeps it in the song list, beside the library's songs, in every project - your library grows."),
      Aim::songLab },
    { NEEDS_TRANS ("Keyswitches  (C0-B0)"),
      NEEDS_TRANS ("Red: the bass - deep, both octaves, high, off. Purple: the way home. Orange: F#0 held breaks every chord into "
      "single notes (soft falls, hard rises), G0 / A0 / B0 register low / mid / high, G#0 a harp run (the harder, the "
      "longer), A#0 close or open (two-hand) voicing. The box under the keys says what you just switched."),
      Aim::keyswitches, 24, 35 },
    { NEEDS_TRANS ("FEEL"),
      NEEDS_TRANS ("The human touch. Timing: how the notes of a chord spread, tight to wide (Auto lets the Sound choose). Finger "
      "balance: the top note sings, the inner notes stay back, the bass leans on the beat. Grace notes: a quick "
      "black-key slide into a chord tone on some or many chords."),
      Aim::feel },
    { NEEDS_TRANS ("Runs  (F#0 / G#0)"),
      NEEDS_TRANS ("The speed of the runs. Hold F#0 and every chord breaks into single notes - the lamps show which way. G#0 plays "
      "a harp run over the chord you hold. Sync on: a note value at your DAW's tempo; off: the time between the notes."),
      Aim::runs },
    { NEEDS_TRANS ("JOURNEY"),
      NEEDS_TRANS ("While you play, JOURNEY takes the place of the SONG and WAYS rows: your last 32 chords from the left, low = "
      "home, high = far away, each dot in its part's colour, and a word for the last step - Lands home, Resolves, "
      "Builds, Opens up, Floats. Move the mouse there and the rows come back. The Journey switch turns it on or off. "
      "Reset starts everything over: home key, first part, the first voicings - and an empty JOURNEY."),
      Aim::journey },
    { NEEDS_TRANS ("Mod wheel and sustain"),
      NEEDS_TRANS ("Push the mod wheel up and the voicing climbs through the chord: the same chord, brighter, as a jazz pianist "
      "lifts it. It plays as a pianist would: one finger moves while the others hold, and when the hand has to move "
      "ZEVO presses the sustain pedal - the pedal under the wheel glows red while it is down (yours too). Auto "
      "fingers off (C6 soft, or SETTINGS): the wheel turns blue and only sets where the next chord is struck. (The "
      "wheel: on or off in SETTINGS.)"),
      Aim::wheelPedal },
    { NEEDS_TRANS ("Sent to the instrument"),
      NEEDS_TRANS ("Exactly what goes to your instrument, note by note: each key lights the moment it sounds."),
      Aim::sent },
    { NEEDS_TRANS ("RECORD"),
      NEEDS_TRANS ("Rec, play, then drag the MIDI from the box onto a track in your DAW - with grace notes if you like. While it "
      "records, the tab shows a red dot, whichever tab you are on."),
      Aim::recordTab },
    { NEEDS_TRANS ("Takes"),
      NEEDS_TRANS ("Every take is kept when you press Stop - the newest 50, in ~/.local/share/Tolvane/ZEVO/Takes. Takes brings "
      "one back: after a Clear or a Reset by mistake, or in another project. With the take back, Thru knows its "
      "chords again."),
      Aim::takes },
    { NEEDS_TRANS ("Journey | Scale"),
      NEEDS_TRANS ("While you play, the SONG and WAYS rows make room for one of two pictures. JOURNEY: your last chords as a curve "
      "away from home and back. SCALE: one octave with the notes a melody can use over the chord sounding (ZEVO's, "
      "or your take's in Thru) - green land (3, 7), pale green safe (root, 5), yellow colour (9, 11, 13), orange "
      "passing, red spice. One of the two, or none."),
      Aim::journeyScale },
    { NEEDS_TRANS ("Thru"),
      NEEDS_TRANS ("Thru: ZEVO plays nothing - your MIDI passes through unchanged, and ZEVO still shows it. Drag a take's MIDI onto "
      "this same track: as it plays, the chord name, SCALE, JOURNEY and the key you played follow it. Thru switches "
      "on by itself when you stop recording, and off when you press Rec. On or off, JOURNEY starts over. (Your DAW's "
      "own bypass stops ZEVO, its display too - use Thru.)"),
      Aim::thru },
    { NEEDS_TRANS ("SETTINGS"),
      NEEDS_TRANS ("The things you set once: velocity of the top, inner and bass notes, the spread step and louder = earlier, how "
      "grace notes land, holding common tones, the mod wheel, the keyswitches and the Section menu (only needed "
      "without a form)."),
      Aim::settingsTab },
    { NEEDS_TRANS ("Language"),
      NEEDS_TRANS ("The globe: the window in English, Deutsch, Français, 日本語, Español or 한국어 - it changes at once. Song, "
      "chord and part names stay English."),
      Aim::language },
    { NEEDS_TRANS ("That's it"), NEEDS_TRANS ("Hover over anything for a tooltip. The ? button brings this tour back. Have fun!"), Aim::tourButton },
};

// The table takes its size from its rows, but only a bare pointer leaves this file, and that
// carries no size. Readers depend on stepCount alone, so the two must agree: with 27 rows and a
// count of 26 the last page would never be reached, and with 25 rows a reader would run past the
// end. Adding or removing a page therefore means changing the count in the header too.
static_assert (std::size (table) == stepCount);

// Walks the table during compilation and turns false at the first bad row. Texts must be neither
// null nor empty; the null tests come first because the first character is read after them. Rows
// aimed at keys or keyswitches also need an ordered span within MIDI's 0 to 127. C0 is note 24
// here, so C1-B1 is 36 to 47 and passes; 47 to 36 would fail on order, and 90 to 130 on the upper
// end. A single key, with lo equal to hi, is allowed.
constexpr bool everyStepComplete()
{
    // Spans are looked at only for the two aims that use them; other rows leave lo and hi at their
    // default 0. A new key row has to write its span out, because 0 to 0 is itself a valid span
    // and would pass. An aim added later that also uses lo and hi belongs in this condition.
    for (const auto& s : table)
        if (s.title == nullptr || s.text == nullptr || s.title[0] == 0 || s.text[0] == 0
            || ((s.aim == Aim::keys || s.aim == Aim::keyswitches) && ! (s.lo >= 0 && s.lo <= s.hi && s.hi <= 127)))
            return false;
    return true;
}
// Works only while the table is constexpr, so the texts have to be literals and can't be put
// together at run time. The check gives one answer for the whole table: when it fails, the cause
// may be in any row, most likely the one edited last.
static_assert (everyStepComplete());

// A const at namespace scope is normally private to its file; the extern declaration in the
// included header is what makes this pointer visible to others, so the include has to stay. It is
// set from the address of a static array, which is constant initialization: the pointer is valid
// even for code that runs during another file's static start-up.
const StepText* const steps = table;

// Stands outside the table because a row has room for one text only, so the compile-time check
// doesn't cover it. The pieces are joined into one literal before anything looks it up: where the
// lines break doesn't matter, but losing a space at the end of a piece changes the translation
// key. Its closing words match those of the TRY NEXT row, yet the two are separate keys; a change
// of wording there has to be made, and translated, in both.
const char* const tipsNotYetText = NEEDS_TRANS (
    "Empty until you play: after each chord, three chords that go well next show here, each with the reason, in the "
    "colour of their octave - and the same keys glow on the coloured keyboard. With a form, the part you are in "
    "decides; without one, the Section menu in SETTINGS does.");
} // namespace tolvane::tour
