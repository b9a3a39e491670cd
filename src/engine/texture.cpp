#include "engine/texture.h"

#include "engine/renderer.h"

namespace engine {

std::shared_ptr<Texture> Texture::create(Image image, std::string key) {
    return std::make_shared<Texture>(std::move(image), std::move(key));
}

std::shared_ptr<Texture> Texture::createEmpty(std::string key) {
    return std::make_shared<Texture>(Image{}, std::move(key));
}

Texture::Texture(Image image, std::string key) : image_(std::move(image)), key_(std::move(key)) {}

Texture::~Texture() {
    Renderer::forgetTexture(this);
}

void Texture::setImage(Image image) {
    image_ = std::move(image);
    ++version_;
}

}  // namespace engine
