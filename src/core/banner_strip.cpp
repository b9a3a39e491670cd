/*
 * Trims the strip's height off the canvas; y grows upward, so the origin stays unchanged.
 */
#include "core/banner_strip.h"

#include "core/canvas.h"
#include "core/value_pickers.h"

namespace G {

float bannerHeight() {
    return iOSValue2(100.0f, 90.0f);
}

engine::Rect canvasBelowBanner() {
    return {canvasOrigin.x, canvasOrigin.y, canvasSize.width, canvasSize.height - bannerHeight()};
}

}  // namespace G
