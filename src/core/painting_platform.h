#pragma once

// The platform's drawing surfaces and brush painters. The app shell installs the desktop one
// (native::DesktopPaintingPlatform); tests install it or a double. Until something is
// installed, nothing can be made: DrawingSurface::create and BrushPainter::create log and
// return null.

#include <memory>

namespace engine {
class Sprite;
}  // namespace engine

class BrushPainter;
class DrawingSurface;

class PaintingPlatform {
  public:
    virtual ~PaintingPlatform() = default;

    // The installed platform, or null.
    static PaintingPlatform* installed();
    // Installs the platform; null removes it. Returns the previous one.
    static std::shared_ptr<PaintingPlatform> install(std::shared_ptr<PaintingPlatform> platform);

    virtual std::shared_ptr<DrawingSurface> createDrawingSurface(int width, int height) = 0;
    virtual std::shared_ptr<BrushPainter> createBrushPainter(
        std::shared_ptr<engine::Sprite> brush) = 0;
};
