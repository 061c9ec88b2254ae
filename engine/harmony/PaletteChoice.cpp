#include "engine/harmony/PaletteChoice.h"

namespace tolvane
{
namespace
{
bool isTonicDominant (int quality) noexcept
{
    // 13sus and 7alt do not count as the verse's own dominant colour.
    return quality == 6 || quality == 7 || quality == 10 || quality == 20 || quality == 23;
}
} // namespace

bool verseOnDominant (int progression, const MadeSlots& made) noexcept
{
    const int n = progression < 0 ? 0 : (progression > kLastSongNumber ? kLastSongNumber : progression);
    const Progression* p = songRecord (n, made);
    if (p == nullptr || p->minor)
        return false;
    const int entry = p->stepCount > 0 ? p->steps[0] : 0;
    if (entry < 0 || entry >= clampedChordCount (*p))
        return false;
    const ProgChord& c = p->chords[entry];
    return c.root % 12 == 0 && isTonicDominant (c.quality);
}

bool verseMinor (int progression, bool modeMinor, const MadeSlots& made) noexcept
{
    const Progression* p = songRecord (progression, made);
    return p != nullptr ? p->minor : modeMinor;
}

const BridgeTemplate& preChorusTemplate (bool minor, bool dominant, int preVariant) noexcept
{
    const int v = preVariant & 3;
    if (minor)
        return kPreChoruses[4 + v];
    return dominant ? kPreChorusesDom[v] : kPreChoruses[v];
}

const BridgeTemplate& bridgeTemplate (bool minor, bool dominant, int bridgeVariant, bool parallel) noexcept
{
    const int v = bridgeVariant & 3;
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
        bridge.kind = bridgeKind (minor, parallel);
        rebuilt |= bridgeRebuilt;
    }
    return rebuilt;
}
} // namespace tolvane
