#pragma once
// A picture the renderer can draw. The pixels stay on the CPU as well (transparent-pixel hit
// tests, render-texture read-back); the renderer uploads them on first use and after changes.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/math.h"

namespace engine {

class Texture {
  public:
    // `key` names the texture (its file path for loaded pictures).
    static std::shared_ptr<Texture> create(Image image, std::string key = {});
    static std::shared_ptr<Texture> createEmpty(std::string key = {});

    Texture(Image image, std::string key);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& getKey() const { return key_; }
    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    // Size in points; one texture pixel is one point.
    Size getContentSize() const {
        return Size{static_cast<float>(image_.width), static_cast<float>(image_.height)};
    }
    bool isEmpty() const { return image_.empty(); }

    const Image& getImage() const { return image_; }
    // Replaces the pixels (render textures do this); the renderer re-uploads them.
    void setImage(Image image);
    // The pixels for rewriting in place (keeps the buffer); the renderer re-uploads them.
    Image& editImage();
    // Changes with every change of the pixels; never the same for two textures.
    std::uint64_t getVersion() const { return version_; }

    // Alpha of pixel (x, y) counted from the top-left; 0 outside.
    std::uint8_t alphaAt(int x, int y) const { return image_.alphaAt(x, y); }

    // Smooth (linear) or pixelated (nearest) sampling when scaled.
    void setAntiAlias(bool on) { antiAlias_ = on; }
    bool isAntiAlias() const { return antiAlias_; }

  private:
    Image image_;
    std::string key_;
    std::uint64_t version_;
    bool antiAlias_ = true;
};

}  // namespace engine
