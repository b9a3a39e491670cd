#include "native/shell_zoom.h"

#include <algorithm>

namespace native {

float zoomToFit(const engine::Size& frame, int screenWidth, int screenHeight) {
    if (frame.width <= 0 || frame.height <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        return 1.0f;
    }
    // Title bar and panels take some of the usable area even when the system says otherwise.
    constexpr float kMargin = 0.92f;
    const float fitW = static_cast<float>(screenWidth) * kMargin / frame.width;
    const float fitH = static_cast<float>(screenHeight) * kMargin / frame.height;
    return std::clamp(std::min(fitW, fitH), 0.05f, 1.0f);
}

}  // namespace native
