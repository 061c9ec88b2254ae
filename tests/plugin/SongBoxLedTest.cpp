// The song box hands its opening to its owner; the LED toggle's lamp and text.
#include "views/LedToggle.h"
#include "views/SongBox.h"
#include "shell/Colours.h"
#include "tests/plugin/ViewSupport.h"

using namespace zevo::test;

namespace
{
int openMenus() { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }

// Lets the message loop run the box's asynchronous popup request.
void pump (int ms = 60) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

struct SongBoxRig
{
    juce::Component parent;
    SongBox box;
    int opened = 0;

    SongBoxRig()
    {
        parent.setSize (300, 100);
        parent.addAndMakeVisible (box);
        box.setBounds (10, 10, 200, 24);
        box.addItem ("Chords of the key", 1);
        box.addItem ("Song", 2);
        box.setSelectedId (2, juce::dontSendNotification);
        box.onOpen = [this] { ++opened; };
    }
    ~SongBoxRig() { juce::PopupMenu::dismissAllActiveMenus(); }
};
} // namespace

TEST (SongBox, ALeftClickOpensTheOwnersBrowserOnlyWhenEveryParentIsEnabled)
{
    SongBoxRig rig;
    const struct { juce::ModifierKeys mods; bool boxOn, parentOn; int opened; } rows[] = {
        { juce::ModifierKeys::leftButtonModifier, true, true, 1 },
        { juce::ModifierKeys::rightButtonModifier, true, true, 0 },
        { juce::ModifierKeys::leftButtonModifier, false, true, 0 },
        { juce::ModifierKeys::leftButtonModifier, true, false, 0 },
    };
    for (const auto& row : rows)
    {
        rig.opened = 0;
        rig.box.setEnabled (row.boxOn);
        rig.parent.setEnabled (row.parentOn);
        rig.box.mouseDown (mouseEvent (rig.box, { 20, 12 }, row.mods));
        rig.box.mouseDrag (mouseEvent (rig.box, { 60, 30 }, row.mods, { 20, 12 }));
        rig.box.mouseUp (mouseEvent (rig.box, { 20, 12 }, {}));
        pump();
        EXPECT_EQ (rig.opened, row.opened);
        EXPECT_FALSE (rig.box.isPopupActive());
        EXPECT_EQ (openMenus(), 0);
    }
    EXPECT_EQ (rig.box.getSelectedId(), 2); // the box keeps its item and text
    EXPECT_EQ (rig.box.getText(), "Song");
}

TEST (SongBox, OpeningFromTheKeyboardCallsOnOpenAndLeavesNoMenu)
{
    SongBoxRig rig;
    EXPECT_TRUE (rig.box.keyPressed (juce::KeyPress (juce::KeyPress::returnKey))); // marks the menu active, opens later
    EXPECT_TRUE (rig.box.isPopupActive());
    pump();
    EXPECT_EQ (rig.opened, 1);
    EXPECT_FALSE (rig.box.isPopupActive());
    EXPECT_EQ (openMenus(), 0);

    // showPopup itself, as accessibility and the combo box's other paths call it.
    rig.box.showPopup();
    EXPECT_EQ (rig.opened, 2);
    EXPECT_FALSE (rig.box.isPopupActive());
}

TEST (SongBox, AHandlerThatDeletesTheBoxIsSafe)
{
    auto box = std::make_unique<SongBox>();
    box->onOpen = [&box] { box.reset(); };
    box->showPopup(); // hidePopup must not run on the deleted box
    EXPECT_EQ (box, nullptr);
}

TEST (SongBox, WithoutOnOpenItIsAPlainComboBox)
{
    SongBoxRig rig;
    rig.box.onOpen = nullptr;
    juce::Component window;
    window.setSize (400, 300);
    window.addAndMakeVisible (rig.parent);
    window.addToDesktop (0);
    window.setVisible (true);
    // The combo box's own press: it marks its menu active and asks for its popup.
    rig.box.mouseDown (mouseEvent (rig.box, { 20, 12 }));
    EXPECT_TRUE (rig.box.isPopupActive());
    rig.box.hidePopup();
    // A drag after the press asks again (the popup of a drag).
    rig.box.mouseDrag (mouseEvent (rig.box, { 60, 30 }, juce::ModifierKeys::leftButtonModifier, { 20, 12 }));
    EXPECT_TRUE (rig.box.isPopupActive());
    rig.box.mouseUp (mouseEvent (rig.box, { 60, 30 }, {}, { 20, 12 }));
    pump();
    rig.box.hidePopup();
    EXPECT_EQ (rig.opened, 0);
    window.removeFromDesktop();
}

TEST (LedToggle, LampGlowAndTextByStateAndHover)
{
    LanguageScope english (1);
    LedToggle led ("Sync");
    led.setSize (80, 21); // c = 6: the lamp (3, 6, 9, 9) centred on (7.5, 10.5)

    auto draw = [&] (bool on, bool hover)
    {
        led.setToggleState (on, juce::dontSendNotification);
        auto image = clearImage (80, 21);
        juce::Graphics g (image);
        led.paintButton (g, hover, false);
        return image;
    };
    for (bool hover : { false, true })
    {
        const auto lit = draw (true, hover);
        EXPECT_TRUE (close (at (lit, 7, 10), colours::text, 4));                   // the centre square
        EXPECT_TRUE (close (at (lit, 3, 10), colours::text, 30));                  // the outline
        EXPECT_NEAR ((int) at (lit, 0, 10).getAlpha(), 0x12 * 2, 6);               // outside the lamp: two glows
        EXPECT_GT (maxAlpha (lit, { 20, 0, 60, 21 }), 0x80);                       // the text
    }
    EXPECT_EQ (draw (true, false).getPixelAt (7, 10), draw (true, true).getPixelAt (7, 10));
    for (bool hover : { false, true })
    {
        const auto unlit = draw (false, hover);
        EXPECT_TRUE (close (at (unlit, 7, 10), colours::dim.withAlpha ((juce::uint8) (hover ? 0x99 : 0x66)), 3));
        EXPECT_EQ (at (unlit, 0, 10).getAlpha(), 0); // no glow
        EXPECT_EQ (at (unlit, 5, 3).getAlpha(), 0);
    }
    // The text: text colour when on, dim when off.
    auto brightest = [] (const juce::Image& image)
    {
        juce::Colour best;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 20; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                    best = image.getPixelAt (x, y);
        return best;
    };
    EXPECT_TRUE (close (brightest (draw (true, false)), colours::text, 12));
    EXPECT_TRUE (close (brightest (draw (false, false)), colours::dim, 12));
}

TEST (LedToggle, ASmallToggleCentresItsLampOnHalfTheHeightAndALongTextEndsInside)
{
    LanguageScope english (1);
    LedToggle led ("On");
    led.setToggleState (true, juce::dontSendNotification);
    led.setSize (60, 5); // c = -2: the lamp stands partly above the button
    auto image = clearImage (60, 5);
    {
        juce::Graphics g (image);
        led.paintButton (g, false, false);
    }
    EXPECT_TRUE (close (at (image, 7, 2), colours::text, 4)); // centre square around (7.5, 2.5)

    // A text longer than the button ends in its ellipsis inside the button, not cut by its edge.
    LedToggle longText ("Journey of a very long translated text");
    longText.setSize (90, 20);
    auto textImage = clearImage (200, 20); // wider than the button: a text box past its edge would show
    {
        juce::Graphics g (textImage);
        longText.paintButton (g, false, false);
    }
    EXPECT_LE (inkBounds (textImage).getRight(), 90);
    EXPECT_GT (inkBounds (textImage).getRight(), 70);
}
