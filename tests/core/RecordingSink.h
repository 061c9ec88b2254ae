/*
 * Turns each sink call into a line of text and appends it to calls in order of arrival, so a test
 * can compare a whole sequence as strings.
 */
#pragma once

#include "engine/output/MidiSink.h"

#include <string>
#include <vector>

// Writes down what the engine sends, one line per call: "on 60 90 @100".
struct RecordingSink final : tolvane::MidiSink
{
    std::vector<std::string> calls;

    void noteOn (int n, int v, int o) override { add ("on " + s (n) + " " + s (v) + " @" + s (o)); }
    void noteOff (int n, int o) override { add ("off " + s (n) + " @" + s (o)); }
    // The last argument follows a minus sign that is part of the text, so an l of 5 reads "-5" and
    // an l of -5 reads "--5".
    void noteOnLead (int n, int v, int o, int l) override { add ("onLead " + s (n) + " " + s (v) + " @" + s (o) + " -" + s (l)); }
    void noteOffLead (int n, int o, int l) override { add ("offLead " + s (n) + " @" + s (o) + " -" + s (l)); }
    void pedal (bool d, int o) override { add (std::string ("pedal ") + (d ? "down" : "up") + " @" + s (o)); }
    void chordAnchor (int o) override { add ("anchor @" + s (o)); }

private:
    static std::string s (int x) { return std::to_string (x); }
    void add (std::string line) { calls.push_back (std::move (line)); }
};
