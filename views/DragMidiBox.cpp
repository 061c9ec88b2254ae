/*
 * Turns a drag that starts on the box into a file drag to the desktop. mouseDrag has the processor
 * write the take to a file, then hands its path to startDrag; the dragging flag is cleared by the
 * end callback, by a failure or by mouseUp.
 */
#include "views/DragMidiBox.h"

#include "processor/PluginProcessor.h"
#include "shell/Colours.h"
#include "shell/I18n.h"
#include "shell/ZevoLookAndFeel.h"

namespace
{
bool desktopDrag (const juce::StringArray& files, juce::Component* source, std::function<void()> ended)
{
    return juce::DragAndDropContainer::performExternalDragDropOfFiles (files, false, source, std::move (ended));
}
} // namespace

DragMidiBox::DragMidiBox (TolvaneChordsProcessor& p) : processor (p), startDrag (desktopDrag) {}

DragMidiBox::~DragMidiBox() = default;

juce::String DragMidiBox::text (int count)
{
    return count < 1 ? tr ("Rec, play, then drag MIDI from here") : trf ("Drag MIDI to a track  (%1 notes)", count);
}

void DragMidiBox::mouseDrag (const juce::MouseEvent&)
{
    // Drag events keep coming while the mouse moves, so the flag stops those that follow while a
    // drag is under way.
    if (dragging || noteCount == 0)
        return;
    dragging = true;
    const auto file = processor.writeTakeToFile();
    if (! file.existsAsFile())
    {
        dragging = false;
        return;
    }
    // Without a window peer the framework refuses the drag and never calls back.
    const juce::Component::SafePointer<DragMidiBox> self (this);
    // The drag may outlast the box, so the callback holds a SafePointer and does nothing once the
    // box is gone.
    const bool started = startDrag (juce::StringArray (file.getFullPathName()), this, [self]
    {
        if (self != nullptr)
            self->dragging = false;
    });
    if (! started)
        dragging = false;
}

void DragMidiBox::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
}

void DragMidiBox::paint (juce::Graphics& g)
{
    const bool filled = noteCount > 0;
    const auto frame = getLocalBounds().toFloat().reduced (1.0f);
    g.setColour (filled ? colours::accent.withAlpha ((juce::uint8) 0x2E) : colours::glass);
    g.fillRoundedRectangle (frame, 4.0f);
    const auto line = filled ? colours::accent : colours::edge;
    g.setColour (line);
    g.drawRoundedRectangle (frame, 4.0f, 1.0f);
    g.setFont (juce::Font (languageSize (12.5f, 16.25f), juce::Font::bold));
    g.drawText (text (noteCount), getLocalBounds(), juce::Justification::centred, true);
}
