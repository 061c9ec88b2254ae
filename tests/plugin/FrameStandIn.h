#pragma once

#include "engine/harmony/ChordTables.h"
#include "processor/PluginProcessor.h"
#include "views/ChordKeyboardView.h"
#include "views/MelodyGuideView.h"

namespace zevo::test
{
// What the main window's per-frame update will do for these views, until the window has
// one: light both keyboards from the published masks and, on each new chord, build the
// melody guide for it. Message thread.
struct FrameStandIn
{
    FrameStandIn()
    {
        sent.lowNote = 21;
        sent.highNote = 108;
        sent.blackRatio = 0.6888889f;
        sent.setSize (908, 99);
        played.lowNote = 24;
        played.highNote = 98;
        played.zonesOn = true;
        played.setOpaque (false);
        played.setSize (751, 92);
        guide.setSize (872, 114);
    }

    void update (const TolvaneChordsProcessor& p)
    {
        sent.setSounding (p.soundingMask[0].load(), p.soundingMask[1].load(), 36);
        played.setSounding (p.inputMask[0].load(), p.inputMask[1].load(), 36);

        const int count = p.chordCount.load();
        if (count == seenChordCount)
            return;
        seenChordCount = count;
        const int root = p.lastRoot.load();
        if (root < 0)
            return;
        const int quality = p.lastQuality.load(), key = p.keyNow.load();
        const bool minor = p.minorNow.load() != 0;
        char name[24];
        tolvane::chordLabel (root, quality, (int) p.apvts.getRawParameterValue ("style")->load(), name, sizeof name, key, minor);
        const bool changed = ! guide.hasChord || guide.root != root || guide.chordName != name;
        guide.guide = tolvane::makeMelodyGuide (key, minor, root, quality);
        guide.root = root;
        guide.quality = quality;
        guide.chordName = name;
        guide.hasChord = true;
        if (changed)
            guide.restartFlash();
        guide.repaint();
    }

    ChordKeyboardView sent { juce::Colour (0xffd9a441) };
    ChordKeyboardView played { juce::Colour (0xff4aa3df) };
    MelodyGuideView guide;
    int seenChordCount = -1;
};
} // namespace zevo::test
