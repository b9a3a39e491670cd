/*
 * Exercises a layer that shows one sprite: how it is sized, how its picture is replaced, and how
 * it is dragged, kept within bounds and sent back on release. Drag tests set their options first,
 * then send touches in world coordinates and read positions in the container's space. The
 * container is shifted 50 points to the right, so mixing up the two spaces shows as an error of 50
 * in x. The glide back runs on stepped time, so tests must advance it before checking where the
 * layer ends up.
 */
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "picture_helpers.h"
#include "toolkit/sprite_layer.h"
#include "toolkit_fixture.h"

namespace toolkit_test {
namespace {

class SpriteLayerTest : public ToolkitTest {
  protected:
    // A draggable 40 x 40 sprite layer centred at (100, 100) in a container whose lower-left
    // corner is at (50, 0), so parent and world coordinates differ.
    std::shared_ptr<SpriteLayer> draggable() {
        container = addResponder(root, 50, 0, 640, 960);
        // The glide-back test relies on this: a tap that misses the layer has to pass through the
        // container and reach the root.
        container->touchThroughTransparent = true;
        auto layer = SpriteLayer::create(picture(40, 40));
        layer->setPosition({100, 100});  // world centre (150, 100)
        layer->moveOnTouch = true;
        container->addChild(layer);
        container->addToTouchResponders(layer);
        return layer;
    }
    std::shared_ptr<Layer> container;
};

TEST_F(SpriteLayerTest, CreateFormsGiveSpriteSizeOrDefaults) {
    const engine::Size defaultSize = Layer::create()->getContentSize();

    auto plain = SpriteLayer::create();
    EXPECT_EQ(plain->getSprite(), nullptr);
    EXPECT_EQ(plain->getContentSize(), defaultSize);

    auto withSprite = SpriteLayer::create(picture(40, 20));
    ASSERT_NE(withSprite->getSprite(), nullptr);
    EXPECT_EQ(withSprite->getContentSize(), (engine::Size{40, 20}));
    // The sprite sits at the middle of the layer, half of 40 x 20.
    EXPECT_EQ(withSprite->getSprite()->getPosition(), (engine::Vec2{20, 10}));
    EXPECT_EQ(withSprite->getSprite()->getTag(), SpriteLayer::kSpriteTag);
    EXPECT_EQ(withSprite->getSprite()->getLocalZOrder(), 0);

    auto sized = SpriteLayer::create(100, 50);
    EXPECT_EQ(sized->getSprite(), nullptr);
    EXPECT_EQ(sized->getContentSize(), (engine::Size{100, 50}));

    // This form takes neither a sprite nor a size from its four numbers, so the layer keeps the
    // default size.
    auto four = SpriteLayer::create(1, 2, 3, 4);
    EXPECT_EQ(four->getSprite(), nullptr);
    EXPECT_EQ(four->getContentSize(), defaultSize);

    // Positioned by its centre.
    withSprite->setPosition({100, 100});
    root->addChild(withSprite);
    EXPECT_EQ(withSprite->getBoundingBox(), (engine::Rect{80, 90, 40, 20}));
}

TEST_F(SpriteLayerTest, NewSpriteTakesTheOldOnesPlaceAndTheLayerKeepsItsSize) {
    auto layer = SpriteLayer::create(picture(40, 20));
    // Moved off the centre (20, 10) on purpose, so that taking over the old position can be told
    // from centring anew.
    layer->getSprite()->setPosition({25, 5});
    auto replacement = picture(80, 80);
    layer->setSprite(replacement);
    EXPECT_EQ(layer->getSprite(), replacement);
    EXPECT_EQ(layer->getContentSize(), (engine::Size{40, 20}));
    EXPECT_EQ(replacement->getPosition(), (engine::Vec2{25, 5}));
    EXPECT_EQ(layer->getChildrenCount(), 1u);

    auto fixed = SpriteLayer::create(100, 100);
    // Turned off before the sprite arrives, so the 100 x 100 size survives. With no earlier sprite
    // to copy a position from, the new one goes to the middle, (50, 50).
    fixed->autosize = false;
    fixed->setSprite(picture(40, 20));
    EXPECT_EQ(fixed->getContentSize(), (engine::Size{100, 100}));
    EXPECT_EQ(fixed->getSprite()->getPosition(), (engine::Vec2{50, 50}));
}

TEST_F(SpriteLayerTest, DragKeepsTheGrabOffset) {
    auto layer = draggable();
    down(160, 105);  // 10 right of and 5 above the centre
    // The finger travels (100, 100), and so does the layer. Its centre ends 10 left of and 5 below
    // the finger, as at the start.
    move(260, 205);
    EXPECT_EQ(layer->getPosition(), (engine::Vec2{200, 200}));
    up(260, 205);
    EXPECT_EQ(layer->getPosition(), (engine::Vec2{200, 200}));
}

TEST_F(SpriteLayerTest, AutoCenterPlacesTheLayerByTheCentreOffsetTimesScale) {
    auto layer = draggable();
    layer->moveOnTouchAutoCenter = true;
    // The offset is in the layer's unscaled points, so scale 2 turns 10 into 20. A finger at world
    // x 150 is 100 in the container, and 100 - 20 = 80.
    layer->moveOnTouchCenterOffset = {10, 0};
    layer->setScale(2.0f);
    down(150, 100);
    EXPECT_EQ(layer->getPosition(), (engine::Vec2{80, 100}));  // finger - (20, 0), parent space
    move(250, 300);
    EXPECT_EQ(layer->getPosition(), (engine::Vec2{180, 300}));
    up(250, 300);
}

TEST_F(SpriteLayerTest, DraggedLayerStaysInsideItsBoundsWhereverTheFingerGoes) {
    auto layer = draggable();
    layer->moveBounds = engine::Rect{100, 50, 200, 150};  // world; parent x 50..250, y 50..200
    down(150, 100);
    struct Step {
        float x, y;
        engine::Vec2 expected;  // parent coordinates
    };
    // Half the layer is 20 points, so its centre may range over x 70 to 230 and y 70 to 180. The
    // third step checks that clamping does not use up the grab offset, and the last that x still
    // follows while y is held.
    const Step steps[] = {
        {0, 0, {70, 70}},        // clamped to the lower-left corner (+ half size)
        {600, 900, {230, 180}},  // clamped to the upper-right corner (- half size)
        {200, 120, {150, 120}},  // inside: follows the finger
        {200, -50, {150, 70}},
    };
    for (const Step& s : steps) {
        move(s.x, s.y);
        EXPECT_EQ(layer->getPosition(), s.expected) << s.x << "," << s.y;
    }
    up(200, -50);
}

TEST_F(SpriteLayerTest, RestoredLayerGlidesBackAndCannotBeHitOnTheWay) {
    auto layer = draggable();
    layer->restoreOnTouchEnded = true;
    int rootTaps = 0;
    int layerTaps = 0;
    root->tapHandler = [&](Layer&) { ++rootTaps; };
    layer->tapHandler = [&](Layer&) { ++layerTaps; };

    down(150, 100);
    move(350, 300);
    up(350, 300);
    EXPECT_EQ(layerTaps, 1);
    step(3);
    EXPECT_FALSE(layer->isTouchEnabled);
    const engine::Vec2 midway = layer->getPosition();
    EXPECT_LT(midway.x, 300.0f);
    EXPECT_GT(midway.x, 100.0f);
    // Adding 50 turns the container's x into a world x; y needs no change because the container's
    // corner is at y 0.
    tap(midway.x + 50, midway.y);  // where the layer is now: passes it by
    EXPECT_EQ(rootTaps, 1);
    EXPECT_EQ(layerTaps, 1);

    // Enough time for the glide to finish, after which the layer takes touches again.
    stepSeconds(0.25f);
    EXPECT_EQ(layer->getPosition(), (engine::Vec2{100, 100}));
    EXPECT_TRUE(layer->isTouchEnabled);
    tap(150, 100);
    EXPECT_EQ(layerTaps, 2);
}

TEST_F(SpriteLayerTest, OriginalPositionIsKeptWhenNotAutoChanged) {
    auto layer = draggable();
    layer->restoreOnTouchEnded = true;
    layer->autoChangeOriginalPosition = false;
    // With the automatic change off, touching the layer must not overwrite this with (100, 100).
    // The release therefore sends it to a place where it has never been.
    layer->originalPosition = engine::Vec2{20, 30};
    down(150, 100);
    move(200, 200);
    up(200, 200);
    stepSeconds(0.3f);
    EXPECT_EQ(layer->getPosition(), (engine::Vec2{20, 30}));
}

}  // namespace
}  // namespace toolkit_test
