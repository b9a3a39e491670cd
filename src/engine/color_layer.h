#pragma once
// A node that fills its content rectangle with one colour (the node's colour and opacity).

#include <memory>

#include "engine/node.h"

namespace engine {

class ColorLayer : public Node {
  public:
    ColorLayer();
    // A rectangle of the given size; width and height default to the design size.
    static std::shared_ptr<ColorLayer> create(const Color4B& color);
    static std::shared_ptr<ColorLayer> create(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& world, const DrawState& state) override;

  private:
    BlendFunc blend_ = BlendFunc::alpha();
};

}  // namespace engine
