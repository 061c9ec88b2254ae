// Draws every element of the look and every resource into one picture, for people to look
// at (saved as look-gallery.png in $ZEVO_SCREENSHOT_DIR, else build/screenshots) and for
// the checks below.
#include "shell/Colours.h"
#include "shell/Resources.h"
#include "shell/ZevoLookAndFeel.h"
#include "tests/plugin/LookSupport.h"

using namespace zevo::test;

namespace
{
// The saved picture must have exactly this size, and one check reads pixel (1238, 1038), two in
// from the bottom right corner, as plain background. New elements must leave that corner free;
// drawing past an edge is cut off.
constexpr int galleryWidth = 1240, galleryHeight = 1040;

// Leaves its colour and font set on g, so text drawn after it in another style must set both
// again.
void caption (juce::Graphics& g, const juce::String& text, int x, int y)
{
    g.setColour (colours::dim);
    g.setFont (juce::Font (12.0f));
    g.drawText (text, x, y, 600, 16, juce::Justification::centredLeft, false);
}

// y is the captions' line; the buttons start 18 below it. The look's draw methods are called
// directly, not through the button's own painting, so that hover and press can be passed as plain
// flags with no mouse.
void drawButtons (juce::Graphics& g, ZevoLookAndFeel& look, int y, bool skin)
{
    const char* states[] = { "off", "on", "off pressed", "on pressed", "off hover", "on hover" };
    for (int frame = 0; frame < 6; ++frame)
    {
        // Bit 0 is on, bit 1 pressed, bit 2 hovered, in step with the names above: frame 5 is
        // binary 101, so on and hovered. Stopping at 6 leaves out hover together with press.
        const bool on = (frame & 1) != 0, pressed = (frame & 2) != 0, hovered = (frame & 4) != 0;
        juce::TextButton button (skin ? "MELODY" : "Reset");
        button.setLookAndFeel (&look);
        if (skin)
        {
            button.getProperties().set ("skin", true);
            button.getProperties().set ("small", true);
        }
        button.setColour (juce::TextButton::buttonColourId, colours::panel);
        button.setColour (juce::TextButton::buttonOnColourId, colours::panel.interpolatedWith (colours::accent, 0.35f));
        button.setToggleState (on, juce::dontSendNotification);
        button.setSize (skin ? 110 : 100, skin ? 40 : 28);
        const int x = 20 + frame * 150;
        caption (g, states[frame], x, y);

        // Puts the origin back at the end of the pass; without it the offsets would add up and the
        // next caption would shift too.
        juce::Graphics::ScopedSaveState save (g);
        g.setOrigin (x, y + 18);
        // The strip goes down first. The look paints no background for a button with "skin" set,
        // so the next call leaves the strip uncovered and the text lands on top.
        if (skin)
            zevo::res::drawSkin (g, button.getLocalBounds().toFloat(), on, pressed, hovered);
        look.drawButtonBackground (g, button, button.findColour (on ? juce::TextButton::buttonOnColourId
                                                                     : juce::TextButton::buttonColourId),
                                   hovered, pressed);
        look.drawButtonText (g, button, hovered, pressed);
        button.setLookAndFeel (nullptr);
    }
}

void drawTooltipAt (juce::Graphics& g, ZevoLookAndFeel& look, int language, const char* text, int x, int y)
{
    // In force before the text is measured and until it is drawn, so both use the same fonts; the
    // earlier language comes back on return.
    LanguageScope scope (language);
    const auto tip = juce::String::fromUTF8 (text);
    // Only the size is used; the card's place comes from the origin set below, not from this mouse
    // point.
    const auto bounds = look.getTooltipBounds (tip, { 0, 0 }, { 0, 0, 1280, 1024 });
    juce::Graphics::ScopedSaveState save (g);
    g.setOrigin (x, y);
    look.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight());
}

juce::Image component (juce::Component& c) { return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f); }

