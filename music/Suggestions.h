#pragma once

#include "engine/base/Progression.h"
#include "engine/base/WindowText.h"
#include "engine/harmony/Palettes.h"
#include "engine/library/SongNumbers.h"

#include <cstdint>
#include <functional>
#include <string>

// What to play next: the three chord keys of the octave being played that make the
// best next chord, each with a short reason. Fixed music rules score the twelve
// chords the keys play now; the window shows the winners as its TRY NEXT line and
// as a glow on the keys. Pure functions over input records, message thread only.
namespace tolvane::music
{
// Values of the "section" parameter.
enum Section { intro = 0, verse = 1, preChorus = 2, chorus = 3, bridge = 4, outro = 5 };

// The song form as the processor publishes it: the step kinds (0 A, 1 B, 2 C, 3 I,
// 4 O, 5 P, 6 S) and the octave each step plays on.
struct FormView
{
    int count = 0; // 0 = no form
    int step = 0;
    int kind[16] {};
    int playsOn[16] {};
};

// The octave suggestions are made in (0 verse .. 3 bridge), and the section whose rules apply.
int octaveForSuggestions (int lastPart, const FormView& form, int sectionParam) noexcept;
int sectionForSuggestions (int lastPart, const FormView& form, int sectionParam) noexcept;

// The settings the pre-chorus and bridge palettes are chosen by, as the engine chooses them.
struct PaletteSettings
{
    int progression = 0; // "progression", truncated
    bool modeMinor = false;
    int preVariant = 0;
    int bridgeVariant = 0;
    int bridgeWay = 0; // 1 = parallel
    const MadeSlots* made = nullptr;
};

bool paletteSongMinor (const PaletteSettings&) noexcept;
void currentPre (const PaletteSettings&, BridgePalette& out) noexcept;
void currentBridge (const PaletteSettings&, BridgePalette& out) noexcept;

struct SuggestionInput
{
    int root = 0;    // the chord just played, above the key in force
    int quality = 0;
    int sound = 0;
    int section = verse;
    int octave = 0;
    bool keyMinor = false;       // the key in force is minor
    bool parallelBridge = false; // "bridgeWay" is 1
    // Octaves 0 and 2: the song record; null plays the chords of the key.
    const Progression* song = nullptr;
    // Octaves 1 and 3: the palette, and the verse song's mode its fills read.
    const BridgePalette* palette = nullptr;
    bool paletteMinor = false;
    int recentRoots[4] {}; // newest first; entry 0 is the chord just played
    int recentCount = 0;
    int sectionChordCount = 0;
};

struct Suggestion
{
    int key = -1;           // pitch class of the key in the octave; -1 = empty place
    int tenths = 0;         // the score, summed exactly in tenths so ties are ties
    const char* reason = ""; // English reason word, may be empty
    const char* label = "";  // roman label of the chord the key plays
};

struct SuggestionResult
{
    Suggestion candidates[12]; // by key; key -1 where the key is no candidate
    Suggestion best[3];
    int count = 0;
    uint64_t bestMask = 0;  // bit n = chord key 36 + n
    uint64_t otherMask = 0;
    uint32_t colour = 0;    // ARGB of the TRY NEXT text
};

// What the window keeps between two rankings: the roots of the last chords played
// (above the key in force, newest first), how many chords came since the suggestion
// section last changed, and the context (section + 10 x "bridgeWay") the line was last
// made for.
struct SuggestionMemory
{
    int recentRoots[4] {};
    int recentCount = 0;
    int sectionChordCount = 0;
    int context = -1;

    // A chord with a root was played: it goes first, the oldest drops out.
    void chordPlayed (int root) noexcept;
    // The context now; true when it moved (a new section starts its chord count at 0).
    bool contextIs (int context) noexcept;
};

// The colour of the TRY NEXT text per octave.
uint32_t suggestionColour (int octave) noexcept;

SuggestionResult rank (const SuggestionInput&) noexcept;

// The TRY NEXT line: "TRY NEXT  C1 I  (home)    A1 vi  (...)", or "" without suggestions.
// English texts pass through translate.
using Translate = std::function<std::string (const char*)>;
std::string tryNextText (const SuggestionResult&, int octave, const Translate& translate);
} // namespace tolvane::music
