#pragma once

#include <juce_graphics/juce_graphics.h>

// JUCE 7 looks up its window-manager atoms with only-if-exists and stops with
// BadAtom on a bare X server. Interning them first, on a connection kept open
// for the whole run, lets windows open under Xvfb without a window manager.
namespace zevo::test
{
// Returns false when there is no display to talk to.
bool prepareXDisplay();

// Grabs the root window's area (x, y, w, h) from the X server, as a host's
// screen shows it (an embedded editor draws into its own X window).
juce::Image grabScreen (int x, int y, int w, int h);
} // namespace zevo::test

namespace zevo::test
{
// Where pictures of windows under test go: ZEVO_SCREENSHOT_DIR, else the build
// tree's screenshots folder (never the temp folder, which a run would fill).
juce::File screenshotFolder();

// Saves a picture there, replacing the one of the same name.
juce::File writePng (const juce::Image& image, const char* name);

// How many pixels of an area two pictures differ in, every step-th pixel of every
// step-th row looked at.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int step = 1);
} // namespace zevo::test
