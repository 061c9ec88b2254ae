#pragma once

// Presses and releases the left mouse button at a point of the screen, as a player's
// click reaches a window that a host embeds (through the X server's test extension).
namespace zevo::test
{
// False when there is no display or no test extension.
bool clickScreen (int x, int y);
} // namespace zevo::test
