/*
 * Constant chord data from which buildCadence lays out a plan: an ending supplies the last chords,
 * and the approach chords fill whatever length remains before it. The ending lists hold indexes
 * that are used on the major and the minor endings alike, so both tables must keep the same order.
 */
#include "engine/way/CadenceTables.h"

namespace tolvane
{
const Ending kEndMajor[kNumEndings] = {
    { 3, { { 7, 3, "Vsus" }, { 7, 5, "V7" }, { 1, 6, "bII9" } }, "tritone slide" },
    { 2, { { 7, 3, "Vsus" }, { 7, 5, "V7" }, {} }, "classic V" },
    { 2, { { 5, 1, "iv" }, { 10, 7, "bVII7" }, {} }, "back door" },
    { 1, { { 7, 3, "IV/V" }, {}, {} }, "soul dominant" },
    { 2, { { 5, 0, "IV" }, { 5, 8, "iv" }, {} }, "plagal, minor iv" },
    { 2, { { 8, 0, "bVI" }, { 10, 6, "bVII9" }, {} }, "aeolian lift" },
};

const Ending kEndMinor[kNumEndings] = {
    { 3, { { 7, 3, "Vsus" }, { 7, 5, "V7" }, { 1, 6, "bII9" } }, "tritone slide" },
    { 2, { { 7, 3, "Vsus" }, { 7, 5, "V7" }, {} }, "classic V" },
    { 2, { { 5, 1, "iv" }, { 10, 7, "bVII7" }, {} }, "back door" },
    { 1, { { 7, 3, "iv/V" }, {}, {} }, "soul dominant" },
    { 2, { { 8, 0, "bVI" }, { 5, 8, "iv" }, {} }, "plagal, minor iv" },
    { 2, { { 8, 0, "bVI" }, { 10, 6, "bVII9" }, {} }, "aeolian lift" },
};

const ChordItem kCadBaseMajor[kCadBaseSize] = {
    { 9, 1, "vi" }, { 5, 0, "IV" }, { 6, 4, "#iv" }, { 11, 5, "VII7" }, { 4, 2, "iii" }, { 9, 5, "VI7" }, { 2, 1, "ii" },
};

const ChordItem kCadBaseMinor[kCadBaseSize] = {
    { 7, 1, "v" }, { 8, 6, "bVI9" }, { 5, 1, "iv" }, { 10, 7, "bVII" }, { 3, 0, "bIII" }, { 8, 9, "bVI" }, { 2, 4, "ii" },
};

namespace pickEnding
{
const EndingList all { { 0, 1, 2, 3, 4, 5 }, 6 };
const EndingList onV { { 0, 1, 3 }, 3 };
const EndingList fin { { 4, 5, 0 }, 3 };
const EndingList soft { { 2, 4, 5 }, 3 };
const EndingList leadIn { { 3, 1, 4 }, 3 };
const EndingList homeOnI { { 1, 3, 4 }, 3 };
// Listing ending 1 twice doubles its chance: in an even draw h % 3 lands on it for remainders 0
// and 2.
const EndingList onVPedal { { 1, 3, 1 }, 3 };
const EndingList onVPedal2 { { 1, 1, 1 }, 3 };
// Every weight is at least 1, so the sum buildCadence takes a remainder by is never zero. A first
// chord 5 semitones up weighs 6, one 7 up weighs 1.
const int32_t motion[12] = { 2, 3, 4, 1, 1, 6, 2, 1, 1, 1, 4, 3 };
} // namespace pickEnding

namespace buildCadenceTables
{
const char* const dom13[12] = {
    "I13", "bII13", "II13", "bIII13", "III13", "IV13", "#IV13", "V13", "bVI13", "VI13", "bVII13", "VII13",
};
} // namespace buildCadenceTables
} // namespace tolvane
