#include "engine/base/Params.h"

#include "engine/base/Pitch.h"
#include "engine/base/Sounds.h"

#include <cmath>

namespace tolvane
{
namespace
{
int toInt (float raw) noexcept { return (int) raw; } // truncates toward zero
bool isOn (float raw) noexcept { return raw > 0.5f; }

constexpr float kRunBeats[5] = { 0.25f, 1.0f / 6.0f, 0.125f, 1.0f / 12.0f, 0.0625f };
constexpr float kArpBeats[5] = { 0.5f, 1.0f / 3.0f, 0.25f, 1.0f / 6.0f, 0.125f };
// "timing" choices Off, Tight, Relaxed, Pianist, Spread as profile numbers; index 0 is the sound's own.
constexpr int32_t kTimingMenu[6] = { 0, 0, 1, 4, 2, 3 };
} // namespace

void readParams (const RawParams& raw, Params& p) noexcept
{
    p.key = toInt (raw[Param::key]);
    p.minor = isOn (raw[Param::mode]);
    p.wayChords = clampInt (toInt (raw[Param::cadenceLen]), 0, 7) + 1;
    p.ending = toInt (raw[Param::cadenceEnding]) - 1;
    p.liveGrace = toInt (raw[Param::liveGrace]);
    p.graceMs = raw[Param::graceMs];
    p.runSync = isOn (raw[Param::runSync]);
    p.runBeats = kRunBeats[clampInt (toInt (raw[Param::runRate]), 0, 4)];
    p.runMs = raw[Param::runMs];
    p.graceOverlapMs = raw[Param::graceOverlap];

    const int arpRate = clampInt (toInt (raw[Param::arpRate]), 0, 4);
    p.arpStepBeats = kArpBeats[arpRate];
    p.arpOn = isOn (raw[Param::arpOn]);
    p.arpTriplet = arpRate == 1 || arpRate == 3;
    p.arpPattern = clampInt (toInt (raw[Param::arpPattern]), 0, 27);
    p.arpSync = isOn (raw[Param::arpSync]);
    p.arpVoices = clampInt (toInt (raw[Param::arpVoices]), 0, 3);
    p.arpOctaves = clampInt (toInt (raw[Param::arpOctaves]), 0, 2) + 1;
    p.arpGate = raw[Param::arpGate] * 0.01f;
    p.swing = raw[Param::swingPct] * 0.01f;
    p.swingGridBeats = isOn (raw[Param::swingGrid]) ? 0.25f : 0.5f;
    p.accent = toInt (raw[Param::accent]);
    p.accentAmount = raw[Param::accentAmt] * 0.01f;
    p.dynamics = raw[Param::dynamics] * 0.01f;
    p.graceBeforeBeat = isOn (raw[Param::graceLands]);

    p.velFeel = toInt (raw[Param::velFeel]);
    const int target = toInt (raw[Param::cadenceTarget]);
    p.wayTarget = target == 4 ? 4 : target - 1; // the goal code 3 (verse) has no choice of its own
    p.parallelBridge = toInt (raw[Param::bridgeWay]) == 1;
    p.registerIndex = toInt (raw[Param::registerChoice]);
    p.soloColour = toInt (raw[Param::soloColour]) + 1;
    p.open = isOn (raw[Param::open]);
    p.autoFingers = isOn (raw[Param::autoFingers]);
    p.holdCommon = isOn (raw[Param::holdCommon]);
    p.bassMode = toInt (raw[Param::bassMode]);
    p.bassRingBeats = kBassRingBeats[clampInt (toInt (raw[Param::bassRing]), 0, 4)];
    p.velTop = toInt (raw[Param::velTop]);
    p.velInner = toInt (raw[Param::velInner]);
    p.velBass = toInt (raw[Param::velBass]);
    p.style = clampInt (toInt (raw[Param::style]), 0, kNumSounds - 1);

    const int timing = toInt (raw[Param::timing]);
    p.timingProfile = timing == 0 ? kStyleTiming[p.style] : kTimingMenu[clampInt (timing, 1, 5)];
    p.rollMs = raw[Param::rollMs];
    p.velTimingMs = raw[Param::velTiming];
}

int graceLatencySamples (const Params& p, double sampleRate) noexcept
{
    if (! p.graceBeforeBeat || p.liveGrace <= 0)
        return 0;
    const double sr = sampleRate > 0.0 ? sampleRate : 48000.0;
    return (int) std::ceil ((double) p.graceMs * 1.15 * 0.001 * sr);
}
} // namespace tolvane
