#pragma once

// BrushPainter: paints single dabs of a brush picture on a DrawingSurface.
//
//   auto painter = BrushPainter::create(engine::Sprite::create("dot-large.png"));
//   painter->getBrush()->setOpacity(230);                  // read at every dab
//   painter->setMode(BrushPainter::Mode::Eraser, false);
//   painter->paint(*mud, *surface, toolPoint);              // one dab at a world point
//   painter->paintLine(*mud, *surface, toolPoint, nextPoint); // on to the next, gap filled
//
// Eraser mode removes coverage from the surface under the dab, in proportion to the brush's
// alpha and opacity. Brush mode draws the part of `picture` under the dab onto the surface (the
// picture and the surface are the same size and aligned), so the picture shows where the brush
// passes. With keep-canvas, the dabs of one stroke (since saveCanvas) do not build up: each
// pixel gets the strongest dab that reached it, applied to the saved picture, so a stroke at
// half opacity stays at half wherever it crosses itself.
//
// Destroying the painter disposes of it. Made through the installed PaintingPlatform.

#include <memory>

#include "engine/math.h"

namespace engine {
class Sprite;
}  // namespace engine

class DrawingSurface;

class BrushPainter {
  public:
    enum class Mode { Eraser, Brush };

    virtual ~BrushPainter() = default;

    // A painter of the installed platform; null (logged) without a brush or a platform.
    static std::shared_ptr<BrushPainter> create(std::shared_ptr<engine::Sprite> brush);

    // The brush: its picture gives the dab's shape, its scale the dab's size in surface pixels
    // and its opacity the dab's strength.
    virtual const std::shared_ptr<engine::Sprite>& getBrush() const = 0;
    virtual void setMode(Mode mode, bool keepCanvas) = 0;
    // One dab centred at `worldPoint`.
    virtual void paint(const engine::Sprite& picture, DrawingSurface& surface,
                       const engine::Vec2& worldPoint) = 0;
    // The stroke from the dab at `fromWorld` (already painted) on to `toWorld`: evenly spaced
    // dabs, a quarter of the dab's size apart, the last one at `toWorld`, so that a quick
    // finger clears a continuous path however far apart its move events lie.
    virtual void paintLine(const engine::Sprite& picture, DrawingSurface& surface,
                           const engine::Vec2& fromWorld, const engine::Vec2& toWorld) = 0;
    // Remembers the surface's current picture as the base of the keep-canvas stroke.
    virtual void saveCanvas(DrawingSurface& surface) = 0;
};
