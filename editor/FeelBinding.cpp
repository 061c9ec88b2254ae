/*
 * Carries a value both ways between a parameter and a control. Inward, a change only raises a
 * flag, and sync() later reads the parameter and shows it; outward, set() writes the parameter.
 * The factories wire both directions and show values without notification, so showing one never
 * writes it back.
 */
#include "editor/FeelBinding.h"
#include "processor/ParameterIds.h"

FeelBinding::FeelBinding (juce::RangedAudioParameter& p, std::function<void (float)> showValue)
    : parameter (p), show (std::move (showValue))
{
    // Listening starts before the first read, so a change in between is flagged rather than lost.
    parameter.addListener (this);
    show (parameter.convertFrom0to1 (parameter.getValue()));
}

FeelBinding::~FeelBinding() { parameter.removeListener (this); }

void FeelBinding::set (float plain)
{
    const float normalised = parameter.convertTo0to1 (plain);
    if (normalised == parameter.getValue())
        return;
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}

void FeelBinding::sync()
{
    // The flag is cleared before the value is read: a change arriving during show() raises it
    // again for the next call.
    if (pending.exchange (false, std::memory_order_acquire))
        show (parameter.convertFrom0to1 (parameter.getValue()));
}

bool FeelBinding::isFeelParameter (const juce::String& id)
{
    namespace p = tolvane::pid;
    for (const char* feel : { p::timing, p::bassRing, p::autoFingers, p::bassMode, p::registerChoice, p::open })
        if (id == feel)
            return true;
    return false;
}

std::unique_ptr<FeelBinding> FeelBinding::forComboBox (juce::RangedAudioParameter& p, juce::ComboBox& box)
{
    // Item IDs are the value plus one, since JUCE uses ID 0 for no selection.
    auto binding = std::make_unique<FeelBinding> (p, [&box] (float plain)
    { box.setSelectedId (juce::roundToInt (plain) + 1, juce::dontSendNotification); });
    auto* self = binding.get();
    box.onChange = [self, &box]
    {
        if (box.getSelectedId() > 0)
            self->set ((float) (box.getSelectedId() - 1));
    };
    return binding;
}

std::unique_ptr<FeelBinding> FeelBinding::forButton (juce::RangedAudioParameter& p, juce::Button& button)
{
    auto binding = std::make_unique<FeelBinding> (p, [&button] (float plain)
    { button.setToggleState (plain >= 0.5f, juce::dontSendNotification); });
    auto* self = binding.get();
    // JUCE flips the toggle state before onClick, so the handler reads the new state.
    button.setClickingTogglesState (true);
    button.onClick = [self, &button] { self->set (button.getToggleState() ? 1.0f : 0.0f); };
    return binding;
}
