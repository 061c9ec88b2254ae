/*
 * Picks the pre-chorus and bridge templates from mode, dominance and variant, and keeps the
 * palettes built from them. PaletteCache::update compares a number made from the choice with the
 * stored one and calls makePalette only on a difference.
 */
#include "engine/harmony/PaletteChoice.h"

namespace tolvane
{
const BridgeTemplate& preChorusTemplate (bool minor, bool dominant, int preVariant) noexcept
{
    // The mask keeps any integer inside a group of four, so variant 5 plays variant 1.
    const int v = preVariant & 3;
    if (minor)
        return kPreChoruses[4 + v];
    return dominant ? kPreChorusesDom[v] : kPreChoruses[v];
}

const BridgeTemplate& bridgeTemplate (bool minor, bool dominant, int bridgeVariant, bool parallel) noexcept
{
    const int v = bridgeVariant & 3;
    // Dominance only matters in major; a minor verse uses the general table either way.
    if (minor || ! dominant)
        return kBridges[bridgeKind (minor, parallel) * 4 + v];
    return kBridgesDom[(parallel ? 4 : 0) + v];
}

int PaletteCache::update (bool minor, bool dominant, int preVariant, int bridgeVariant, int bridgeWay) noexcept
{
    int rebuilt = none;
    const int pk = preChorusCacheKey (minor, dominant, preVariant);
    if (pk != preKey)
    {
        preKey = pk;
        preChorus = makePalette (preChorusTemplate (minor, dominant, preVariant), minor);
        preChorus.kind = -1;
        rebuilt |= preChorusRebuilt;
    }
    const bool parallel = bridgeWay == 1;
    const int bk = bridgeCacheKey (minor, dominant, bridgeVariant, parallel);
    if (bk != bridgeKey)
    {
        bridgeKey = bk;
        bridge = makePalette (bridgeTemplate (minor, dominant, bridgeVariant, parallel), minor);
        // Set after the build, since the assignment above replaces the whole palette.
        bridge.kind = bridgeKind (minor, parallel);
        rebuilt |= bridgeRebuilt;
    }
    return rebuilt;
}
} // namespace tolvane