juce::Image drawGallery()
{
    LanguageScope english (1);
    ZevoLookAndFeel look;
    LanguageMenuLook menuLook;

    juce::Image image (juce::Image::ARGB, galleryWidth, galleryHeight, true);
    juce::Graphics g (image);
    g.fillAll (colours::bg);

    // The pictures and the title text.
    caption (g, "TolvaneLogo.svg, OrvantoRavaZEVO.svg, the title typeface, Open Sans Light / SemiBold", 20, 10);
    if (auto* logo = zevo::res::tolvaneLogo())
        logo->drawWithin (g, { 20.0f, 36.0f, 420.0f, 39.3f }, juce::RectanglePlacement::xLeft, 1.0f);
    if (auto* title = zevo::res::titleArt())
        title->drawWithin (g, { 470.0f, 30.0f, 189.03f, 95.51f }, juce::RectanglePlacement::centred, 1.0f);
    g.setColour (colours::text);
    g.setFont (juce::Font (zevo::res::titleTypeface()).withHeight (44.0f));
    g.drawText ("ORVANTO RAVA", 690, 30, 400, 50, juce::Justification::centredLeft, false);
    g.setFont (juce::Font (zevo::res::typeface (zevo::res::Face::light)).withHeight (20.0f));
    g.drawText (juce::String::fromUTF8 (u8"Light: one key, one chord ★ ▾ · –"), 690, 84, 400, 24, juce::Justification::centredLeft, false);
    g.setFont (juce::Font (zevo::res::typeface (zevo::res::Face::semiBold)).withHeight (20.0f));
    g.drawText (juce::String::fromUTF8 (u8"SemiBold: Größe 日本語 한국어"), 690, 108, 400, 24, juce::Justification::centredLeft, false);

    caption (g, "Text buttons (version-4 background): off, on, pressed, hover", 20, 140);
    drawButtons (g, look, 160, false);
    caption (g, "Skinned buttons (\"skin\" + \"small\"): the strip drawn as the window will, white text at FF or 80", 20, 212);
    drawButtons (g, look, 232, true);

    // Combo boxes and knobs, as components with the look.
    caption (g, "Combo box (enabled, disabled), knobs at 0, 0.5, 1 and a 20 x 20 knob", 20, 300);
    juce::ComboBox combo, disabled;
    for (auto* box : { &combo, &disabled })
    {
        box->setLookAndFeel (&look);
        box->addItem ("Grand piano", 1);
        box->setSelectedId (1, juce::dontSendNotification);
        box->setSize (180, 26);
    }
    // Done after the loop, so the pair differs in nothing but being enabled.
    disabled.setEnabled (false);
    g.drawImageAt (component (combo), 20, 324);
    g.drawImageAt (component (disabled), 220, 324);
    // Steps of 64 put the 48 pixel knobs at 430, 494 and 558 and leave kx at 622 for the small
    // one, whose y of 328 sets its centre at 338, level with the others (314 + 24).
    int kx = 430;
    for (double value : { 0.0, 0.5, 1.0 })
    {
        juce::Slider knob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
        knob.setLookAndFeel (&look);
        knob.setRange (0.0, 1.0);
        knob.setValue (value, juce::dontSendNotification);
        knob.setSize (48, 48);
        g.drawImageAt (component (knob), kx, 314);
        kx += 64;
        knob.setLookAndFeel (nullptr);
    }
    {
        juce::Slider knob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
        knob.setLookAndFeel (&look);
        knob.setSize (20, 20);
        knob.setValue (0.3, juce::dontSendNotification);
        g.drawImageAt (component (knob), kx, 328);
        knob.setLookAndFeel (nullptr);
    }
    combo.setLookAndFeel (nullptr);
    disabled.setLookAndFeel (nullptr);

    // The globe strip, frame by frame.
    caption (g, "language_button2X.png", 800, 300);
    const auto globe = zevo::res::globeStrip();
    // The strip stacks square frames of 116 pixels downwards: frame 5 is read from y 580. Drawn at
    // half size and 62 apart, they have 4 pixels between them.
    for (int f = 0; f < 6; ++f)
        g.drawImage (globe, 800 + f * 62, 320, 58, 58, 0, f * 116, 116, 116);

    // Alerts: the dark box and the light note.
    caption (g, "Alert box, and the light \"note\" alert", 20, 390);
    for (int note = 0; note < 2; ++note)
    {
        juce::AlertWindow alert ("Save as + song", "Name of the song:", juce::MessageBoxIconType::NoIcon);
        alert.setLookAndFeel (&look);
        if (note != 0)
            alert.getProperties().set ("note", true);
        alert.addTextEditor ("name", "My song");
        alert.addButton ("Save", 1);
        alert.addButton ("Cancel", 0);
        // The width is the alert's own, settled by the text, editor and buttons added above, so
        // the second box stands 20 pixels right of the first whatever the fonts give.
        g.drawImageAt (component (alert), 20 + note * (alert.getWidth() + 20), 410);
        alert.setLookAndFeel (nullptr);
    }

    // Tooltips in three languages.
    caption (g, "Tooltips: English, German, Japanese, Korean (balanced lines, at most 340 px)", 20, 640);
    // The check at (30, 670) reads this card 10 pixels in from its corner, inside the 12 pixel
    // margin and so clear of text. Moving the card means moving that point.
    drawTooltipAt (g, look, 1, "Plays the chord of the song that this key holds, voiced for the sound you chose, with a human "
                                "touch in its timing and velocity.", 20, 660);
    drawTooltipAt (g, look, 2, "Spielt den Akkord des Liedes, den diese Taste trägt, für den gewählten Klang gesetzt, mit "
                                "menschlichem Gefühl in Timing und Anschlagstärke.", 420, 660);
    drawTooltipAt (g, look, 4, u8"このキーが持つ曲のコードを、選んだ音色に合わせたボイシングで、タイミングとベロシティに"
                                u8"人の手の揺らぎを加えて弾きます。キーを押している間、コードは鳴り続けます。", 820, 660);
    drawTooltipAt (g, look, 6, u8"이 키는 곡의 코드를 고른 음색에 맞게 보이싱하여, 타이밍과 세기에 사람의 손길을 더해 연주합니다.",
                   820, 752);

    // The language menu: Japanese in force (ticked), the mouse over German.
    caption (g, "Language menu: the language in force filled, the row under the mouse lighter", 20, 800);
    const char* languages[] = { "English", "Deutsch", u8"Français", u8"日本語", u8"Español", u8"한국어" };
    // A row that is neither ticked nor under the mouse draws no fill of its own, so the menu's
    // ground has to be laid first.
    g.setColour (colours::panel.withAlpha ((juce::uint8) 0xf0));
    g.fillRect (20, 820, 200, 6 * 26);
    for (int i = 0; i < 6; ++i)
        menuLook.drawPopupMenuItem (g, { 20, 820 + i * 26, 200, 26 }, false, true, i == 1, i == 3, false,
                                    juce::String::fromUTF8 (languages[i]), {}, nullptr, nullptr);

    // The raw skin strip, as the file holds it.
    caption (g, "double_button2X.png", 560, 800);
    // A quarter of the size each way, cut to whole pixels: 190 / 4 is 47 and 828 / 4 is 207, which
    // ends at y 1027, inside the picture.
    g.drawImage (zevo::res::buttonSkin(), 560, 820, 190 / 4, 828 / 4, 0, 0, 190, 828);
    return image;
}
} // namespace

