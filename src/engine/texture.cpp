#include "engine/texture.h"

#include <algorithm>
#include <atomic>

#include "engine/renderer.h"

namespace engine {

namespace {

// Versions are unique across all textures, so a texture made where a dead one lay is never
// taken for it by a cache keyed on address and version.
std::uint64_t nextVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

std::shared_ptr<Texture> Texture::create(Image image, std::string key) {
    return std::make_shared<Texture>(std::move(image), std::move(key));
}

std::shared_ptr<Texture> Texture::createEmpty(std::string key) {
    return std::make_shared<Texture>(Image{}, std::move(key));
}

Texture::Texture(Image image, std::string key)
    : image_(std::move(image)), key_(std::move(key)), version_(nextVersion()) {}

Image& Texture::editImage() {
    version_ = nextVersion();
    editCount_ = 0;
    keptSince_ = 0;
    return image_;
}

Image& Texture::editImage(const SDL_Rect& changed) {
    edits_[editCount_ % kKeptEdits] = Edit{version_, changed};
    ++editCount_;
    keptSince_ = std::min(keptSince_ + 1, kKeptEdits);
    version_ = nextVersion();
    return image_;
}

bool Texture::changedSince(std::uint64_t version, SDL_Rect& changed) const {
    changed = SDL_Rect{0, 0, 0, 0};
    if (version == version_)
        return true;
    // Newest first, back to the edit that started from `version`.
    for (std::size_t k = 0; k < keptSince_; ++k) {
        const Edit& edit = edits_[(editCount_ - 1 - k) % kKeptEdits];
        if (changed.w <= 0 || changed.h <= 0) {
            changed = edit.changed;
        } else {
            SDL_Rect both;
            SDL_UnionRect(&changed, &edit.changed, &both);
            changed = both;
        }
        if (edit.from == version)
            return true;
    }
    return false;
}

Texture::~Texture() {
    Renderer::forgetTexture(this);
}

void Texture::setImage(Image image) {
    image_ = std::move(image);
    version_ = nextVersion();
    editCount_ = 0;
    keptSince_ = 0;
}

}  // namespace engine
