#pragma once

// A picture given either as an image path or as a ready sprite; sprite-taking toolkit calls
// accept both:  layer->setSprite("home/play.png");  layer->setSprite(someSprite);

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

struct LayoutRecord;

struct SpriteSource {
    std::string path;
    std::shared_ptr<engine::Sprite> sprite;

    SpriteSource() = default;
    SpriteSource(const char* imagePath) : path(imagePath ? imagePath : "") {}  // NOLINT
    SpriteSource(std::string imagePath) : path(std::move(imagePath)) {}        // NOLINT
    SpriteSource(std::shared_ptr<engine::Sprite> s) : sprite(std::move(s)) {}  // NOLINT

    bool empty() const { return !sprite && path.empty(); }
};

// The sprite itself, or one made from the image path (blank when the image is missing); null
// when the source is empty.
std::shared_ptr<engine::Sprite> makeSprite(const SpriteSource& source);

// The sprite of a layout record: from `image`, else from the atlas frame `spriteFrameName`;
// null when the record names neither.
std::shared_ptr<engine::Sprite> makeLayoutSprite(const LayoutRecord& record);
