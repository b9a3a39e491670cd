#pragma once
// How large the player's window is: the emulated frame shown at a zoom that fits the screen.

#include "engine/math.h"

namespace native {

// The largest zoom, at most 1, with which a frame fits in a usable screen area of the given
// size, leaving room for the window's decorations.
float zoomToFit(const engine::Size& frame, int screenWidth, int screenHeight);

}  // namespace native
