#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look of the main window: the framework's version-4 look (dark scheme) with the
// window's own buttons, combo boxes, knobs, tooltips and alert boxes. Component properties
// count by presence: "skin" (the window paints the button's picture; the look draws only
// its white text), "small" (the small button font), and on an alert window "note" (drawn
// as the light note box). Message thread only; no state between calls.
class ZevoLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ZevoLookAndFeel();
    ~ZevoLookAndFeel() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool down, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position,
                           float startAngle, float endAngle, juce::Slider&) override;
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // Every look of the window resolves typefaces the same way (see zevo::fonts::resolve).
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
};

// The rows of the language menu: no tick sign, the ticked row (the language in force) filled.
class LanguageMenuLook : public ZevoLookAndFeel
{
public:
    ~LanguageMenuLook() override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
};

// The tooltip's text: default family 12.5 / 16.25, colours::noteText, left-aligned, line
// spacing 2, balanced lines at most maxWidth wide (callers pass 340); CJK text breaks
// between characters.
juce::TextLayout tooltipLayout (const juce::String& text, float maxWidth);

// Text sizes of the window: the second of a pair applies in Japanese and Korean.
float languageSize (float size, float cjkSize);
