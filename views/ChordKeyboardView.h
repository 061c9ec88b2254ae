#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

struct KeyboardGeometry;

// A piano keyboard over a range of MIDI notes that lights the notes sounding. The main
// window holds two: the full keyboard (what goes to the instrument) and the chord-key
// keyboard (what the player holds), whose zones name the keyswitches and the song's part
// octaves, tint each part's keys, mark the keyswitches in force, star the song's chords
// and make the suggested next chords glow.
//
// Message thread only. The owner writes the public fields and repaints; only
// setSounding repaints by itself, and only the keys that changed. Every field may hold
// any value: notes outside 0..127 and masks beyond their bits are never read.
class ChordKeyboardView : public juce::Component, public juce::TooltipClient
{
public:
    explicit ChordKeyboardView (juce::Colour accent);
    ~ChordKeyboardView() override;

    void paint (juce::Graphics&) override;
    juce::String getTooltip() override;

    // The notes sounding now (bit n of lo is note n, bit n of hi note 64 + n) and the
    // lowest chord key; repaints the strips of the keys that changed.
    void setSounding (uint64_t lo, uint64_t hi, int base);

    // Repaints the strips of the notes whose bits are set (bit n of lo is note n, of hi
    // note 64 + n), with a margin of a third of a white key on each side.
    void repaintKeys (uint64_t lo, uint64_t hi);
    // The keys of the next chords: repaints only the keys whose mark changed.
    void setSuggestions (uint64_t best, uint64_t other);

    // The note under a point of the view, or -1.
    int noteAt (juce::Point<int> p) const;

    // The hover text for a point of the view (getTooltip passes the mouse position).
    juce::String tooltipAt (juce::Point<int> p) const;

    void drawKsMark (juce::Graphics&, juce::Rectangle<float> key, int note, bool black) const;
    void drawStar (juce::Graphics&, juce::Rectangle<float> key, bool black) const;
    void drawGlow (juce::Graphics&, juce::Rectangle<float> key, int level) const;

    std::function<juce::String (int)> describe;
    int lowNote = 24;
    int highNote = 108;
    float blackRatio = 0.62f;
    uint64_t bestMask = 0;  // bit k: the key chordBase + k is the best next chord
    uint64_t otherMask = 0; // bit k: the key chordBase + k is another suggested chord
    int partCount[4] { -1, -1, -1, -1 }; // per part octave: its song's chord count, -1 the chords of the key
    uint16_t mainMask[4] {}; // per part octave, by pitch class: the song's main chords
    uint16_t songMask[4] {}; // per part octave, by pitch class: its other chords
    uint64_t sounding[2] {}; // written by setSounding only
    int chordBase = 36;      // written by setSounding only
    juce::Colour accentColour;
    bool keyswitchesOn = false;
    bool zonesOn = false;
    uint16_t keyswitchActive = 0;   // bit k: the keyswitch 24 + k is in force
    uint16_t keyswitchDisabled = 0; // bit k: the keyswitch 24 + k does nothing now

private:
    KeyboardGeometry geometry() const;
    bool isSounding (int note) const noexcept;
    // The key's place above chordBase, or -1 outside the sixty chord keys.
    int chordOffset (int note) const noexcept;
    // 0..3 a part octave, 4 the key changes, -1 untinted.
    int partOf (int note) const noexcept;
    // The song's chord on the key of a part octave, for its stars.
    bool inPartSong (int offset) const noexcept;
    bool isKeyswitch (int note) const noexcept { return keyswitchesOn && note >= 24 && note <= 35; }

    void paintZones (juce::Graphics&, const KeyboardGeometry&) const;
    void paintWhiteKey (juce::Graphics&, const KeyboardGeometry&, int note) const;
    void paintBlackKey (juce::Graphics&, const KeyboardGeometry&, int note) const;
    void paintKeyMarks (juce::Graphics&, juce::Rectangle<float> key, int note, int offset, bool on, bool black) const;
    void drawSmallStar (juce::Graphics&, juce::Point<float> centre, juce::Colour colour) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordKeyboardView)
};
