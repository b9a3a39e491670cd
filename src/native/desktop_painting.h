#pragma once

// The desktop's drawing surfaces and brush painters, for PaintingPlatform::install().

#include "core/painting_platform.h"

namespace native {

class DesktopPaintingPlatform : public PaintingPlatform {
  public:
    std::shared_ptr<DrawingSurface> createDrawingSurface(int width, int height) override;
    std::shared_ptr<BrushPainter> createBrushPainter(
        std::shared_ptr<engine::Sprite> brush) override;
};

}  // namespace native
