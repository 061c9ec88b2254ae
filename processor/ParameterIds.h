/*
 * Gives each parameter identifier a named constant that the rest of the plug-in uses in place of
 * the literal text. The parameter table puts these constants into its rows, from which the host's
 * parameters are made, and the processor looks parameters up by the same constants, so a misspelt
 * name fails to compile instead of finding nothing at run time. The order here has no effect: a
 * parameter's place comes from its row in the table.
 */
#pragma once

// The 59 parameter identifiers. Hosts know each parameter by a hash of its
// identifier, so these strings can never change.
namespace tolvane::pid
{
inline constexpr const char* style = "style";
inline constexpr const char* key = "key";
inline constexpr const char* mode = "mode";
inline constexpr const char* cadenceLen = "cadenceLen";
inline constexpr const char* cadenceEnding = "cadenceEnding";
inline constexpr const char* velFeel = "velFeel";
inline constexpr const char* liveGrace = "liveGrace";
inline constexpr const char* progression = "progression";
// The one-argument setPlainParameter writes this parameter; any other needs the overload that
// takes an identifier.
inline constexpr const char* chorusSong = "chorusSong";
inline constexpr const char* fillOn = "fillOn";
inline constexpr const char* fillAmount = "fillAmount";
inline constexpr const char* section = "section";
inline constexpr const char* bridgeWay = "bridgeWay";
inline constexpr const char* bridgeVariant = "bridgeVariant";
inline constexpr const char* preVariant = "preVariant";
// The processor's constructor draws a value from 1 to 999 for this one, so a new instance seldom
// starts at the table's default.
inline constexpr const char* variation = "variation";
inline constexpr const char* cadenceTarget = "cadenceTarget";
inline constexpr const char* wheelVoicing = "wheelVoicing";
inline constexpr const char* autoFingers = "autoFingers";
inline constexpr const char* graceOn = "graceOn";
inline constexpr const char* takeGraceBeat = "takeGraceBeat";
inline constexpr const char* takeSwingGrid = "takeSwingGrid";
inline constexpr const char* takeSwingPct = "takeSwingPct";
inline constexpr const char* takeBassType = "takeBassType";
inline constexpr const char* bypass = "bypass";
inline constexpr const char* melodyMode = "melodyMode";
inline constexpr const char* tightFast = "tightFast";
inline constexpr const char* bassRing = "bassRing";
inline constexpr const char* graceAmount = "graceAmount";
// register is a C++ keyword, so the constant cannot share the name of its string; a lookup by text
// must still use the string.
inline constexpr const char* registerChoice = "register";
inline constexpr const char* open = "open";
inline constexpr const char* soloColour = "soloColour";
inline constexpr const char* holdCommon = "holdCommon";
inline constexpr const char* bassMode = "bassMode";
inline constexpr const char* velTop = "velTop";
inline constexpr const char* velInner = "velInner";
inline constexpr const char* velBass = "velBass";
inline constexpr const char* timing = "timing";
inline constexpr const char* rollMs = "rollMs";
inline constexpr const char* velTiming = "velTiming";
inline constexpr const char* keyswitches = "keyswitches";
inline constexpr const char* runSync = "runSync";
inline constexpr const char* runRate = "runRate";
inline constexpr const char* runMs = "runMs";
inline constexpr const char* graceMs = "graceMs";
inline constexpr const char* graceOverlap = "graceOverlap";
inline constexpr const char* graceLands = "graceLands";
inline constexpr const char* arpOn = "arpOn";
inline constexpr const char* arpRate = "arpRate";
inline constexpr const char* arpPattern = "arpPattern";
inline constexpr const char* arpSync = "arpSync";
inline constexpr const char* arpVoices = "arpVoices";
inline constexpr const char* arpOctaves = "arpOctaves";
inline constexpr const char* arpGate = "arpGate";
inline constexpr const char* swingPct = "swingPct";
inline constexpr const char* swingGrid = "swingGrid";
inline constexpr const char* accent = "accent";
inline constexpr const char* accentAmt = "accentAmt";
inline constexpr const char* dynamics = "dynamics";
} // namespace tolvane::pid
