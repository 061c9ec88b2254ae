#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TolvaneChordsProcessor;
class TolvaneChordsEditor;

// The host's window: holds the main window as its only child, builds it in the
// user's language and builds it anew when the language changes.
class ZevoShell : public juce::AudioProcessorEditor,
                  private juce::ComponentListener
{
public:
    explicit ZevoShell (TolvaneChordsProcessor& processor);
    ~ZevoShell() override;

    // Replaces the main window; tab > 0 shows that tab (at most 6) afterwards.
    void build (int tab);

    void resized() override;

    TolvaneChordsEditor* mainWindow() const noexcept { return editor.get(); }

private:
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    TolvaneChordsProcessor& processor;
    std::unique_ptr<TolvaneChordsEditor> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZevoShell)
};
