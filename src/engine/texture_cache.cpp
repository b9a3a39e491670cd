/*
 * Hands out one shared texture per picture file and decides which pixels outlive a purge. addImage
 * looks among the live textures first, then among the decoded pictures kept from purges, and reads
 * and decodes the file last. It notes in loaded_ the version its texture started with and how
 * often the picture was loaded. removeUnusedTextures passes what nobody else holds to keep(),
 * which uses that version to tell whether the pixels are still those of the file, and the load
 * count to rank them. keptBytes_ must change together with kept_, as the budget is checked against
 * it alone.
 */
#include "engine/texture_cache.h"

#include <algorithm>
#include <chrono>

#include "engine/file_utils.h"
#include "engine/image_io.h"
#include "engine/log.h"
#include "engine/resource_files.h"

namespace engine {

namespace {

// A picture that cannot be decoded: an opaque magenta and white checkerboard, 64 x 64.
Image placeholderImage() {
    constexpr int kSide = 64;
    constexpr int kSquare = 16;
    Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Pixel (20, 5) lies in square (1, 0), an odd sum, so it is white; (20, 20) lies in
            // (1, 1) and is magenta.
            const bool magenta = ((x / kSquare) + (y / kSquare)) % 2 == 0;
            // Four bytes a pixel, rows without padding: pixel (3, 2) starts at (2 * 64 + 3) * 4 =
            // 524.
            std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * kSide + x) * 4];
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

std::string TextureCache::keyFor(const std::string& path) const {
    // Two paths that resolve to one file share a texture. A name that resolves to nothing is its
    // own key, which lets pictures made in memory be found by name.
    const std::string full = media::resolveResource(path);
    return full.empty() ? path : full;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& path) {
    const std::string key = keyFor(path);
    if (auto it = textures_.find(key); it != textures_.end())
        return it->second;
    if (auto kept = kept_.find(key); kept != kept_.end()) {
        auto texture = Texture::create(std::move(kept->second.image), key);
        // The kept entry's pixels have just been moved out, so their size has to come from the
        // texture.
        keptBytes_ -= texture->getImage().pixels.size();
        kept_.erase(kept);
        Loaded& loaded = loaded_[key];
        // The new texture has a new version. Were the old one left here, the next purge would take
        // the picture for an edited one and not keep it.
        loaded.version = texture->getVersion();
        ++loaded.loads;
        ++stats_.reused;
        textures_[key] = texture;
        return texture;
    }
    auto bytes = media::readResource(path);
    if (!bytes) {
        log("texture: cannot find \"%s\"", path.c_str());
        return Texture::createEmpty(path);
    }
    // Only decoding is timed, not reading the file. A failed decode counts in the statistics too.
    const auto started = std::chrono::steady_clock::now();
    auto image = decodeImage(*bytes, key);
    stats_.seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ++stats_.decoded;
    if (!image) {
        // Cached, so it is logged once; what shows it stays visible and can be tapped.
        log("texture: cannot load \"%s\"; drawn as a placeholder", path.c_str());
        // Its version is never noted in loaded_, so a purge drops a placeholder without keeping
        // its pixels.
        auto placeholder = Texture::create(placeholderImage(), key);
        textures_[key] = placeholder;
        placeholders_.insert(key);
        return placeholder;
    }
    auto texture = Texture::create(std::move(*image), key);
    textures_[key] = texture;
    Loaded& loaded = loaded_[key];
    loaded.version = texture->getVersion();
    ++loaded.loads;
    return texture;
}

std::shared_ptr<Texture> TextureCache::tryAddImage(const std::string& path,
                                                   const ImageBounds& bounds,
                                                   std::size_t maxBytes) {
    const std::string key = keyFor(path);
    // A cached placeholder is no hit here: the file is read again and may decode this time.
    if (auto it = textures_.find(key); it != textures_.end() && placeholders_.count(key) == 0)
        return it->second;
    auto bytes = media::readResource(path, maxBytes);
    if (!bytes) {
        log("texture: cannot read \"%s\"", path.c_str());
        return nullptr;
    }
    auto image = decodeImage(*bytes, key, bounds);
    if (!image) {
        log("texture: cannot load \"%s\"", path.c_str());
        return nullptr;
    }
    // The mark goes only once a real picture is ready; after a failure the placeholder stays
    // cached and marked.
    placeholders_.erase(key);
    auto texture = Texture::create(std::move(*image), key);
    textures_[key] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::addImage(Image image, const std::string& key) {
    // A picture made in memory is never one of the kept files.
    forgetKept(key);
    // Without its record, keep() turns the picture down at a purge.
    loaded_.erase(key);
    auto texture = Texture::create(std::move(image), key);
    textures_[key] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& key) const {
    // The key as given comes first, so pictures made in memory are found without resolving a path.
    if (auto it = textures_.find(key); it != textures_.end())
        return it->second;
    if (auto it = textures_.find(keyFor(key)); it != textures_.end())
        return it->second;
    return nullptr;
}

int TextureCache::removeUnusedTextures() {
    int removed = 0;
    const std::string writable = keptBudget_ > 0 ? FileUtils::getInstance().getWritablePath() : "";
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one is the map's own pointer; weak pointers do not add to it.
        if (it->second.use_count() == 1) {
            // Must come before the erase, since key and pixels are taken from this entry. It may
            // empty the texture, which is destroyed right after.
            keep(it->first, it->second, writable);
            it = textures_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void TextureCache::removeTexture(const std::shared_ptr<Texture>& texture) {
    // Found by identity, not by key. Unlike in a purge, the pixels are not offered to keep().
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    // Otherwise the next addImage would bring back the kept pixels instead of reading the file.
    forgetKept(key);
    forgetKept(keyFor(key));
    if (textures_.erase(key) == 0)
        textures_.erase(keyFor(key));
}

std::vector<std::string> TextureCache::keys() const {
    std::vector<std::string> all;
    all.reserve(textures_.size());
    for (const auto& [key, texture] : textures_)
        all.push_back(key);
    return all;
}

void TextureCache::removeAllTextures() {
    // Textures held elsewhere live on with their holders. The load counts in loaded_ stay, so
    // pictures keep their rank for later purges.
    textures_.clear();
    kept_.clear();
    keptBytes_ = 0;
}

void TextureCache::keep(const std::string& key, const std::shared_ptr<Texture>& texture,
                        const std::string& writable) {
    const auto loaded = loaded_.find(key);
    const std::size_t bytes = texture->getImage().pixels.size();
    // A changed version means the pixels were edited or replaced since loading. A picture larger
    // than the whole budget is refused here, before it could push out all the others.
    if (loaded == loaded_.end() || loaded->second.version != texture->getVersion() || bytes == 0 ||
        bytes > keptBudget_)
        return;
    // Files the game writes (photos, downloads) may change under the same name: read afresh.
    if (!writable.empty() && key.rfind(writable, 0) == 0)
        return;
    // Takes the bytes of an older entry off the total before it is overwritten.
    forgetKept(key);
    // Moves the buffer instead of copying it. editImage also changes the version, so this has to
    // follow the comparison above.
    kept_[key] = Kept{std::move(texture->editImage()), loaded->second.loads, ++keptOrder_};
    keptBytes_ += bytes;
    // Over the budget, the pictures loaded least often go first, then the ones kept longest.
    while (keptBytes_ > keptBudget_ && !kept_.empty()) {
        // The newcomer competes too: with a budget of 8 MiB, 7 MiB held by pictures loaded twice
        // and a new one of 2 MiB loaded once, the total is 9 MiB and the new one goes at once.
        const auto least =
            std::min_element(kept_.begin(), kept_.end(), [](const auto& x, const auto& y) {
                return x.second.loads != y.second.loads ? x.second.loads < y.second.loads
                                                        : x.second.order < y.second.order;
            });
        forgetKept(least->first);
    }
}

void TextureCache::forgetKept(const std::string& key) {
    // The key may be a reference into the entry itself, as when keep() evicts, so it must not be
    // used after the erase.
    if (auto it = kept_.find(key); it != kept_.end()) {
        keptBytes_ -= it->second.image.pixels.size();
        kept_.erase(it);
    }
}

bool TextureCache::isKept(const std::string& key) const {
    return kept_.count(key) != 0 || kept_.count(keyFor(key)) != 0;
}

void TextureCache::setKeptBudget(std::size_t bytes) {
    keptBudget_ = bytes;
    // A budget below what is held lets everything go, without ranking: with 6 MiB kept, a budget
    // of 4 MiB leaves none.
    if (keptBytes_ > keptBudget_) {
        kept_.clear();
        keptBytes_ = 0;
    }
}

}  // namespace engine
