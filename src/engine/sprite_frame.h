#pragma once
// A picture inside a texture: a rectangle of an atlas (possibly trimmed and stored rotated) or
// a whole texture.

#include <memory>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    Rect rect;             // in texture pixels, y down from the top-left; unrotated size
    bool rotated = false;  // stored turned 90 degrees clockwise (region is rect.h x rect.w)
    Vec2 offset;           // centre of the trimmed picture from the untrimmed centre, y up
    Size originalSize;     // untrimmed size: the content size of a sprite showing the frame

    static std::shared_ptr<SpriteFrame> create(std::shared_ptr<Texture> texture, const Rect& rect,
                                               bool rotated, const Vec2& offset,
                                               const Size& originalSize);
    // The whole texture as a frame.
    static std::shared_ptr<SpriteFrame> createWithTexture(std::shared_ptr<Texture> texture);

    // The trimmed rectangle in the untrimmed picture's space (y up, origin lower-left).
    Rect trimmedRect(bool flipX = false, bool flipY = false) const;
};

}  // namespace engine
