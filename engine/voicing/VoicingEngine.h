#pragma once

#include "engine/base/Params.h"

// The voicer: turns a chord into the notes a keyboard player would play for the
// sound, register and bass setting, as close as it can to the chord before.
namespace tolvane
{
// A voiced chord: upper notes low to high, and the bass notes.
struct Voicing
{
    int notes[4] {};
    int count = 0;
    bool twoHands = false; // an open voicing whose lowest note is the left hand's
    int bass = -1;
    int bass2 = -1; // the upper octave of "Both octaves"
    int root = 0;   // pitch class
    int quality = 0;
    bool rootless = false; // the rootless alternative to the sound's fixed shape sounds
    const char* label = "";
    int partOctave = 0;
};

// Which search gave a voicing's upper notes.
enum class VoicingSearch : int
{
    none,     // nothing found: no upper notes
    open,     // the two-hand search
    shape,    // a fixed shape of the sound's row
    rootless, // the rootless alternative to a shape
    close,    // the close search inside the window
    closeHigh,    // the close search with the top allowed 4 above the window
    closeRelaxed, // as closeHigh, without the interval rules
};

struct VoicingEngine
{
    static constexpr int kNoCost = 1 << 30;

    // The voice-leading memory: the previous chord's upper notes, low to high.
    int prevNotes[4] { 63, 67, 70, 72 };
    int prevCount = 4;
    int lastBass = -1; // before the High octave shift; -1 none

    // The register window.
    int registerIndex = 1;
    int low = 56;
    int high = 73;
    int centre = 64;
    int bassLow = 34;

    // Voices root (any integer, taken mod 12) and quality (clamped 0..23) with the
    // settings' sound, bass mode and open flag; remembers the upper notes and bass.
    Voicing make (int root, int quality, const Params& params, VoicingSearch* won = nullptr) noexcept;

    // The close-position search over pcs[0..n-1] (n 1..4), the top allowed extra above high.
    bool search (const int* pcs, int n, int bass, int bass2, int extra, bool relaxed, int* out,
                 int* cost = nullptr) const noexcept;

    // The two-hand search over exactly four pitch classes: the left hand on a third or
    // a seventh, the other three in the right hand.
    bool searchOpen (const int* pcs, int root, int bass, int bass2, int* out, int raise, int reach) const noexcept;

    // What a candidate costs: distance of its middle from the centre plus four times its
    // movement from the previous notes. Lower is better.
    int cost (const int* c, int k) const noexcept;

    // Follows the register (clamped 0..2): the window moves and the memory moves with it.
    void setRegister (int newRegister) noexcept;

    // A fresh start in the current register.
    void reset() noexcept;
};
} // namespace tolvane
