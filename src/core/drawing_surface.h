#pragma once

// DrawingSurface: an off-screen picture that the game draws into, erases and paints on with
// the brush painter, and that can say how much of it is transparent.
//
//   auto surface = DrawingSurface::create(300, 200);     // null (logged) without a platform
//   surface->getNode()->setPosition({150, 100});           // shown centred on its position
//   layer->addChild(surface->getNode());
//   surface->beginWithClear({0, 0, 0, 0});
//   surface->drawNode(*picture);                           // with the picture's own transform
//   surface->end();
//   float clear = surface->getPercentageTransparent(0.1f);  // 0 none ... 1 all
//
// The platform's implementation is made through the installed PaintingPlatform.

#include <memory>

#include "engine/math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;

    // A surface of the installed platform, fully transparent; null (logged) when no platform
    // is installed or the size is not positive.
    static std::shared_ptr<DrawingSurface> create(int width, int height);

    // The node that shows the picture, centred on its position: place it and add it to a parent.
    virtual std::shared_ptr<engine::Node> getNode() const = 0;
    virtual int getPixelsWide() const = 0;
    virtual int getPixelsHigh() const = 0;

    // Fills the whole surface with a colour.
    virtual void clear(const engine::Color4B& color) = 0;
    // A batch of drawing: beginWithClear, drawNode..., end.
    virtual void beginWithClear(const engine::Color4B& color) = 0;
    // Draws a node and its children with the node's own transform, as if it were at the root.
    virtual void drawNode(engine::Node& node) = 0;
    virtual void end() = 0;

    // The picture as a sprite: its opacity can be set, and another sprite can show its texture
    // (kept up to date as the surface changes).
    virtual std::shared_ptr<engine::Sprite> getSprite() const = 0;

    // The fraction of the surface's pixels that are transparent, from 0 to 1. A pixel counts as
    // transparent when its coverage (alpha) is at most `threshold` of full coverage (0.1 takes in
    // what one dab of a 90 % eraser leaves).
    virtual float getPercentageTransparent(float threshold) = 0;
};
