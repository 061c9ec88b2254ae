// Every small view of the window in its main states, in English, German and Japanese (the
// test translation table), drawn into one picture for people to look at: views-gallery.png
// in $ZEVO_SCREENSHOT_DIR, else build/screenshots.
#include "views/AboutPanel.h"
#include "views/KeyswitchDisplay.h"
#include "views/LanguageButton.h"
#include "views/LedToggle.h"
#include "views/LibraryLink.h"
#include "views/ModWheelView.h"
#include "views/NoteOverlay.h"
#include "views/PedalView.h"
#include "views/RomanBox.h"
#include "views/RunLamps.h"
#include "views/SegmentedChoice.h"
#include "views/SongBox.h"
#include "views/StepArrow.h"
#include "views/SubtleTabs.h"
#include "views/SwingLetters.h"
#include "views/TipsLabel.h"
#include "views/WayHomeView.h"
#include "processor/PluginProcessor.h"
#include "shell/Colours.h"
#include "shell/ZevoLookAndFeel.h"
#include "tests/plugin/TranslationFixture.h"
#include "tests/plugin/ViewSupport.h"

using namespace zevo::test;

namespace
{
// Draws three columns side by side into one image, saves it as a PNG and reads the file back to
// check it. The test owns the image and one processor, and drawColumn fills a column under its own
// translation, with a Column as the cursor that moves down the rows. Views are set up by hand,
// hover included, since none of them is on screen. The width is three columns of 640 and a margin
// of 20 at each side, 1960 in all; a row added to drawColumn needs the height and the sampled
// areas checked again.
constexpr int columnWidth = 640, galleryWidth = 3 * columnWidth + 40, galleryHeight = 1340;

// A cursor over the shared graphics context: put leaves y alone, so several views can stand in one
// row, and next moves past the row. It is filled as an aggregate, { g, x }, so the order of the
// members matters.
struct Column
{
    juce::Graphics& g;
    int x;
    int y = 20;

    void caption (const juce::String& text)
    {
        g.setColour (colours::dim.withAlpha ((juce::uint8) 0xb0));
        g.setFont (juce::Font (11.0f));
        g.drawText (text, x, y, columnWidth - 20, 14, juce::Justification::centredLeft, false);
        y += 16;
    }

    // Paints the view at (x + dx, y) at its own size; the next row starts below the tallest.
    void put (juce::Component& view, int dx, int w, int h)
    {
        // The size comes first, so that the view has laid out its children before they are
        // painted.
        view.setSize (w, h);
        // Restores origin and clip at the end of put; without it the next view's offset would add
        // to this one's.
        juce::Graphics::ScopedSaveState save (g);
        g.setOrigin (x + dx, y);
        // The clip is in the view's own coordinates, as the origin has already moved.
        g.reduceClipRegion (0, 0, w, h);
        view.paintEntireComponent (g, true);
    }

