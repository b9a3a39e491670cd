#include "engine/texture_cache.h"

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
            const bool magenta = ((x / kSquare) + (y / kSquare)) % 2 == 0;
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
    const std::string full = media::resolveResource(path);
    return full.empty() ? path : full;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& path) {
    const std::string key = keyFor(path);
    if (auto it = textures_.find(key); it != textures_.end())
        return it->second;
    auto bytes = media::readResource(path);
    if (!bytes) {
        log("texture: cannot find \"%s\"", path.c_str());
        return Texture::createEmpty(path);
    }
    auto image = decodeImage(*bytes, key);
    if (!image) {
        // Cached, so it is logged once; what shows it stays visible and can be tapped.
        log("texture: cannot load \"%s\"; drawn as a placeholder", path.c_str());
        auto placeholder = Texture::create(placeholderImage(), key);
        textures_[key] = placeholder;
        placeholders_.insert(key);
        return placeholder;
    }
    auto texture = Texture::create(std::move(*image), key);
    textures_[key] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::tryAddImage(const std::string& path,
                                                   const ImageBounds& bounds,
                                                   std::size_t maxBytes) {
    const std::string key = keyFor(path);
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
    placeholders_.erase(key);
    auto texture = Texture::create(std::move(*image), key);
    textures_[key] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::addImage(Image image, const std::string& key) {
    auto texture = Texture::create(std::move(image), key);
    textures_[key] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& key) const {
    if (auto it = textures_.find(key); it != textures_.end())
        return it->second;
    if (auto it = textures_.find(keyFor(key)); it != textures_.end())
        return it->second;
    return nullptr;
}

int TextureCache::removeUnusedTextures() {
    int removed = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.use_count() == 1) {
            it = textures_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void TextureCache::removeTexture(const std::shared_ptr<Texture>& texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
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
    textures_.clear();
}

}  // namespace engine
