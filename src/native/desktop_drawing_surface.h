#pragma once

// The desktop drawing surface: an engine RenderTexture, whose premultiplied canvas pixels the
// brush painter edits in place.

#include <memory>

#include "core/drawing_surface.h"
#include "engine/render_texture.h"

namespace native {

class DesktopDrawingSurface : public DrawingSurface {
  public:
    // Null (logged) when the render texture cannot be made.
    static std::shared_ptr<DesktopDrawingSurface> create(int width, int height);
    explicit DesktopDrawingSurface(std::shared_ptr<engine::RenderTexture> texture);

    std::shared_ptr<engine::Node> getNode() const override { return _texture; }
    int getPixelsWide() const override { return _texture->getPixelsWide(); }
    int getPixelsHigh() const override { return _texture->getPixelsHigh(); }
    void clear(const engine::Color4B& color) override;
    void beginWithClear(const engine::Color4B& color) override;
    void drawNode(engine::Node& node) override;
    void end() override;
    std::shared_ptr<engine::Sprite> getSprite() const override;
    float getPercentageTransparent(float threshold) override;

    engine::RenderTexture& renderTexture() { return *_texture; }

  private:
    std::shared_ptr<engine::RenderTexture> _texture;
};

// The share of RGBA pixels whose alpha is at most `threshold` (0..1) of full, to the nearest
// alpha level.
float transparentShare(const std::uint8_t* rgba, std::size_t pixelCount, float threshold);

}  // namespace native
