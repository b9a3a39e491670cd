#pragma once
// Sets the engine's resolution for the emulated frame before the game reads its display
// globals: the device class follows from the frame (development player) or the reported
// target, the design size from the class and orientation, and the design width spans the
// frame's width, so the visible height follows the frame's shape.

#include "core/device.h"
#include "engine/math.h"

namespace native {

// Returns the design size chosen; the Director's resolution and the device globals are set.
engine::Size prepareDisplay(G::Target target, const engine::Size& frame);

}  // namespace native
