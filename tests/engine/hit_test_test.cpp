// Picture-accurate hit tests on node trees.

#include <gtest/gtest.h>

#include "engine/color_layer.h"
#include "engine/hit_test.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "media_fixtures.h"

using namespace engine;
using namespace media_test;

class HitTest : public MediaTest {};

TEST_F(HitTest, ReadsThePicturesUnderAWorldPoint) {
    // A 40 x 40 picture whose left half is transparent, inside a moved and scaled layer.
    Image img(40, 40);
    fillRect(img, 20, 0, 20, 40, kRed);
    auto layer = Node::create();
    layer->setPosition(100, 100);
    layer->setScale(2);
    auto sprite = Sprite::createWithTexture(Texture::create(std::move(img)));
    sprite->setPosition(20, 20);  // covers layer x 0..40, world x 100..180
    layer->addChild(sprite);
    auto hidden = ColorLayer::create(Color4B{0, 0, 0, 255}, 40, 40);
    hidden->setVisible(false);
    layer->addChild(hidden);

    EXPECT_EQ(drawnAlphaAt(*layer, Vec2(170, 140)), 255);  // right half
    EXPECT_TRUE(isTransparentAt(*layer, Vec2(110, 140)));  // left half: see-through
    EXPECT_TRUE(isTransparentAt(*layer, Vec2(190, 140)));  // outside
    sprite->setFlippedX(true);
    EXPECT_EQ(drawnAlphaAt(*layer, Vec2(110, 140)), 255);
    layer->setOpacity(0);
    EXPECT_TRUE(isTransparentAt(*layer, Vec2(110, 140)));
    layer->setOpacity(128);
    EXPECT_NEAR(drawnAlphaAt(*layer, Vec2(110, 140)), 128, 1);
    hidden->setVisible(true);
    EXPECT_EQ(drawnAlphaAt(*layer, Vec2(170, 140)), 128);

    // Letters are opaque, the gaps between them are not.
    auto label = Label::create("I   I", "Helvetica", 40);
    label->setPosition(100, 100);
    EXPECT_TRUE(isTransparentAt(*label, Vec2(100, 100)));
    const Rect box = label->getBoundingBox();
    bool anyOpaque = false;
    for (float x = box.getMinX(); x < box.getMaxX(); x += 1) {
        anyOpaque = anyOpaque || !isTransparentAt(*label, Vec2(x, box.getMidY()));
    }
    EXPECT_TRUE(anyOpaque);
}
