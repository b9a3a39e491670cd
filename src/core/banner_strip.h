#pragma once

// Where the banner advertisement stands: a strip the full width of the canvas along its top
// edge, 100 points high (90 on the tablet class). Controls the child must see stay below it.
//
//   tool->moveBounds = G::canvasBelowBanner();   // a tool let go anywhere stays in sight

#include "engine/math.h"

namespace G {

float bannerHeight();

// The canvas below the banner's strip, in design points.
engine::Rect canvasBelowBanner();

}  // namespace G
