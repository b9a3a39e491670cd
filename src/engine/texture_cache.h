#pragma once
// Loaded pictures by file name. A missing picture is logged and gives an empty texture; one that
// is there but cannot be decoded is logged once and drawn as a visible placeholder, so play goes
// on and a control showing it can still be seen and tapped.
//
// Pictures dropped by removeUnusedTextures (the loading scene's purge) may be kept decoded, so
// that the next scene to show them does not decode them again: those loaded most often, within a
// byte budget (kDefaultKeptBytes), the least loaded let go first. Pictures changed in place and
// files of the writable folder (which the game rewrites) are never kept.

#include <cstddef>
#include <cstdint>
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
    // The pictures most scenes show (menus, popups, counters, the minigames' frames) fit in it,
    // at most a tenth over the resident size of a journey without it.
    static constexpr std::size_t kDefaultKeptBytes = std::size_t{8} << 20;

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

    // The bytes of decoded pictures kept after purges at most (0: none kept, and those kept now
    // are let go); what is kept now.
    void setKeptBudget(std::size_t bytes);
    std::size_t getKeptBudget() const { return keptBudget_; }
    std::size_t keptBytes() const { return keptBytes_; }
    bool isKept(const std::string& key) const;

    // Pictures decoded from files and taken back from the kept ones, and the time decoding took.
    struct DecodeStats {
        int decoded = 0;
        int reused = 0;
        double seconds = 0;
    };
    const DecodeStats& decodeStats() const { return stats_; }
    void resetDecodeStats() { stats_ = {}; }

  private:
    std::string keyFor(const std::string& path) const;
    // Keeps the decoded picture of a texture the cache alone holds, if it earns its place and is
    // not a file of the `writable` folder.
    void keep(const std::string& key, const std::shared_ptr<Texture>& texture,
              const std::string& writable);
    void forgetKept(const std::string& key);

    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    // Keys cached as placeholders, which tryAddImage reads again.
    std::unordered_set<std::string> placeholders_;
    // Every picture loaded from a file: its texture's version then, and how often it was loaded.
    struct Loaded {
        std::uint64_t version = 0;
        int loads = 0;
    };
    std::unordered_map<std::string, Loaded> loaded_;
    struct Kept {
        Image image;
        int loads = 0;
        std::uint64_t order = 0;  // when it was kept
    };
    std::unordered_map<std::string, Kept> kept_;
    std::size_t keptBudget_ = kDefaultKeptBytes;
    std::size_t keptBytes_ = 0;
    std::uint64_t keptOrder_ = 0;
    DecodeStats stats_;
};

}  // namespace engine