    void next (int h) { y += h + 10; }
};

// The language must be 0 to 4, because it indexes the names below. The processor is shared by the
// columns, so a parameter set here keeps its value for the next one.
void drawColumn (juce::Graphics& g, int x, int language, TolvaneChordsProcessor& processor)
{
    // In force before any text is looked up, since tr returns the translation of that moment.
    TranslationScope scope (language);
    ZevoLookAndFeel look;
    Column c { g, x };

    g.setColour (colours::text);
    g.setFont (juce::Font (16.0f, juce::Font::bold));
    const char* names[] = { "", "English", "Deutsch", "", u8"日本語" };
    g.drawText (juce::String::fromUTF8 (names[language]), x, c.y, columnWidth - 20, 20, juce::Justification::centredLeft, false);
    c.y += 28;

    c.caption ("Tab row: FORM selected, RECORD marked (red dot), MOTION under the mouse");
    SubtleTabs tabs;
    for (auto* t : { "PLAY", "MOTION", "FORM", "RECORD", "SETTINGS", "ABOUT", "SONG LAB" })
        tabs.tabs.add (tr (t));
    // These are indexes into the tabs as added: SONG LAB, index 6, is listed fourth. The three
    // settings below use the same indexes, not places in this list, so 3 means RECORD.
    tabs.order = { 0, 1, 2, 6, 3, 4, 5 };
    tabs.selected = 2;
    tabs.markedTab = 3;
    tabs.hoverTab = 1;
    c.put (tabs, 0, 600, 30);
    c.next (30);

    c.caption ("LED toggles: on, off, off under the mouse; song box");
    LedToggle sync (tr ("Sync")), journey (tr ("Journey")), scale (tr ("Scale"));
    sync.setToggleState (true, juce::dontSendNotification);
    c.put (sync, 0, 110, 21);
    c.put (journey, 120, 110, 21);
    {
        // The toggle is painted through paintButton, whose first flag gives the look under the
        // mouse; put would paint it with its real mouse state. Origin and state are therefore
        // handled here.
        juce::Graphics::ScopedSaveState save (g);
        scale.setSize (110, 21);
        g.setOrigin (c.x + 240, c.y);
        scale.paintButton (g, true, false);
    }
    SongBox song;
    song.setLookAndFeel (&look);
    song.addItem ("Velvet Lounge", 2);
    song.setSelectedId (2, juce::dontSendNotification);
    c.put (song, 380, 200, 24);
    c.next (24);

    c.caption ("Segmented choices: plain (Some chosen), dot style (Natural chosen)");
    auto& grace = *processor.apvts.getParameter ("liveGrace");
    // The host's call takes a value from 0 to 1, so index 2, Some, is converted first.
    grace.setValueNotifyingHost (grace.convertTo0to1 (2.0f));
    SegmentedChoice plain (grace, { "Off", "Few", "Some", "Many" });
    c.put (plain, 0, 280, 28);
    // No value is set for this parameter, so the caption's Natural holds only while the processor
    // starts with that choice.
    auto& balance = *processor.apvts.getParameter ("velFeel");
    SegmentedChoice dots (balance, { "Even", "Natural", "Lively" });
    dots.dotStyle = true;
    c.put (dots, 300, 280, 40);
    c.next (40);

    c.caption ("Swing letters at 58 (C lit); globe frames 0, 1, 4, 5; step arrows (right one under the mouse)");
    SwingLetters swing;
    swing.value = 58.0f;
    c.put (swing, 0, 150, 24);
    // Bit 0 of f opens the menu and f from 2 up adds the mouse: f = 3 has both. The globes stand
    // at 170, 206, 242 and 278, clear of the arrows at 330.
    for (int f = 0; f < 4; ++f)
    {
        LanguageButton globe;
        globe.menuOpen = (f & 1) != 0;
        if (f >= 2)
            globe.mouseEnter (mouseEvent (globe, { 2, 2 }));
        c.put (globe, 170 + f * 36, 30, 30);
    }
    StepArrow back (-1), on (+1);
    on.mouseEnter (mouseEvent (on, { 2, 2 }));
    c.put (back, 330, 20, 24);
    c.put (on, 352, 20, 24);
    c.next (30);

    c.caption ("TRY NEXT line");
    TipsLabel tips;
    tips.setText (tr ("TRY NEXT") + juce::String::fromUTF8 (u8"   Dm7 · G7 · Cmaj7"), juce::dontSendNotification);
    c.put (tips, 0, 600, 22);
    c.next (22);

    c.caption ("Roman box; keyswitch display fresh, then settled");
    RomanBox roman;
    roman.text = "ii7";
    c.put (roman, 0, 86, 30);
    KeyswitchDisplay fresh, settled;
    fresh.action = "Bass: both octaves";
    fresh.detail = "D0";
    fresh.freshUntil = 1;
    settled.stateText = juce::String::fromUTF8 (u8"Bass deep  ·  Mid  ·  Close");
    c.put (fresh, 96, 330, 28);
    // The row takes the Roman box's 30, not the display's 28.
    c.next (30);
    c.put (settled, 96, 330, 28);
    c.next (28);

    c.caption ("Pedal up and down; wheel: gold, cyan (no auto fingers), grey (not climbing); run lamps 0, 1, 2");
    PedalView up, down;
    down.down = true;
    c.put (up, 0, 66, 54);
    c.put (down, 70, 66, 54);
    ModWheelView gold, cyan, grey;
    gold.value = 90; gold.step = 3;
    cyan.value = 30; cyan.step = 1; cyan.accentOn = false;
    grey.value = 64; grey.active = false;
    cyan.steps = 9;
    c.put (gold, 150, 66, 110);
    c.put (cyan, 220, 66, 110);
    c.put (grey, 290, 66, 110);
    // The lamps start at 370, 458 and 546; the last ends at 630, inside the column's 640.
    for (int lit = 0; lit < 3; ++lit)
    {
        RunLamps lamps;
        lamps.lit = lit;
        c.put (lamps, 370 + lit * 88, 84, 28);
    }
    c.next (110);

    c.caption ("Way home to the chorus, the second chord reached; way to the pre-chorus, last chord, blinking");
    WayHomeView way, pre;
    way.target = 2;
    way.ending = "Plagal";
    way.steps = { { "Dm7", "ii7" }, { "G7sus4", "V7sus4" }, { "G7", "V7" }, { "Cmaj7", "Imaj7" } };
    way.currentStep = 1;
    c.put (way, 0, 600, 44);
    c.next (44);
    pre.target = 4;
    // The blink follows the clock, so this box may differ in colour between two runs.
    pre.pulsing = true;
    pre.steps = { { "Am7", "vi7" }, { "Fmaj9", "IVmaj9" } };
    pre.currentStep = 1;
    c.put (pre, 0, 600, 44);
    c.next (44);

    c.caption ("Library link: centred, centred under the mouse, from the left");
    LibraryLink link, hovered, left;
    for (auto* l : { &link, &hovered, &left })
        l->text = trf ("%1 progressions", 762 + 3);
    hovered.mouseEnter (mouseEvent (hovered, { 1, 1 }));
    left.centred = false;
    c.put (link, 0, 600, 16);
    c.next (16);
    c.put (hovered, 0, 600, 16);
    c.next (16);
    c.put (left, 0, 600, 16);
    c.next (16);

    c.caption ("About card");
    AboutPanel about;
    about.version = tr ("Version") + " 1.0.30";
    c.put (about, 0, 600, 110);
    c.next (110);

    c.caption ("Note overlay (the melody tip)");
    NoteOverlay note;
    note.setLookAndFeel (&look);
    note.title = tr ("MELODY: the notes for your melody");
    note.body = tr (keys::tipBody);
    note.firstButton.setButtonText (tr ("Don't show again"));
    note.secondButton.setButtonText (tr ("Got it"));
    c.put (note, 0, 600, 380);
    // Detached while look still exists, so neither component refers to it when the locals are
    // destroyed.
    note.setLookAndFeel (nullptr);
    song.setLookAndFeel (nullptr);
}
} // namespace

