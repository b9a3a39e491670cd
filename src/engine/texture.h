#pragma once
// A picture the renderer can draw. The pixels stay on the CPU as well (transparent-pixel hit
// tests, render-texture read-back); the renderer uploads them on first use and after changes.

#include <SDL_rect.h>

#include <array>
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
    // The same when only `changed` (pixels, y down) is rewritten: a window then draws again
    // only where that part shows.
    Image& editImage(const SDL_Rect& changed);
    // Where the pixels may differ from what they were at `version` (one of this texture's
    // versions): false when that is not known (the whole picture rewritten since, or more
    // partial edits than are kept).
    bool changedSince(std::uint64_t version, SDL_Rect& changed) const;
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
    // The last partial edits: the version each started from and the part it rewrote. An edit
    // of the whole picture forgets them.
    struct Edit {
        std::uint64_t from = 0;
        SDL_Rect changed{0, 0, 0, 0};
    };
    static constexpr std::size_t kKeptEdits = 8;
    std::array<Edit, kKeptEdits> edits_{};
    std::size_t editCount_ = 0;  // edits kept, the newest at (editCount_ - 1) % kKeptEdits
    std::size_t keptSince_ = 0;  // edits made since the whole picture was last rewritten
    bool antiAlias_ = true;
};

}  // namespace engine
