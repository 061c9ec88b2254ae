#pragma once

// Presses and releases the left mouse button at a point of the screen, as a player's
// click reaches a window that a host embeds (through the X server's test extension).
namespace zevo::test
{
// False when there is no display or no test extension.
bool clickScreen (int x, int y);

// Presses (down) or releases the left mouse button at a point: a click held as long as
// the caller likes.
bool pressScreen (int x, int y, bool down);

// Types letters and digits (a-z, A-Z, 0-9) on the keyboard, then Return when asked,
// into whichever window has the keyboard focus. False as above.
bool typeKeys (const char* text, bool thenReturn);
} // namespace zevo::test
