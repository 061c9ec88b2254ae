/*
 * Draws a row of letters and maps a press to a preset index, lighting a letter by comparing the
 * swing value with the preset table.
 */
#include "views/SwingLetters.h"

#include "engine/base/SwingPresets.h"

#include <cmath>

bool SwingLetters::lights (int letter, float v)
{
    if (letter < 0 || letter >= tolvane::kSwingPresetCount)
        return false;
    // The tolerance lets a value slightly off its preset still light the letter: a difference of
    // 0.25 lights it, 0.3 does not.
    return std::abs (tolvane::kSwingPresets[letter] - v) < 0.26f;
}

void SwingLetters::mouseDown (const juce::MouseEvent& e)
{
    if (! onPick)
        return;
    // Integer division finds the column: with six presets over 120 pixels, x 45 gives 270 / 120 =
    // 2, the letter C. The jmax avoids dividing by zero at no width.
    const int index = e.x * tolvane::kSwingPresetCount / juce::jmax (1, getWidth());
    onPick (juce::jlimit (0, tolvane::kSwingPresetCount - 1, index));
}

void SwingLetters::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const juce::Colour colour (0xffe8e4da);
    for (int i = 0; i < tolvane::kSwingPresetCount; ++i)
    {
        const bool lit = lights (i, value);
        g.setColour (lit ? colour : colour.withAlpha (0.45f));
        g.setFont (juce::Font (12.5f, lit ? juce::Font::bold : juce::Font::plain));
        g.drawText (juce::String::charToString ((juce::juce_wchar) ('A' + i)),
                    juce::Rectangle<float> ((float) i * w / 6.0f, 0.0f, w / 6.0f, h), juce::Justification::centred, true);
    }
}
