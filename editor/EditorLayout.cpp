/*
 * Places every control of the window by cutting strips off one shrinking rectangle, from the
 * header through the sky panel to the lower band. layoutHeader takes that rectangle by reference
 * so resized can go on below it; the other helpers work on their own copy. The play and motion
 * rows share the same three row positions, since they occupy the same panel on different tabs.
 * Several areas are only stored as fields here, with no component placed in them. Visibility is
 * read in places, so it must be settled before a layout runs.
 */
#include "editor/PluginEditor.h"
#include "shell/I18n.h"
#include "shell/ZevoLookAndFeel.h"

// One fixed layout: every tab's controls keep their places, the tab switch only decides
// what shows. Every cut takes at most what is left, so a small window squeezes to zero
// and never to a negative size.
namespace
{
using R = juce::Rectangle<int>;

// Shrinks the caller's rectangle and returns the piece. JUCE already stops at the size left; the
// jmax catches negative requests, which some callers produce in a narrow window.
R cutTop (R& area, int h) { return area.removeFromTop (juce::jmax (0, h)); }
R cutLeft (R& area, int w) { return area.removeFromLeft (juce::jmax (0, w)); }

// The width of the text's glyphs laid out on one line in the font.
float measure (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // The count of -1 takes in all glyphs, and true counts white space in the width as well.
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

// Rounds up so that a width of 47.2 reserves 48 px and the last glyph is not cut.
int textWidth (const juce::Font& font, const juce::String& text) { return (int) std::ceil (measure (font, text)); }

void captionAndControl (juce::Label& label, juce::Component& control, R caption, R box)
{
    label.setBounds (caption);
    control.setBounds (box);
}
} // namespace

void TolvaneChordsEditor::resized()
{
    const int W = getWidth(), H = getHeight();
    noteOverlay.setBounds (0, 0, W, H);
    languageButton.setBounds (W - 70, 22, 60, 60);

    updateTimingText();

    // An image needs at least one pixel each way, hence the floor of 1. The background is redrawn
    // only when the size differs, so a layout caused by a toggle reuses it.
    const int bw = juce::jmax (1, W), bh = juce::jmax (1, H);
    if (! background.isValid() || background.getWidth() != bw || background.getHeight() != bh)
        makeBackground();

    auto area = getLocalBounds().reduced (16);
    layoutHeader (area);
    cutTop (area, 10);
    const auto sky = cutTop (area, 254);
    skyArea = sky.toFloat();
    // withTop moves the top edge and keeps the bottom. With the sky at its full 254 px that bottom
    // is 404, just past the panel's own, 148 + 254 = 402.
    journey.sunArea = juce::Rectangle<int> (0, 0, W, 132 + sky.getHeight() + 18).withTop (JourneyView::skyTop);
    journey.sunPanel = sky; // paint clips the sun to the panel

    // The inside of the sky panel: the tab line, then 6 px below it the tab body.
    auto inside = sky.reduced (14, 8);
    layoutTabLine (cutTop (inside, 24));
    cutTop (inside, 6);
    const auto body = inside;
    formStrip.setBounds (body.withHeight (juce::jmin (150, body.getHeight())));
    aboutPanel.setBounds (body);
    songLab.setBounds (body);

    // Three rows of a 16 px caption, a 6 px gap and a 28 px control, 14 px apart, centred.
    const int top = body.getY() + juce::jmax (6, (body.getHeight() - 178) / 2);
    // Three rows of 50 px and two gaps of 14 make the 178 above, and 50 + 14 is the step of 64. A
    // full body starts at 186 and is 208 high, so the rows start at 201, 265 and 329.
    int rowY[3] = { top, top + 64, top + 128 };
    layoutPlayRows (rowY);
    layoutMotionRows (rowY);
    layoutSettings (body);
    layoutRecord (body);

    applyTab();

    layoutLowerBand (area);
    tour.setBounds (0, 0, W, H);
}

// Takes 122 px off the area, but most controls here sit at fixed window positions, so changing the
// two cuts does not move them. Thru and chords share one rectangle, and go home (x 158) overlaps
// melody (x 156), so each pair relies on only one of the two being visible.
void TolvaneChordsEditor::layoutHeader (R& area)
{
    const int iw = area.getWidth();
    cutTop (area, 76);
    auto bar = cutTop (area, 46);

    tourButton.setBounds (20, 104, 30, 30);
    bar.removeFromTop (16);
    keyLabel.setBounds (bar.withWidth (juce::jmin (iw, 200)));
    thruButton.setBounds (62, 105, 86, 28);
    chordsButton.setBounds (thruButton.getBounds());
    melodyButton.setBounds (chordsButton.getBounds().translated (86 + 8, 0));
    goHomeButton.setBounds (thruButton.getRight() + 10, 105, 230, 28);
    // iw is the width inside the 16 px margins while x counts from the window's edge, so iw - 48 +
    // 64 ends exactly at the right margin.
    saveButton.setBounds (iw - 48, 106, 64, 28);
    songButton.setBounds (iw - 250, 106, 196, 28);
    songCaptionArea = { iw - 324, 106, 74, 28 };
}

void TolvaneChordsEditor::layoutTabLine (R line)
{
    journeyToggle.setBounds (line.removeFromRight (84));
    // Hangs 20 px below the journey toggle, past the tab line and into the body. At full height it
    // ends at 200, one pixel above the first row of controls.
    scaleToggle.setBounds (journeyToggle.getBounds().translated (0, 20));
    line.removeFromRight (10);
    resetButton.setBounds (line.removeFromRight (70).withSizeKeepingCentre (70, 22));
    line.removeFromRight (8);
    tabs.setBounds (line);
}

void TolvaneChordsEditor::layoutPlayRows (int rowY[3])
{
    const int W = getWidth();
    // 164 is the left edge 92, three gaps of 14 and the right margin 30. At W = 964 a column is
    // 200 wide, the columns start at 92, 306, 520 and 734, and the last ends at 934, 30 px from
    // the edge.
    const int c = (W - 164) / 4;
    const int col[4] = { 92, c + 106, 2 * c + 120, 3 * c + 134 };
    auto caption = [&] (int row, int x, int w) { return R (x, rowY[row], juce::jmax (0, w), 16); };
    auto control = [&] (int row, int x, int w) { return R (x, rowY[row] + 22, juce::jmax (0, w), 28); };
    auto combo = [&] (LabeledCombo& box, int row, int x, int w)
    { captionAndControl (box.label, box.combo, caption (row, x, w), control (row, x, w)); };

    // Narrows the label's default side border so that captions line up with the controls under
    // them.
    for (auto* label : { &styleBox.label, &keyBox.label, &modeBox.label, &verseLabel, &chorusLabel,
                         &bridgeColourBox.label, &wayLengthBox.label, &endingBox.label, &wayTargetBox.label,
                         &timingBox.label, &fingerBalanceSegment.label, &graceSegment.label, &runsLabel })
        label->setBorderSize (juce::BorderSize<int> (1));

    songRowCaption = { 30, rowY[0] + 22, 52, 28 };
    waysRowCaption = { 30, rowY[1] + 22, 52, 28 };
    feelRowCaption = { 30, rowY[2] + 22, 52, 28 };
    // Covers the SONG and WAYS rows with their captions. The journey and the melody guide are laid
    // over that space, while the FEEL row stays clear of them.
    playRowsArea = R::leftTopRightBottom (30, rowY[0], W - 30, rowY[1] + 50);
    journey.setBounds (playRowsArea);
    melodyGuide.setBounds (playRowsArea.withTrimmedLeft (8));

    // SONG
    combo (styleBox, 0, col[0], c);
    // Gives the key 42 % of the column after the 8 px gap. For c = 200 that is 80, which leaves
    // 112 for the mode box.
    const int k = juce::jmin (c, (42 * c - 336) / 100);
    combo (keyBox, 0, col[1], k);
    combo (modeBox, 0, col[1] + k + 8, c - k - 8);
    captionAndControl (verseLabel, verseSongBox, caption (0, col[2], c), control (0, col[2], c));
    captionAndControl (chorusLabel, chorusSongBox, caption (0, col[3], c), control (0, col[3], c));
    const int t = (int) measure (verseLabel.getFont(), verseLabel.getText());
    // The link follows the caption's text, not the label's box, so it moves with the translated
    // wording. It stops 8 px before the next column.
    const int linkX = verseLabel.getX() + t + 10;
    libraryLink.setBounds (linkX, rowY[0], juce::jmax (0, col[3] - linkX - 8), verseLabel.getHeight());

    // WAYS
    const int newW = juce::jmin (c, 46);
    bridgeColourBox.label.setBounds (caption (1, col[0], c));
    // Leaves room for the new-bridge button and a 6 px gap: for c = 200 the combo is 148 wide and
    // the button starts 154 px in.
    bridgeColourBox.combo.setBounds (control (1, col[0], c - newW - 6));
    newBridgeButton.setBounds (control (1, col[0] + c - newW, newW));
    combo (wayLengthBox, 1, col[1], c);
    combo (endingBox, 1, col[2], c);
    combo (wayTargetBox, 1, col[3], c);

    // FEEL
    combo (timingBox, 2, col[0], c);
    auto segment = [&] (LabeledSegment& s, LabeledCombo& twin, int x)
    {
        s.label.setBounds (caption (2, x, c));
        if (s.choice != nullptr)
            s.choice->setBounds (control (2, x, c));
        // The segment and its combo twin get identical bounds, so either can stand in for the
        // other without a new layout.
        twin.combo.setBounds (control (2, x, c));
        twin.label.setBounds (s.label.getBounds());
    };
    segment (fingerBalanceSegment, fingerBalanceBox, col[1]);
    segment (graceSegment, graceBox, col[2]);
    runsLabel.setBounds (caption (2, col[3], c));
    auto runs = control (2, col[3], c);
    runSpeed.setBounds (cutLeft (runs, juce::jmin (c, 28)));
    cutLeft (runs, 10);
    // Holds back 62 px, the 4 px gap and 58 for the sync button, so the lamps shrink first. With
    // 100 px left they get 38; from 154 up they stay at 92 and the button takes the surplus. Below
    // 62 the request is negative and cutLeft makes it zero.
    runLamps.setBounds (cutLeft (runs, juce::jmin (runs.getWidth(), 154) - 62));
    cutLeft (runs, 4);
    runSync.setBounds (runs);
}

void TolvaneChordsEditor::layoutMotionRows (int rowY[3])
{
    const int W = getWidth();
    // Same scheme as the play rows with a wider caption column: 104 + 3 * 14 + 30 = 176, so the
    // last column again ends 30 px from the right edge, less rounding.
    const int m = (W - 176) / 4;
    const int col[4] = { 104, 104 + m + 14, 104 + 2 * (m + 14), 104 + 3 * (m + 14) };
    auto caption = [&] (int row, int x, int w) { return R (x, rowY[row], juce::jmax (0, w), 16); };
    auto control = [&] (int row, int x, int w) { return R (x, rowY[row] + 22, juce::jmax (0, w), 28); };
    auto segment = [&] (LabeledSegment& s, int row, int x, int w)
    {
        s.label.setBounds (caption (row, x, w));
        if (s.choice != nullptr)
            s.choice->setBounds (control (row, x, w));
    };

    for (auto* label : { &arpLabel, &patternLabel, &arpRateSegment.label, &arpOctavesSegment.label, &lengthLabel,
                         &accentLabel, &strengthLabel, &dynamicsLabel, &swingLabel, &swingPresetsLabel,
                         &arpVoicesSegment.label })
        label->setBorderSize (juce::BorderSize<int> (1));

    // Spans two columns and the gap between them.
    segment (arpVoicesSegment, 2, col[0], 2 * m + 14);
    arpCaptionArea = { 30, rowY[0] + 22, 64, 28 };
    grooveCaptionArea = { 30, rowY[1] + 22, 64, 28 };
    voicesCaptionArea = { 30, rowY[2] + 22, 64, 28 };

    // Arpeggio row
    arpLabel.setBounds (caption (0, col[0], m));
    auto arp = control (0, col[0], m);
    arpOn.setBounds (cutLeft (arp, juce::jmin (m, 58)));
    arpSync.setBounds (cutLeft (arp, juce::jmin (arp.getWidth(), 70)));

    auto stepped = [&] (StepArrow& prev, juce::ComboBox& box, StepArrow& next, int row, int x)
    {
        auto line = control (row, x, m);
        // The arrows take 16 px at each end and the box sits between them with 2 px of air on
        // either side, hence 18 and 36 below.
        prev.setBounds (line.withWidth (juce::jmin (m, 16)));
        next.setBounds (line.withTrimmedLeft (juce::jmax (0, m - 16)));
        box.setBounds (line.getX() + 18, line.getY(), juce::jmax (0, m - 36), line.getHeight());
    };
    patternLabel.setBounds (caption (0, col[1], m));
    stepped (patternPrev, arpPattern, patternNext, 0, col[1]);
    segment (arpRateSegment, 0, col[2], m);
    // Half a column, used to pair two small controls in one. At W = 964, m is 197 and o is 98.
    const int o = juce::jmin (m, (W - 176) / 8);
    segment (arpOctavesSegment, 0, col[3], o);
    lengthLabel.setBounds (caption (0, col[3] + o + 14, m - o - 14));
    arpGate.setBounds (control (0, col[3] + o + 14, juce::jmin (m - o - 14, 28)));

    // Groove row
    accentLabel.setBounds (caption (1, col[0], m));
    stepped (accentPrev, accent, accentNext, 1, col[0]);
    strengthLabel.setBounds (caption (1, col[1], o));
    accentAmt.setBounds (control (1, col[1], juce::jmin (o, 28)));
    dynamicsLabel.setBounds (caption (1, col[1] + o, m - o));
    dynamics.setBounds (control (1, col[1] + o, juce::jmin (m - o, 28)));
    swingLabel.setBounds (caption (1, col[2], m));
    auto swing = control (1, col[2], m);
    swingPct.setBounds (cutLeft (swing, juce::jmin (m, 28)));
    cutLeft (swing, 14);
    swingGrid8.setBounds (cutLeft (swing, juce::jmin (swing.getWidth(), 56)));
    swingGrid16.setBounds (cutLeft (swing, juce::jmin (swing.getWidth(), 64)));
    swingPresetsLabel.setBounds (caption (1, col[3], m));
    swingPresets.setBounds (control (1, col[3], juce::jmin (m, 150)));
}

void TolvaneChordsEditor::layoutSettings (R body)
{
    const int W = getWidth();
    // The body is W - 60 wide and has three gaps of 18, together 114. The last column takes
    // whatever remains, so it absorbs the rounding: at W = 964 the others are 212 and it is 214.
    const int s = (W - 114) / 4;
    R cols[4];
    auto rest = body;
    for (int i = 0; i < 3; ++i)
    {
        cols[i] = cutLeft (rest, s);
        cutLeft (rest, 18);
    }
    cols[3] = rest;

    auto slider = [] (LabeledSlider& row, R& col, bool gapAfter)
    {
        row.label.setBounds (cutTop (col, 16));
        row.slider.setBounds (cutTop (col, 24));
        if (gapAfter)
            cutTop (col, 8);
    };
    auto combo = [] (LabeledCombo& box, R& col)
    {
        box.label.setBounds (cutTop (col, 16));
        box.combo.setBounds (cutTop (col, 26));
    };

    slider (spreadStepSlider, cols[0], true);
    slider (louderEarlierSlider, cols[0], true);
    slider (graceSpeedSlider, cols[0], true);
    slider (graceOverlapSlider, cols[0], false);
    tightFastToggle.setVisible (false);

    slider (velTopSlider, cols[1], true);
    slider (velInnerSlider, cols[1], true);
    slider (velBassSlider, cols[1], true);

    combo (registerBox, cols[2]);
    cutTop (cols[2], 8);
    combo (bassBox, cols[2]);
    cutTop (cols[2], 8);
    openToggle.setBounds (cutTop (cols[2], 24));
    tipsToggle.setBounds (cutTop (cols[2], 24));
    cutTop (cols[2], 6);
    combo (graceLandsBox, cols[2]);

    auto& c4 = cols[3];
    combo (sectionBox, c4);
    cutTop (c4, 2);
    for (auto* t : { &holdCommonToggle, &wheelVoicingToggle, &autoFingersToggle, &keyswitchToggle })
        t->setBounds (cutTop (c4, 22));
    playNote.setBounds (cutTop (c4, 34));
    auto helpLine = cutTop (c4, 22);
    const int half = juce::jmin (helpLine.getWidth(), helpLine.getWidth() / 2);
    hoverHelpToggle.setBounds (cutLeft (helpLine, half));
    sunSkyToggle.setBounds (helpLine);
    cutTop (c4, 2);
    // The strips above use 190 of a full 208 px body, so the button gets the 18 left, not 22.
    logButton.setBounds (c4.getX(), c4.getY(), juce::jmin (c4.getWidth(), 56), juce::jmin (22, c4.getHeight()));
    // While hidden it keeps its old bounds, so whoever shows it must trigger a layout afterwards.
    if (clearLogButton.isVisible())
        clearLogButton.setBounds (logButton.getRight() + 6, logButton.getY(), 90, 22);
}

void TolvaneChordsEditor::layoutRecord (R body)
{
    const auto small = juce::Font (languageSize (12.5f, 16.25f));
    auto line = cutTop (body, 30);
    // Captures line by reference, so the same helper serves the second row once line is reassigned
    // below. A gap is simply a take whose result is dropped.
    auto take = [&line] (int w) { return cutLeft (line, juce::jmin (w, line.getWidth())); };
    recButton.setBounds (take (90));
    take (8);
    clearTakeButton.setBounds (take (110));
    take (8);
    takesButton.setBounds (take (80));
    take (16);
    graceOnToggle.setBounds (take (112));
    graceAmountBox.setBounds (take (80));

    cutTop (body, 10);
    auto analysis = cutTop (body, 20);
    const int f = analysis.getWidth();
    const int a = juce::jmin (f, juce::jmax (textWidth (analyseLabel.getFont(), analyseLabel.getText()), 56) + 14);
    analyseLabel.setBounds (cutLeft (analysis, a));
    analysisLabel.setBounds (analysis);

    line = cutTop (body, 28);
    // Measures the button's current text and adds room for the tick box, so a longer translation
    // pushes the later controls right until the line runs out.
    graceBeatToggle.setBounds (take (textWidth (small, graceBeatToggle.getButtonText()) + 34));
    take (18);
    takeSwingLabel.setBounds (take (juce::jmax (textWidth (takeSwingLabel.getFont(), takeSwingLabel.getText()), 36) + 8));
    takeSwingOff.setBounds (take (juce::jmax (textWidth (small, takeSwingOff.getButtonText()), 20) + 30));
    takeSwing8.setBounds (take (50));
    takeSwing16.setBounds (take (58));
    takeSwingAmount.setBounds (take (30));
    take (6);
    const auto presets = take (130);
    takeSwingPresets.setBounds (presets.reduced (0, 3));

    cutTop (body, 8);
    dragBox.setBounds (cutTop (body, 58));
    cutTop (body, 6);
    // The strips above use 160 of a full 208 px body, so the note receives the last 48 px. Any
    // height added above comes out of it.
    recordNote.setBounds (cutTop (body, 52));
}

void TolvaneChordsEditor::layoutLowerBand (R area)
{
    const int W = getWidth();
    const int iw = area.getWidth();
    const int x0 = area.getX();
    cutTop (area, 8);
    ravaLegend.setBounds (cutTop (area, 18));
    cutTop (area, 6);
    auto keys = cutTop (area, 92);
    // The played keyboard gets 43/52 of the sent one's width and is centred above it. At W = 964
    // that is 771 of 932 px, starting at x = 96.
    const int playedWidth = juce::roundToInt (43.0 * iw / 52.0);
    playedRava.setBounds ((iw - playedWidth) / 2 + x0, keys.getY(), playedWidth, keys.getHeight());
    modWheel.setBounds (playedRava.getX() - 62, playedRava.getY() + 18, 66, juce::jmax (0, playedRava.getHeight() - 4));
    // Positioned from the wheel, which is itself positioned from the played keyboard, so these
    // three must be set in this order.
    pedal.setBounds (modWheel.getX() - 5, modWheel.getBottom() - 10, 66, 54);

    cutTop (area, 6);
    auto ksLine = cutTop (area, 32);
    keyswitchDisplay.setBounds ((iw - 330) / 2 + x0, ksLine.getCentreY() - 14, 330, juce::jmin (28, ksLine.getHeight()));

    auto nameLine = cutTop (area, 54);
    chordName.setBounds (166, nameLine.getY() + 4, juce::jmin (iw - 150, 260), juce::jmax (0, nameLine.getHeight() - 8));
    // showChordName repeats these offsets when the name changes, so the figures here and there
    // must stay the same or the label, roman box and glass jump on the next chord.
    chordName.setBounds (W / 2 - 128, chordName.getY(), 160, chordName.getHeight());
    romanBox.setBounds (W / 2 + 42, chordName.getY() + 3, 86, juce::jmax (0, chordName.getHeight() - 6));
    chordNameBox = juce::Rectangle<int> (chordName.getX(), chordName.getY() + 3, juce::jmax (0, chordName.getWidth()),
                                         juce::jmax (0, chordName.getHeight() - 6))
                       .toFloat();

    cutTop (area, 2);
    wayHome.setBounds (cutTop (area, 42));
    cutTop (area, 6);
    sentRava.setBounds (cutTop (area, 99));
    sentRava.blackRatio = 62.0f / 90.0f;
    sentRava.repaint();

    // Hidden tips take no space, and the log below moves up by 24 px.
    if (tips.isVisible())
    {
        cutTop (area, 4);
        auto line = cutTop (area, 20);
        // Starts 20 px inside the sent keyboard and ends at its right edge: at W = 964, 36 + 912 =
        // 948.
        tips.setBounds (sentRava.getX() + 20, line.getY(), juce::jmax (0, iw - sentRava.getX() - 4), line.getHeight());
    }
    cutTop (area, 4);
    // Comes last because the log takes whatever height is left, which can be none.
    logView.setBounds (area);
}
