/*
 * Checks the lookup of transparent pixels under a point given in a node's own coordinates, both
 * for a single sprite and for a plain node that holds pictures. Points outside the picture and
 * sprites that are faded or hidden count as transparent, while a solid colour layer counts as
 * opaque.
 */
#include <gtest/gtest.h>

#include "engine/color_layer.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "native/transparent_hit_test.h"

namespace {

// 4 x 2 pixels: the left half transparent, the right half opaque.
std::shared_ptr<engine::Sprite> halfSprite() {
    engine::Image image(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Four bytes a pixel, four pixels a row: x = 3, y = 1 starts at byte (1 * 4 + 3) * 4 =
            // 28.
            auto* p = &image.pixels[static_cast<size_t>((y * 4 + x) * 4)];
            p[0] = 200;
            p[3] = x < 2 ? 0 : 255;
        }
    }
    return engine::Sprite::createWithTexture(engine::Texture::create(std::move(image), "half"));
}

TEST(TransparentHitTest, SpritePixels) {
    auto sprite = halfSprite();
    EXPECT_TRUE(native::isTransparentAt(*sprite, {0.5f, 1.0f}));
    EXPECT_FALSE(native::isTransparentAt(*sprite, {3.5f, 1.0f}));
    EXPECT_TRUE(native::isTransparentAt(*sprite, {9.0f, 1.0f})) << "outside the picture";
    sprite->setOpacity(5);
    EXPECT_TRUE(native::isTransparentAt(*sprite, {3.5f, 1.0f})) << "faded out";
}

TEST(TransparentHitTest, PicturesHeldByALayer) {
    auto layer = engine::Node::create();
    layer->setContentSize({4, 2});
    auto sprite = halfSprite();
    sprite->setPosition(2, 1);  // centred in the layer
    layer->addChild(sprite);
    // Layer and sprite have the same size, so x = 1 falls in the transparent half and x = 3 in the
    // opaque one.
    EXPECT_TRUE(native::isTransparentAt(*layer, {1.0f, 1.0f}));
    EXPECT_FALSE(native::isTransparentAt(*layer, {3.0f, 1.0f}));
    sprite->setVisible(false);
    EXPECT_TRUE(native::isTransparentAt(*layer, {3.0f, 1.0f}));

    auto fill = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 255}, 4, 2);
    layer->addChild(fill);
    // This point was transparent above; only the fill can make it opaque.
    EXPECT_FALSE(native::isTransparentAt(*layer, {1.0f, 1.0f}));
}

}  // namespace
