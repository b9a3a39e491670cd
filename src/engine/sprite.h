#pragma once
// A node showing a picture: a whole texture or an atlas frame. Its content size is the
// untrimmed size of the picture; it is placed by its centre (anchor 0.5, 0.5).

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/sprite_frame.h"

namespace engine {

class Sprite : public Node {
  public:
    Sprite();
    // Without a picture (draws nothing, size 0).
    static std::shared_ptr<Sprite> create();
    // From an image file through the texture cache; a missing file gives an empty sprite.
    static std::shared_ptr<Sprite> create(const std::string& file);
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static std::shared_ptr<Sprite> createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);
    // A rectangle of a texture (pixels, y down from the top-left).
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture,
                                                     const Rect& rect);

    // Shows another frame; the content size becomes the frame's untrimmed size.
    void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    void setSpriteFrame(const std::string& frameName);
    const std::shared_ptr<SpriteFrame>& getSpriteFrame() const { return frame_; }
    // Shows a whole texture; the content size becomes its size.
    void setTexture(std::shared_ptr<Texture> texture);
    void setTexture(const std::string& file);
    std::shared_ptr<Texture> getTexture() const { return frame_ ? frame_->texture : nullptr; }
    // Shows a rectangle (pixels, y down) of the current texture.
    void setTextureRect(const Rect& rect);

    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // Alpha of the picture at a point of the sprite's own space (0 where nothing is drawn).
    std::uint8_t alphaAt(const Vec2& localPoint) const;
    // True where the picture is transparent at a local point (alpha at most `threshold`).
    bool isTransparentAt(const Vec2& localPoint, std::uint8_t threshold = 0) const {
        return alphaAt(localPoint) <= threshold;
    }

    void draw(Renderer& renderer, const AffineTransform& world, const DrawState& state) override;

  private:
    std::shared_ptr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = BlendFunc::alpha();
};

}  // namespace engine
