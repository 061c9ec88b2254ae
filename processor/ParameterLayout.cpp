/*
 * Turns each row of the parameter table into the JUCE parameter of its kind and collects them in
 * table order; the processor's constructor builds its parameter tree from the result.
 */
#include "processor/PluginProcessor.h"
#include "processor/ParameterTable.h"

namespace
{
std::unique_ptr<juce::RangedAudioParameter> makeParameter (const tolvane::ParamRow& row)
{
    using Kind = tolvane::ParamRow::Kind;
    const juce::ParameterID id { row.id, 1 };
    switch (row.kind)
    {
        // Only '|' splits the texts, so "Lounge / Chill" stays one choice.
        case Kind::choice:
            return std::make_unique<juce::AudioParameterChoice> (id, row.name, juce::StringArray::fromTokens (row.texts, "|", ""),
                                                                 (int) row.def);
        case Kind::integer:
            return std::make_unique<juce::AudioParameterInt> (id, row.name, (int) row.lo, (int) row.hi, (int) row.def);
        case Kind::boolean:
            return std::make_unique<juce::AudioParameterBool> (id, row.name, row.def > 0.5f);
        case Kind::real:
            break;
    }
    // Kind::real breaks out of the switch to land here, so every path returns a parameter.
    return std::make_unique<juce::AudioParameterFloat> (id, row.name, juce::NormalisableRange<float> (row.lo, row.hi, row.step),
                                                        row.def, juce::AudioParameterFloatAttributes().withLabel (row.label));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout TolvaneChordsProcessor::createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& row : tolvane::kParamTable)
        layout.add (makeParameter (row));
    return layout;
}
