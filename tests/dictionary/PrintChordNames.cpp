#include "engine/harmony/ChordTables.h"
#include "engine/voicing/VoicingEngine.h"

#include <cstdio>
#include <string>

// Prints, as JSON, every chord name the window can show (12 roots x 24 qualities x
// 10 sounds x 12 keys x 2 modes) and the pitch classes the engine sounds for each
// chord of each sound, pressed offline in the three registers with a fresh voicer.
using namespace tolvane;

namespace
{
int soundedPcs (int sound, int root, int quality)
{
    int set = 0;
    for (int reg = 0; reg < 3; ++reg)
    {
        VoicingEngine engine;
        engine.setRegister (reg);
        engine.reset();
        Params p;
        p.style = sound;
        p.registerIndex = reg;
        const Voicing v = engine.make (root, quality, p);
        for (int i = 0; i < v.count; ++i)
            set |= 1 << (((v.notes[i] % 12) + 12) % 12);
        if (v.bass >= 0)
            set |= 1 << (v.bass % 12);
    }
    return set;
}
} // namespace

int main()
{
    std::string out = "{\"thirds\":[";
    for (int q = 0; q < kNumQualities; ++q)
    {
        const int first = kQualIv[q][0];
        out += std::string (q ? "," : "") + "\"" + (first == 3 ? "minor" : (first == 4 ? "major" : "none")) + "\"";
    }
    out += "],\"sounded\":[";
    for (int s = 0; s < kNumSounds; ++s)
    {
        out += s ? ",[" : "[";
        for (int q = 0; q < kNumQualities; ++q)
        {
            out += q ? ",[" : "[";
            for (int r = 0; r < 12; ++r)
                out += (r ? "," : "") + std::to_string (soundedPcs (s, r, q));
            out += "]";
        }
        out += "]";
    }
    out += "],\"names\":[";
    bool first = true;
    char name[24];
    for (int s = 0; s < kNumSounds; ++s)
        for (int q = 0; q < kNumQualities; ++q)
            for (int r = 0; r < 12; ++r)
                for (int key = 0; key < 12; ++key)
                    for (int minor = 0; minor < 2; ++minor)
                    {
                        chordLabel (r, q, s, name, (int) sizeof name, key, minor != 0);
                        out += (first ? "[" : ",[") + std::to_string (r) + "," + std::to_string (q) + ","
                               + std::to_string (s) + "," + std::to_string (key) + "," + std::to_string (minor) + ",\""
                               + name + "\"]";
                        first = false;
                    }
    out += "]}";
    std::puts (out.c_str());
    return 0;
}
