#pragma once

#include "engine/harmony/Palettes.h"

// Which templates the pre-chorus and bridge octaves play: chosen by the verse song's
// mode, whether the verse starts on a dominant of the tonic (library/VerseSong.h),
// and the variant settings. The processor and the window's displays choose alike.
namespace tolvane
{
const BridgeTemplate& preChorusTemplate (bool minor, bool dominant, int preVariant) noexcept;
const BridgeTemplate& bridgeTemplate (bool minor, bool dominant, int bridgeVariant, bool parallel) noexcept;
constexpr int bridgeKind (bool minor, bool parallel) noexcept { return (parallel ? 1 : 0) + (minor ? 2 : 0); }

// The numbers a built palette remembers its choice by.
constexpr int preChorusCacheKey (bool minor, bool dominant, int preVariant) noexcept
{
    return (dominant ? 1000 : 0) + (minor ? 100 : 0) + preVariant;
}
constexpr int bridgeCacheKey (bool minor, bool dominant, int bridgeVariant, bool parallel) noexcept
{
    return (dominant ? 1000 : 0) + (minor ? 100 : 0) + (parallel ? 10 : 0) + bridgeVariant;
}

// The two palettes in force, rebuilt only when their choice changes. Real-time safe.
struct PaletteCache
{
    BridgePalette preChorus {};
    BridgePalette bridge {};
    int preKey = -1; // -1 until the first build
    int bridgeKey = -1;

    enum Rebuilt { none = 0, preChorusRebuilt = 1, bridgeRebuilt = 2 };

    // bridgeWay 1 is the parallel bridge. Returns which palettes were rebuilt.
    int update (bool minor, bool dominant, int preVariant, int bridgeVariant, int bridgeWay) noexcept;
};
} // namespace tolvane
