#include "editor/PluginEditor.h"
#include "shell/Colours.h"
#include "shell/I18n.h"
#include "shell/Resources.h"

// Everything of the window that is no child: drawn in layers, each from the layout's
// rectangles and the children's bounds. Paint only reads.
namespace
{
bool cjk() { return zevo::fonts::cjkLanguage(); }

juce::Font boldFont (float size, float kerning)
{
    return juce::Font (size, juce::Font::bold).withExtraKerningFactor (kerning);
}

juce::Font rowCaptionFont() { return boldFont (cjk() ? 13.0f : 10.0f, cjk() ? 0.036f : 0.18f); }

int whiteKeysBetween (int low, int high)
{
    int count = 0;
    for (int n = juce::jmax (0, low); n <= juce::jmin (127, high); ++n)
    {
        const int pc = n % 12;
        count += (pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10) ? 0 : 1;
    }
    return count;
}
} // namespace

void TolvaneChordsEditor::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    g.fillAll (colours::bg);
    if (background.isValid())
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageTransformed (background, juce::AffineTransform::scale ((float) W / (float) background.getWidth(),
                                                                          (float) H / (float) background.getHeight()));
    }
    paintThruSkin (g);
    paintHeader (g);
    paintGlass (g);

    // The sky over the PLAY panel, between its glass and its edge.
    if (currentTab == 0)
        journey.paintSky (g, skyArea, playGlow);

    auto edge = skyArea.translated (0.5f, 0.5f);
    edge.setSize (juce::jmax (0.0f, edge.getWidth() - 1.0f), juce::jmax (0.0f, edge.getHeight() - 1.0f));
    g.setColour (colours::edge);
    g.drawRoundedRectangle (edge, 4.0f, 1.0f);

    paintRowCaptions (g);

    // The sun last, so its light spills over the panel.
    if (journey.isVisible() && playGlow >= 0.01f)
        journey.paintSun (g, journey.getBounds().toFloat(), playGlow);
}

void TolvaneChordsEditor::paintThruSkin (juce::Graphics& g)
{
    const auto strip = zevo::res::buttonSkin();
    if (! strip.isValid() || strip.getHeight() < 828 || ! thruButton.isVisible())
        return;
    const auto b = thruButton.getBounds().toFloat();
    const float s = b.getHeight() / 21.0f;
    const bool down = thruButton.isDown();
    // The picture overhangs the button by 24 s on every side.
    const auto area = juce::Rectangle<float>::leftTopRightBottom (
        (float) juce::roundToInt (b.getX() - 24.0f * s), (float) juce::roundToInt (b.getY() - 24.0f * s),
        (float) juce::roundToInt (b.getRight() + 24.0f * s),
        (float) juce::roundToInt (b.getY() - 24.0f * s) + (float) juce::roundToInt (69.0f * s));
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    zevo::res::drawSkin (g, area, thruButton.getToggleState(), down, ! down && thruButton.isOver());
}

void TolvaneChordsEditor::paintHeader (juce::Graphics& g)
{
    const int W = getWidth();
    if (const auto* logo = zevo::res::tolvaneLogo())
        logo->drawWithin (g, { 24.0f, 51.0f, 124.0f, 12.0f },
                          juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid, 0.9f);
    else
    {
        g.setColour (colours::text.withAlpha ((juce::uint8) 0xe6));
        g.setFont (juce::Font (zevo::res::typeface (zevo::res::Face::light)).withHeight (18.0f).withExtraKerningFactor (0.42f));
        g.drawText (tr ("TOLVANE"), 24, 40, 220, 26, juce::Justification::centredLeft, true);
    }

    if (const auto* title = zevo::res::titleArt())
        title->drawWithin (g, { (float) (W / 2 - 79), 24.0f, 158.0f, 79.828568f }, juce::RectanglePlacement::centred, 1.0f);
    else
    {
        g.setColour (colours::text.withAlpha ((juce::uint8) 0xb2));
        g.setFont (juce::Font (zevo::res::typeface (zevo::res::Face::semiBold)).withHeight (21.0f).withExtraKerningFactor (0.5f));
        g.drawText (tr ("Orvanto Rava"), W / 2 - 215, 14, 440, 28, juce::Justification::centred, false);
        g.setColour (colours::text);
        g.setFont (juce::Font (zevo::res::titleTypeface()).withHeight (66.0f).withExtraKerningFactor (0.155f));
        g.drawText ("ZEVO", W / 2 - 215, 42, 440, 70, juce::Justification::centred, false);
    }

    g.setColour (colours::text.withAlpha ((juce::uint8) 0x73));
    g.setFont (boldFont (11.0f, cjk() ? 0.03f : 0.15f));
    g.drawText (versionText, W - 262, 30, 196, 16, juce::Justification::centredRight, false);

    g.setColour (colours::dim);
    g.setFont (boldFont (cjk() ? 13.0f : 10.0f, cjk() ? 0.024f : 0.12f));
    const auto song = songCaptionArea.withWidth (juce::jmax (0, songCaptionArea.getWidth() - 8));
    g.drawText (tr ("SONG"), song, juce::Justification::centredRight, false);

    // "C0" under the chord-key keyboard's first white key.
    const int whites = whiteKeysBetween (playedRava.lowNote, playedRava.highNote);
    const int k = whites > 0 ? playedRava.getWidth() / whites : 0;
    g.setFont (juce::Font (10.0f, juce::Font::bold));
    g.drawText ("C0", playedRava.getX(), playedRava.getBottom() + 1, juce::jmax (20, k), 13,
                juce::Justification::centred, false);

    if (chordNameBox.getWidth() > 0 && chordNameBox.getHeight() > 0)
    {
        const auto box = chordNameBox.reduced (1.0f);
        g.setColour (colours::glass);
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (colours::edge.withAlpha ((juce::uint8) 0x99));
        g.drawRoundedRectangle (box, 4.0f, 1.2f);
    }
}

void TolvaneChordsEditor::paintGlass (juce::Graphics& g)
{
    // Frosted: the blurred backdrop under the sky panel and the keyswitch box.
    if (skyImage.isValid())
    {
        const auto stretch = juce::AffineTransform::scale ((float) getWidth() / (float) skyImage.getWidth(),
                                                           (float) getHeight() / (float) skyImage.getHeight());
        for (const auto& area : { skyArea, keyswitchDisplay.getBounds().toFloat().reduced (1.0f) })
        {
            if (area.isEmpty())
                continue;
            juce::Graphics::ScopedSaveState saved (g);
            juce::Path clip;
            clip.addRoundedRectangle (area, 4.0f);
            g.reduceClipRegion (clip);
            g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
            g.drawImageTransformed (skyImage, stretch);
        }
    }
    g.setColour (colours::glass);
    g.fillRoundedRectangle (skyArea, 4.0f);
}

void TolvaneChordsEditor::paintRowCaptions (juce::Graphics& g)
{
    auto caption = [&g] (const char* text, juce::Rectangle<int> box)
    {
        g.drawText (tr (text), box.getX(), box.getY(), box.getWidth(), 26, juce::Justification::centredLeft, false);
    };
    g.setColour (colours::dim);
    g.setFont (rowCaptionFont());
    if (currentTab == 0)
    {
        if (! journeyShown && ! scaleShown)
        {
            caption ("SONG", songRowCaption);
            caption ("WAYS", waysRowCaption);
        }
        caption ("FEEL", feelRowCaption);
    }
    else if (currentTab == 1)
    {
        caption ("ARP", arpCaptionArea);
        caption ("GROOVE", grooveCaptionArea);
        caption ("VOICES", voicesCaptionArea);
    }
}
