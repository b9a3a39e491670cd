/*
 * Creates the desktop surface and painter, which belong together: the painter casts the surfaces
 * it gets to DesktopDrawingSurface and paints nothing on another kind.
 */
#include "native/desktop_painting.h"

#include "native/desktop_brush_painter.h"
#include "native/desktop_drawing_surface.h"

namespace native {

std::shared_ptr<DrawingSurface> DesktopPaintingPlatform::createDrawingSurface(int width,
                                                                              int height) {
    return DesktopDrawingSurface::create(width, height);
}

std::shared_ptr<BrushPainter> DesktopPaintingPlatform::createBrushPainter(
    std::shared_ptr<engine::Sprite> brush) {
    return std::make_shared<DesktopBrushPainter>(std::move(brush));
}

}  // namespace native
