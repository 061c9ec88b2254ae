// The form strip as the window will show it, with its child controls and the window's look,
// in English and in Japanese: saved as form-strip.png for people to look at.
#include "shell/Colours.h"
#include "shell/Resources.h"
#include "shell/ZevoLookAndFeel.h"
#include "tests/plugin/FormStripSupport.h"
#include "tests/plugin/LookSupport.h"
#include "tests/support/XDisplay.h"

#include <limits>

using namespace zevo::test;

namespace
{
// Sixteen parts, as many as the strip takes, so these rows show no add cell. Index 3, drawn as the
// playing part, is B3:8+2, with a way, a length and a key shift. Index 10, drawn as the hovered
// one, is S:16@A#77, with an octave and a variation of its own.
const char* longForm = "I2:4@C A:8#12 P:4 B3:8+2 A P:4 B:8-3 C:8 B8:8+1 B:8+1 S:16@A#77 A:8 C1 B:8+5 B O1:4";

// Fills in by hand what the processor would otherwise supply, so no audio runs here. A hover of -1
// means no part is under the mouse.
juce::Image drawStrip (ZevoLookAndFeel& look, const char* form, int now, int hover)
{
    FormStrip strip;
    strip.setLookAndFeel (&look);
    strip.setSize (900, 134);
    strip.parse (form);
    // A part without a length has bars 0 and is given 8 here, since no processor has worked out
    // its real length.
    for (int i = 0; i < strip.items.size(); ++i)
        strip.partBars[i] = strip.items[i].bars > 0 ? strip.items[i].bars : 8;
    strip.nowIndex = now;
    strip.hoverIndex = hover;
    strip.progress = 0.6f;
    strip.leftText = trf ("%1 bars", 3);
    // The limit is a millisecond clock time. The largest value keeps the highlight on whenever the
    // snapshot is taken; the hovered picture has it off.
    strip.highlightUntil = hover < 0 ? std::numeric_limits<uint32_t>::max() : 0;
    strip.songVariation = 42;
    strip.variationField.setText ("42", juce::dontSendNotification);
    auto image = strip.createComponentSnapshot (strip.getLocalBounds(), true, 1.0f);
    strip.setLookAndFeel (nullptr);
    return image;
}
} // namespace

TEST (FormStripScreenshot, LongFormInEnglishAndJapanese)
{
    // The fixture's Japanese has glyphs in the embedded faces: nothing draws as a box.
    const auto fixture = juce::String::fromUTF8 (stripJapanese());
    // Only characters above U+2FFF are looked up, which takes in the kana and kanji; the Latin
    // keys and punctuation of the fixture are passed over.
    for (auto c = fixture.getCharPointer(); ! c.isEmpty(); ++c)
        if (*c > 0x2fff)
        {
            EXPECT_TRUE (zevo::res::covers (zevo::res::Face::cjkRegular, *c)) << (int) *c;
            EXPECT_TRUE (zevo::res::covers (zevo::res::Face::cjkBold, *c)) << (int) *c;
        }

    // A strip is 134 high, so rows of 140 leave 6 between them; 920 is its 900 plus a margin of 10
    // on each side.
    const int rowHeight = 140;
    juce::Image sheet (juce::Image::ARGB, 920, rowHeight * 6 + 10, true);
    juce::Graphics g (sheet);
    g.fillAll (colours::bg);
    int y = 10;
    auto add = [&] (const juce::Image& image)
    {
        g.drawImageAt (image, 10, y);
        y += rowHeight;
    };

    {
        // The language scope opens before the look and the strips are made and outlives them, so
        // their texts are looked up in that language.
        LanguageScope english (1);
        ZevoLookAndFeel look;
        add (drawStrip (look, longForm, 3, -1));
        add (drawStrip (look, longForm, 3, 10));
        add (drawStrip (look, "", 0, -1));
    }
    {
        LanguageScope japanese (4);
        TranslationScope texts (stripJapanese());
        ZevoLookAndFeel look;
        // The probe is never drawn. It shows that the Japanese texts are really in use, which a
        // picture alone would not fail on.
        FormStrip probe;
        probe.parse (longForm);
        probe.nowIndex = 3;
        EXPECT_TRUE (probe.descriptionText (3).startsWith (juce::String::fromUTF8 (u8"いま  B")));
        add (drawStrip (look, longForm, 3, -1));
        add (drawStrip (look, longForm, 3, 10));
        add (drawStrip (look, "", 0, -1));
    }
    EXPECT_GT (maxAlpha (sheet), 0);
    const auto file = writePng (sheet, "form-strip.png");
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
}
