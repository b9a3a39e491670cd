#pragma once
// An off-screen picture that nodes are drawn into: pixelWidth x pixelHeight pixels with alpha,
// one point per pixel, origin at the lower left. Drawing is done by SDL's software renderer on
// the CPU, so the pixels are always readable. The canvas holds premultiplied colour (what
// blending over transparent pixels produces); the texture, read-back and saved files have it
// divided out again, so half-transparent edges keep their colour.
//
// As a node it shows its picture through a sprite child, centred in its content box.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/sprite.h"

namespace engine {

class RenderTexture : public Node {
  public:
    RenderTexture();
    ~RenderTexture() override;
    // Null (logged) when the size is not positive or the canvas cannot be made.
    static std::shared_ptr<RenderTexture> create(int pixelWidth, int pixelHeight);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

    // Fills the whole canvas with a colour (straight alpha).
    void clear(const Color4B& color);
    void clear(float r, float g, float b, float a);

    // Drawing a batch of nodes: begin (optionally clearing), drawNode..., end.
    void begin();
    void beginWithClear(const Color4B& color);
    void end();
    // Draws a node and its children with the node's own transform (its position, scale and
    // rotation, as if it were at the root). Outside begin/end it is drawn at once.
    void drawNode(Node& node);

    // The picture as a texture (straight alpha), kept up to date by end(), clear() and
    // commitCanvas().
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    const std::shared_ptr<Sprite>& getSprite() const { return sprite_; }
    // The pixels, straight alpha, rows from the top.
    Image readPixels() const;

    // Direct access for painting tools: the premultiplied canvas pixels (RGBA, rows from the
    // top, getPixelsWide() * 4 bytes a row). Call commitCanvas() after changing them.
    std::span<std::uint8_t> editCanvasPixels() { return canvas_.pixels; }
    const Image& getCanvas() const { return canvas_; }
    void commitCanvas();
    // Commits only a rectangle of the canvas (pixels, rows from the top), clipped to it: what
    // a brush dab changed, without copying the rest.
    void commitCanvasRect(int x, int y, int width, int height);

    // Saves as PNG (with alpha) or JPEG by the extension into the writable directory. Only a
    // plain file name is accepted; anything else (an absolute path, folders) is refused.
    // Returns the full path written, or "" (logged) on failure.
    std::string saveToFile(const std::string& name) const;

  private:
    void syncTexture();

    int width_ = 0;
    int height_ = 0;
    Image canvas_;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Sprite> sprite_;
    bool drawing_ = false;
};

}  // namespace engine
