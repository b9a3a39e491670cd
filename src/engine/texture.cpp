#include "engine/texture.h"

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
    return image_;
}

Texture::~Texture() {
    Renderer::forgetTexture(this);
}

void Texture::setImage(Image image) {
    image_ = std::move(image);
    version_ = nextVersion();
}

}  // namespace engine
