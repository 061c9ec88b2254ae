#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

// Binds a control to a parameter that the audio thread sets itself (the keyswitches and
// the feel keys: "timing", "bassRing", "autoFingers", "bassMode", "register", "open").
// The framework's attachments answer such a change on the thread that made it: in the
// block they would update the control or post a message from the audio thread. This
// binding only marks the change there (one atomic store); the window's tick shows it.
// Control to parameter: a change gesture around one notifying set, as an attachment does.
class FeelBinding : private juce::AudioProcessorParameter::Listener
{
public:
    // `show` receives the plain value on the message thread (at construction and in sync).
    FeelBinding (juce::RangedAudioParameter& parameter, std::function<void (float plain)> show);
    ~FeelBinding() override;

    // The player changed the control (message thread).
    void set (float plain);

    // Shows a change marked since the last call (message thread).
    void sync();

    // True for the identifiers the audio thread sets.
    static bool isFeelParameter (const juce::String& id);

    // The control binds through a binding of this kind when its parameter is one of them.
    static std::unique_ptr<FeelBinding> forComboBox (juce::RangedAudioParameter&, juce::ComboBox&);
    static std::unique_ptr<FeelBinding> forButton (juce::RangedAudioParameter&, juce::Button&);

private:
    void parameterValueChanged (int, float) override { pending.store (true, std::memory_order_release); }
    void parameterGestureChanged (int, bool) override {}

    juce::RangedAudioParameter& parameter;
    std::function<void (float)> show;
    std::atomic<bool> pending { false };
};
