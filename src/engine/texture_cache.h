#pragma once
// Loaded pictures by file name. A missing picture is logged and gives an empty texture; one that
// is there but cannot be decoded is logged once and drawn as a visible placeholder, so play goes
// on and a control showing it can still be seen and tapped.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/file_utils.h"
#include "engine/image_io.h"
#include "engine/texture.h"

namespace engine {

class TextureCache {
  public:
    static TextureCache& getInstance();

    // The texture of an image file (PNG, JPEG, ".pvr.ccz"), loaded on first use. Never null: a
    // missing file gives an empty texture (not cached, so a later call tries again), a broken one
    // a cached 64 x 64 placeholder.
    std::shared_ptr<Texture> addImage(const std::string& path);
    // The texture of an image file as addImage loads it, or null (logged) when the file is
    // missing, larger than `maxBytes`, cannot be decoded or is larger than `bounds`: no
    // placeholder stands in, and nothing is cached for a failure. For pictures whose callers
    // leave out what cannot be read.
    std::shared_ptr<Texture> tryAddImage(const std::string& path, const ImageBounds& bounds = {},
                                         std::size_t maxBytes = FileUtils::kMaxReadBytes);
    // Registers a picture made in memory under a key (replacing one with the same key).
    std::shared_ptr<Texture> addImage(Image image, const std::string& key);
    // The cached texture for a path or key, or null.
    std::shared_ptr<Texture> getTextureForKey(const std::string& key) const;
    bool isCached(const std::string& key) const { return getTextureForKey(key) != nullptr; }

    // Drops every texture that nothing but the cache holds (no node, frame or action).
    // Returns how many were removed.
    int removeUnusedTextures();
    void removeTexture(const std::shared_ptr<Texture>& texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t size() const { return textures_.size(); }
    // The keys of every cached texture, in no particular order.
    std::vector<std::string> keys() const;

  private:
    std::string keyFor(const std::string& path) const;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    // Keys cached as placeholders, which tryAddImage reads again.
    std::unordered_set<std::string> placeholders_;
};

}  // namespace engine