TEST (ViewsGallery, DrawsEveryViewInThreeLanguagesAndSavesThePicture)
{
    TolvaneChordsProcessor processor;
    juce::Image gallery (juce::Image::ARGB, galleryWidth, galleryHeight, true);
    {
        // The context ends with this block, so the drawing is complete before the image is
        // encoded.
        juce::Graphics g (gallery);
        g.fillAll (colours::bg);
        int x = 20;
        for (int language : { 1, 2, 4 })
        {
            drawColumn (g, x, language, processor);
            x += columnWidth;
        }
    }

    const char* env = std::getenv ("ZEVO_SCREENSHOT_DIR");
    // An unset and an empty variable both lead to the fallback folder.
    const juce::File folder (env != nullptr && *env != 0 ? juce::String (env) : juce::String (ZEVO_SCREENSHOT_FALLBACK));
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("views-gallery.png");
    // A JUCE file stream opens an existing file at its end, so an old picture would stay in front
    // of the new one.
    file.deleteFile();
    {
        // The block closes the stream, which writes out its buffer before the file is read again.
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        juce::PNGImageFormat png;
        ASSERT_TRUE (png.writeImageToStream (gallery, out));
    }
    const auto read = juce::ImageFileFormat::loadFrom (file);
    ASSERT_TRUE (read.isValid());
    EXPECT_EQ (read.getBounds(), gallery.getBounds());
    // Each column holds its views: ink across the rows, and the note card's light face.
    for (int column = 0; column < 3; ++column)
    {
        const int x = 20 + column * columnWidth;
        EXPECT_GT (maxAlpha (read, { x, 60, 600, 30 }), 0);
        // The rows above bring the note to y = 924, and it ends at 1304. The loop takes 95 samples
        // from 960 down, along the middle of its 600 px, and more than 20 of them must be bright.
        int light = 0;
        for (int y = galleryHeight - 380; y < galleryHeight; y += 4)
            light += read.getPixelAt (x + 300, y).getBrightness() > 0.8f ? 1 : 0;
        EXPECT_GT (light, 20) << column;
    }
    std::cout << "[ gallery  ] " << file.getFullPathName() << std::endl;
}
