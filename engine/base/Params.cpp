#include "engine/base/Params.h"

#include "engine/base/Pitch.h"
#include "engine/base/Sounds.h"

#include <algorithm>
#include <cmath>

namespace tolvane
{
namespace
{
// Raw values are finite here: readParams leaves a field alone when its value is not.
// Far outside any parameter's range, yet inside int: the cast below stays defined.
int toInt (float raw) noexcept { return (int) std::clamp (raw, -1.0e6f, 1.0e6f); } // truncates toward zero
bool isOn (float raw) noexcept { return raw > 0.5f; }

constexpr float kRunBeats[5] = { 0.25f, 1.0f / 6.0f, 0.125f, 1.0f / 12.0f, 0.0625f };
constexpr float kArpBeats[5] = { 0.5f, 1.0f / 3.0f, 0.25f, 1.0f / 6.0f, 0.125f };
// "timing" choices Off, Tight, Relaxed, Pianist, Spread as profile numbers; index 0 is the sound's own.
constexpr int32_t kTimingMenu[6] = { 0, 0, 1, 4, 2, 3 };

// A host or a saved state can hand a parameter NaN or infinity: such a value
// leaves its fields as they were, so the engine only ever meets finite ones.
struct Reader
{
    const RawParams& raw;

    template <typename Field, typename Map>
    void operator() (Field& field, Param p, Map map) const noexcept
    {
        if (std::isfinite (raw[p]))
            field = map (raw[p]);
    }
};

float same (float v) noexcept { return v; }
float percent (float v) noexcept { return v * 0.01f; }
} // namespace

void readParams (const RawParams& raw, Params& p) noexcept
{
    const Reader take { raw };
    take (p.key, Param::key, toInt);
    take (p.minor, Param::mode, isOn);
    take (p.wayChords, Param::cadenceLen, [] (float v) { return clampInt (toInt (v), 0, 7) + 1; });
    take (p.ending, Param::cadenceEnding, [] (float v) { return toInt (v) - 1; });
    take (p.liveGrace, Param::liveGrace, toInt);
    take (p.graceMs, Param::graceMs, same);
    take (p.runSync, Param::runSync, isOn);
    take (p.runBeats, Param::runRate, [] (float v) { return kRunBeats[clampInt (toInt (v), 0, 4)]; });
    take (p.runMs, Param::runMs, same);
    take (p.graceOverlapMs, Param::graceOverlap, same);

    auto arpRate = [] (float v) { return clampInt (toInt (v), 0, 4); };
    take (p.arpStepBeats, Param::arpRate, [&] (float v) { return kArpBeats[arpRate (v)]; });
    take (p.arpTriplet, Param::arpRate, [&] (float v) { return arpRate (v) == 1 || arpRate (v) == 3; });
    take (p.arpOn, Param::arpOn, isOn);
    take (p.arpPattern, Param::arpPattern, [] (float v) { return clampInt (toInt (v), 0, 27); });
    take (p.arpSync, Param::arpSync, isOn);
    take (p.arpVoices, Param::arpVoices, [] (float v) { return clampInt (toInt (v), 0, 3); });
    take (p.arpOctaves, Param::arpOctaves, [] (float v) { return clampInt (toInt (v), 0, 2) + 1; });
    take (p.arpGate, Param::arpGate, percent);
    take (p.swing, Param::swingPct, percent);
    take (p.swingGridBeats, Param::swingGrid, [] (float v) { return isOn (v) ? 0.25f : 0.5f; });
    take (p.accent, Param::accent, toInt);
    take (p.accentAmount, Param::accentAmt, percent);
    take (p.dynamics, Param::dynamics, percent);
    take (p.graceBeforeBeat, Param::graceLands, isOn);

    take (p.velFeel, Param::velFeel, toInt);
    // The goal code 3 (verse) has no choice of its own.
    take (p.wayTarget, Param::cadenceTarget, [] (float v) { return toInt (v) == 4 ? 4 : toInt (v) - 1; });
    take (p.parallelBridge, Param::bridgeWay, [] (float v) { return toInt (v) == 1; });
    take (p.registerIndex, Param::registerChoice, toInt);
    take (p.soloColour, Param::soloColour, [] (float v) { return toInt (v) + 1; });
    take (p.open, Param::open, isOn);
    take (p.autoFingers, Param::autoFingers, isOn);
    take (p.holdCommon, Param::holdCommon, isOn);
    take (p.bassMode, Param::bassMode, toInt);
    take (p.bassRingBeats, Param::bassRing, [] (float v) { return kBassRingBeats[clampInt (toInt (v), 0, 4)]; });
    take (p.velTop, Param::velTop, toInt);
    take (p.velInner, Param::velInner, toInt);
    take (p.velBass, Param::velBass, toInt);
    take (p.style, Param::style, [] (float v) { return clampInt (toInt (v), 0, kNumSounds - 1); });

    take (p.timingProfile, Param::timing, [&p] (float v) {
        const int timing = toInt (v);
        return timing == 0 ? kStyleTiming[p.style] : kTimingMenu[clampInt (timing, 1, 5)];
    });
    take (p.rollMs, Param::rollMs, same);
    take (p.velTimingMs, Param::velTiming, same);
}

int graceLatencySamples (const Params& p, double sampleRate) noexcept
{
    if (! p.graceBeforeBeat || p.liveGrace <= 0)
        return 0;
    const double sr = sampleRate > 0.0 ? sampleRate : 48000.0;
    return (int) std::ceil ((double) p.graceMs * 1.15 * 0.001 * sr);
}
} // namespace tolvane
