#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

// The song-form strip of the FORM tab: the form as a row of part cells, edited by
// click (part menu, add menu, way badge), by the ready forms and Clear, with the
// restart button and the song's variation controls. Message thread only. The window
// owns it, assigns the callbacks and writes the display fields on its tick; the strip
// reads and writes the form text only through the engine's one grammar (parse, toText).
class FormStrip : public juce::Component,
                  public juce::SettableTooltipClient
{
public:
    // One part of the form, as the strip edits it.
    struct Item
    {
        int32_t letter = 'A';   // 'A', 'P', 'B', 'C', 'I', 'O' or 'S'
        int32_t wayChords = 0;  // 0 = the way-home menu's length; 1..8
        int32_t bars = 0;       // 0 = one pass of its song; 1..64
        int32_t playsOn = 2;    // the octave I, O and S borrow: 0 verse .. 3 bridge
        int32_t variation = 0;  // 0 = the song's; 1..999
        int32_t keyShift = 0;   // -6..+7 semitones from the home key

        bool operator== (const Item& o) const noexcept
        {
            return letter == o.letter && wayChords == o.wayChords && bars == o.bars && playsOn == o.playsOn
                   && variation == o.variation && keyShift == o.keyShift;
        }
    };

    struct ReadyForm
    {
        const char* group;
        const char* name;
        const char* form;
    };
    static constexpr int numReadyForms = 17;
    static const ReadyForm forms[numReadyForms];
    // The part letters of a ready form, in order: what its menu item shows after the name.
    static juce::String lettersOf (const char* form);

    static constexpr int maxParts = 16;
    static constexpr int cellPitch = 50;

    FormStrip();
    ~FormStrip() override;

    // The form text (the engine's grammar, both ways): parse neither repaints, nor
    // notifies, nor touches nowIndex.
    void parse (const juce::String& text);
    juce::String toText() const;

    // The end of every form edit: nowIndex into 0..count-1 (0 when empty), repaint, onChange.
    void changed();
    void showPartMenu (int index);

    // The menus, built from the values they show, and their results by id (0 = dismissed).
    static juce::PopupMenu addMenu();
    static juce::PopupMenu partMenu (const Item& item, int soloColours, int songVariation);
    void applyAddMenuResult (int id);
    void applyPartMenuResult (int index, int id);
    // What an asynchronous menu runs with its result: nothing when the strip is gone, or
    // when its form text is no longer the one the menu was opened on.
    std::function<void (int)> addMenuHandler();
    std::function<void (int)> partMenuHandler (int index);

    // Cell geometry, in the strip's coordinates.
    juce::Rectangle<float> cellBounds (int index) const;   // a part, or the add cell at index == count
    juce::Rectangle<float> partHitArea (int index) const;  // the cell and the line under it
    juce::Rectangle<float> badgeHitArea (int index) const; // the way badge over the top-right corner
    // The hover rule: a part index, the count for the add cell, -1 for none.
    int cellAt (juce::Point<float> position) const;

    // The way badge's lengths: one forward, or one back for a popup-menu click.
    static int stepWay (int wayChords, bool back);
    static bool isPopupClick (const juce::ModifierKeys& mods);

    // The variation field's number: the leading decimal number as atoi reads it, saturated
    // instead of overflowing, then kept in 1..999.
    static int variationFromText (const juce::String& text);

    // The description line: the part it describes (hover, else the playing part, else -1),
    // its text and whether it is bright at these millisecond counter values.
    int describedPart() const;
    juce::String descriptionText (int part) const;
    bool descriptionBright (uint32_t highlightNow, uint32_t blinkNow) const;

    static juce::Colour partColour (int letter);
    static const char* partName (int letter);

    std::function<void (const juce::String&)> onChange;
    std::function<void()> onRestart;
    std::function<void (wchar_t)> onNewSection;
    std::function<void (int)> onVariation;
    std::function<void (int)> onSoloColours;
    int soloColours = 0;

    juce::Array<Item> items;
    int partBars[maxParts] {};
    int nowIndex = 0;
    int hoverIndex = -1;
    float progress = 0.0f;
    juce::String leftText;
    bool blink = false;
    uint32_t highlightUntil = 0;

    juce::TextButton clearButton;
    juce::TextButton restartButton;
    juce::ComboBox readyForms;
    juce::Rectangle<int> stripArea;
    juce::Rectangle<int> descriptionArea;
    juce::Rectangle<int> variationArea;
    int songVariation = 0;
    juce::TextButton variationDown;
    juce::TextButton variationUp;
    juce::TextButton newButton;

    // A label that reports every committed edit, also one that leaves the number as it
    // was (the plain label tells only of changes); Escape reports nothing.
    struct VariationField : juce::Label
    {
        std::function<void (const juce::String&)> onCommit;
        void textEditorReturnKeyPressed (juce::TextEditor&) override;
    };
    VariationField variationField;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void showAddMenu();
    void setSongVariation (int v);
    void showMenu (juce::PopupMenu menu, int cell, std::function<void (int)> handler);
    void readyFormChosen();

    int menusOpen = 0; // the strip's menus not yet answered

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FormStrip)
};
