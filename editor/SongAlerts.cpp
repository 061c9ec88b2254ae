#include "editor/PluginEditor.h"

// The alerts of the song menu, the name prompt and the browser: no icon, the window's
// look, Return for the first button and Escape for the second. The window owns the
// one open alert; the answer reaches the window only while it exists and only from the
// alert it still holds (a replaced alert answers 0 late, and nobody listens).
void TolvaneChordsEditor::showSongAlert (const juce::String& title, const juce::String& message, const juce::String& okText,
                                         const juce::String& cancelText,
                                         std::function<void (TolvaneChordsEditor&, int)> onResult)
{
    auto alert = std::make_unique<juce::AlertWindow> (title, message, juce::MessageBoxIconType::NoIcon, this);
    // The message as shown, for whoever reads the open alert (the tests).
    alert->getProperties().set ("message", message);
    alert->setLookAndFeel (&look);
    alert->addButton (okText, 1, juce::KeyPress (juce::KeyPress::returnKey));
    if (cancelText.isNotEmpty())
        alert->addButton (cancelText, 0, juce::KeyPress (juce::KeyPress::escapeKey));
    auto* shown = alert.get();
    songAlert = std::move (alert);

    juce::Component::SafePointer<TolvaneChordsEditor> window (this);
    shown->enterModalState (true, juce::ModalCallbackFunction::create ([window, shown, onResult] (int result) {
        auto* w = window.getComponent();
        if (w == nullptr || w->songAlert.get() != shown)
            return;
        // Kept until the answer is handled: the handler may open the next alert.
        auto done = std::move (w->songAlert);
        if (onResult)
            onResult (*w, result);
    }), false);
}
