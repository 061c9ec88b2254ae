#include "processor/PluginProcessor.h"
#include "processor/ParameterIds.h"

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

juce::ParameterID idOf (const char* id) { return { id, 1 }; }

void choice (Layout& layout, const char* id, const char* name, juce::StringArray texts, int def)
{
    layout.add (std::make_unique<juce::AudioParameterChoice> (idOf (id), name, std::move (texts), def));
}

void integer (Layout& layout, const char* id, const char* name, int lo, int hi, int def)
{
    layout.add (std::make_unique<juce::AudioParameterInt> (idOf (id), name, lo, hi, def));
}

void boolean (Layout& layout, const char* id, const char* name, bool def)
{
    layout.add (std::make_unique<juce::AudioParameterBool> (idOf (id), name, def));
}

void real (Layout& layout, const char* id, const char* name, float lo, float hi, float step, float def, const char* unit)
{
    layout.add (std::make_unique<juce::AudioParameterFloat> (idOf (id), name,
                                                             juce::NormalisableRange<float> (lo, hi, step),
                                                             def, juce::AudioParameterFloatAttributes().withLabel (unit)));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout TolvaneChordsProcessor::createLayout()
{
    namespace p = tolvane::pid;
    Layout l;

    choice (l, p::style, "Style", { "Lounge / Chill", "Jazz", "Soul", "Neo-soul", "Funk", "Disco", "Pop", "Rock", "Yacht Rock", "Jazz-Funk" }, 0);
    choice (l, p::key, "Key", { "C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B" }, 0);
    choice (l, p::mode, "Mode", { "Major", "Minor" }, 0);
    choice (l, p::cadenceLen, "Way home", { "1 chord", "2 chords", "3 chords", "4 chords", "5 chords", "6 chords", "7 chords", "8 chords" }, 1);
    choice (l, p::cadenceEnding, "Ending", { "Vary (fits your chord)", "Tritone slide", "Classic V", "Back door", "Soul dominant", "Plagal, minor iv", "Aeolian lift" }, 0);
    choice (l, p::velFeel, "Finger balance", { "Even (as played)", "Natural", "Lively" }, 1);
    choice (l, p::liveGrace, "Grace notes", { "Off", "Few", "Some", "Many" }, 1);
    integer (l, p::progression, "Song", 0, 766, 331);
    integer (l, p::chorusSong, "Chorus", 0, 766, 0);
    boolean (l, p::fillOn, "Fills in dragged MIDI", false);
    choice (l, p::fillAmount, "Fill amount", { "Few", "Some", "Many", "All" }, 1);
    choice (l, p::section, "Section", { "Intro", "Verse", "Pre-chorus", "Chorus", "Bridge", "Outro" }, 1);
    choice (l, p::bridgeWay, "Bridge colour", { "Relative", "Parallel" }, 0);
    integer (l, p::bridgeVariant, "Bridge variant", 0, 3, 0);
    integer (l, p::preVariant, "Pre-chorus variant", 0, 3, 0);
    integer (l, p::variation, "Variation", 1, 999, 1);
    choice (l, p::cadenceTarget, "Way goes to", { "Auto (form)", "Home", "Bridge", "Chorus", "Pre-chorus" }, 0);
    boolean (l, p::wheelVoicing, "Mod wheel climbs the voicing", true);
    boolean (l, p::autoFingers, "Auto fingers", true);
    boolean (l, p::graceOn, "Grace notes in dragged MIDI", true);
    boolean (l, p::takeGraceBeat, "Take: graces on the beat", true);
    choice (l, p::takeSwingGrid, "Take: swing grid", { "Off", "1/8", "1/16" }, 0);
    real (l, p::takeSwingPct, "Take: swing", 50.0f, 75.0f, 0.5f, 54.0f, "%");
    choice (l, p::takeBassType, "Take: bass on long chords", { "Off", "Solo", "Ballad", "Band" }, 0);
    boolean (l, p::bypass, "Thru", false);
    boolean (l, p::melodyMode, "Melody", false);
    boolean (l, p::tightFast, "Faster chords: tighter", false);
    choice (l, p::bassRing, "Bass rings", { "Each chord", "1/8", "1/4", "1/2", "1/1" }, 0);
    choice (l, p::graceAmount, "Grace amount", { "Few", "Some", "Many", "All" }, 0);
    choice (l, p::registerChoice, "Register", { "Low (bass E0-Eb1)", "Mid (bass Bb0-A1)", "High (bass E1-Eb2)" }, 1);
    boolean (l, p::open, "Open voicing", false);
    choice (l, p::soloColour, "Solo colours", { "Extended", "Full" }, 0);
    boolean (l, p::holdCommon, "Hold common tones", false);
    choice (l, p::bassMode, "Bass", { "Off", "Deep", "Both octaves", "High" }, 1);
    integer (l, p::velTop, "Velocity top %", 10, 150, 100);
    integer (l, p::velInner, "Velocity inner %", 10, 150, 100);
    integer (l, p::velBass, "Velocity bass %", 10, 150, 100);
    choice (l, p::timing, "Timing", { "Auto (style)", "Off", "Tight", "Relaxed", "Pianist", "Spread" }, 4);
    real (l, p::rollMs, "Spread step", 5.0f, 120.0f, 1.0f, 30.0f, "ms");
    real (l, p::velTiming, "Louder = earlier", 0.0f, 5.0f, 0.1f, 0.0f, "ms/10 vel");
    boolean (l, p::keyswitches, "Keyswitches C0-B0", true);
    boolean (l, p::runSync, "Runs sync", true);
    choice (l, p::runRate, "Runs rate", { "1/16", "1/16T", "1/32", "1/32T", "1/64" }, 2);
    real (l, p::runMs, "Runs step", 15.0f, 150.0f, 1.0f, 40.0f, "ms");
    real (l, p::graceMs, "Grace speed", 10.0f, 80.0f, 1.0f, 65.0f, "ms");
    real (l, p::graceOverlap, "Grace overlap", 0.0f, 30.0f, 1.0f, 10.0f, "ms");
    choice (l, p::graceLands, "Grace lands", { "After the key (no delay)", "Before the beat (adds latency)" }, 0);
    boolean (l, p::arpOn, "Arpeggio", false);
    choice (l, p::arpRate, "Arpeggio rate", { "1/8", "1/8T", "1/16", "1/16T", "1/32" }, 2);
    choice (l, p::arpPattern, "Arpeggio pattern",
            { "Up", "Down", "Up & down", "Wide", "Random", "Classic broken", "Rolling", "Ballad", "Climb", "Top pedal",
              "Pop 8ths", "Offbeat stabs", "Gospel pulse", "Push", "House stabs", "Latin comp", "Bossa comp", "Stride",
              "Octave bass", "Ostinato", "Triplet roll", "6/8 broken", "Prelude", "Prelude wide", "Invention",
              "Five-finger climb", "Five-finger fall", "Trill turn" }, 0);
    boolean (l, p::arpSync, "Arpeggio sync to DAW", true);
    choice (l, p::arpVoices, "Arpeggio voices", { "Single", "Thirds", "Sixths", "Over chord" }, 0);
    choice (l, p::arpOctaves, "Arpeggio octaves", { "1", "2", "3" }, 0);
    integer (l, p::arpGate, "Arpeggio length %", 10, 95, 70);
    real (l, p::swingPct, "Swing", 50.0f, 75.0f, 0.5f, 50.0f, "%");
    choice (l, p::swingGrid, "Swing grid", { "1/8", "1/16" }, 1);
    choice (l, p::accent, "Accent",
            { "Flat", "Pulse", "Downbeat Drive", "Downbeat Focus", "Downbeat Chill", "Offbeat Natural", "Offbeat Club",
              "Offbeat Laid back", "Backbeat Pocket", "Backbeat Fusion", "16th Syncopator", "Ghost Delay", "Forward Push",
              "Latin 3-3-2", "Steady Machine", "Slapper", "Jazz Swing", "Rock Shuffle", "Blues Triplet", "Steady Pulse",
              "Funk Attack", "Offbeat Flow", "Smooth Swing", "Deep Pocket", "Shuffle Drive" }, 0);
    integer (l, p::accentAmt, "Accent strength %", 0, 100, 100);
    integer (l, p::dynamics, "Dynamics %", 0, 100, 15);
    return l;
}
