#include "engine/harmony/ChordTables.h"
#include "engine/voicing/VoicingEngine.h"

#include <cstdio>
#include <random>
#include <string>

// Prints, as JSON, every chord name the window can show (12 roots x 24 qualities x
// 10 sounds x 12 keys x 2 modes) and the pitch classes the engine sounds for each
// chord of each sound, pressed offline in the three registers with a fresh voicer;
// then every kind of voicing each chord gets after other chords, with its name.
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
// Every voicing the voicer gives a chord after many different chords before it, in
// every register, close and open, with and without a bass: per kind of voicing (the
// sound's row, or the rootless alternative to its fixed shape) the pitch classes that
// sounded and the name the window shows over the keys for it.
std::string voicedRecords()
{
    std::string out;
    std::mt19937 rng (20261231u);
    auto pick = [&] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (rng); };
    char name[24];
    for (int s = 0; s < kNumSounds; ++s)
        for (int q = 0; q < kNumQualities; ++q)
            for (int r = 0; r < 12; ++r)
            {
                int sets[2] = { 0, 0 };
                for (int trial = 0; trial < 48; ++trial)
                {
                    VoicingEngine engine;
                    Params p;
                    p.style = s;
                    p.registerIndex = pick (0, 2);
                    p.open = pick (0, 2) == 0;
                    p.bassMode = pick (0, 3);
                    engine.setRegister (p.registerIndex);
                    engine.reset();
                    for (int before = pick (0, 3); before > 0; --before)
                        engine.make (pick (0, 11), pick (0, 23), p);
                    const Voicing v = engine.make (r, q, p);
                    int set = 0;
                    for (int i = 0; i < v.count; ++i)
                        set |= 1 << (((v.notes[i] % 12) + 12) % 12);
                    for (int b : { v.bass, v.bass2 })
                        if (b >= 0)
                            set |= 1 << (b % 12);
                    sets[v.rootless ? 1 : 0] |= set;
                }
                for (int rootless = 0; rootless < 2; ++rootless)
                {
                    if (sets[rootless] == 0)
                        continue;
                    soundingChordLabel (r, q, s, rootless != 0, name, (int) sizeof name, 0, false);
                    out += (out.empty() ? "[" : ",[") + std::to_string (s) + "," + std::to_string (q) + "," + std::to_string (r)
                           + "," + std::to_string (rootless) + "," + std::to_string (sets[rootless]) + ",\"" + name + "\"]";
                }
            }
    return out;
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
    out += "],\"voiced\":[" + voicedRecords() + "]}";
    std::puts (out.c_str());
    return 0;
}