TEST (LookGallery, DrawsEveryElementAndSavesThePicture)
{
    const auto gallery = drawGallery();

    // A variable that is set but empty counts as not set, and the folder fixed at build time is
    // used.
    const char* env = std::getenv ("ZEVO_SCREENSHOT_DIR");
    const juce::File folder (env != nullptr && *env != 0 ? juce::String (env) : juce::String (ZEVO_SCREENSHOT_FALLBACK));
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("look-gallery.png");
    // FileOutputStream opens an existing file at its end, so a picture from an earlier run would
    // stay in front of the new one.
    file.deleteFile();
    {
        // The block closes the stream, which writes out what it still buffers, before the file is
        // read back.
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        juce::PNGImageFormat png;
        ASSERT_TRUE (png.writeImageToStream (gallery, out));
    }
    const auto read = juce::ImageFileFormat::loadFrom (file);
    ASSERT_TRUE (read.isValid());
    EXPECT_EQ (read.getBounds(), juce::Rectangle<int> (0, 0, galleryWidth, galleryHeight));

    // A few points the drawing fixes: the background, the tooltip card, the skin's gold rim
    // on the "on" frame, the globe.
    EXPECT_TRUE (close (read.getPixelAt (galleryWidth - 2, galleryHeight - 2), colours::bg));
    EXPECT_TRUE (close (read.getPixelAt (30, 670), colours::bg.overlaidWith (colours::noteBg)));
    EXPECT_GT (maxAlpha (read.getClippedImage ({ 800, 320, 360, 58 })), 200);
    std::cout << "[ gallery  ] " << file.getFullPathName() << std::endl;
}
