#include <gtest/gtest.h>

#include "engine/actions.h"
#include "toolkit_fixture.h"

namespace toolkit_test {
namespace {

class LayerHitTest : public ToolkitTest {};

TEST_F(LayerHitTest, HitRectangleScalesAboutTheCentreAndMovesWithTheOffset) {
    // Content 100 x 50 with its lower-left corner at (200, 300).
    struct Case {
        float scaleX, scaleY, offsetX, offsetY;
        float x, y;
        bool hit;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0, 0, 200, 300, true},  // corner: edges count as inside
        {1.0f, 1.0f, 0, 0, 300, 350, true},
        {1.0f, 1.0f, 0, 0, 199, 320, false},
        {1.0f, 1.0f, 0, 0, 250, 351, false},
        // 1.2 x 1.2: 120 x 60, reaching 10 beyond left and right, 5 beyond top and bottom.
        {1.2f, 1.2f, 0, 0, 190.5f, 320, true},
        {1.2f, 1.2f, 0, 0, 309.5f, 320, true},
        {1.2f, 1.2f, 0, 0, 189, 320, false},
        {1.2f, 1.2f, 0, 0, 311, 320, false},
        {1.2f, 1.2f, 0, 0, 250, 295.5f, true},
        {1.2f, 1.2f, 0, 0, 250, 354.5f, true},
        {1.2f, 1.2f, 0, 0, 250, 294, false},
        {1.2f, 1.2f, 0, 0, 250, 356, false},
        // Offset (20, 0) moves the whole rectangle 20 to the right: x 210..330.
        {1.2f, 1.2f, 20, 0, 205, 320, false},
        {1.2f, 1.2f, 20, 0, 211, 320, true},
        {1.2f, 1.2f, 20, 0, 329, 320, true},
        {1.2f, 1.2f, 20, 0, 331, 320, false},
        // A smaller hit box.
        {0.5f, 0.5f, 0, 0, 220, 320, false},
        {0.5f, 0.5f, 0, 0, 250, 325, true},
    };
    auto layer = addResponder(root, 200, 300, 100, 50);
    for (const Case& c : cases) {
        layer->touchHitScaleX = c.scaleX;
        layer->touchHitScaleY = c.scaleY;
        layer->touchHitOffset = {c.offsetX, c.offsetY};
        EXPECT_EQ(layer->touchHit(c.x, c.y), c.hit)
            << "scale " << c.scaleX << " offset " << c.offsetX << " point " << c.x << "," << c.y;
    }
}

TEST_F(LayerHitTest, HitTestUsesTheLayersTransform) {
    auto parent = addResponder(root, 100, 100, 200, 200);
    parent->setScale(2.0f);  // a plain layer scales about its centre: box 0..400 in the world
    auto child = addResponder(parent, 0, 0, 50, 50);
    EXPECT_TRUE(child->touchHit(10, 10));
    EXPECT_TRUE(child->touchHit(99, 99));
    EXPECT_FALSE(child->touchHit(101, 50));
}

TEST_F(LayerHitTest, DisabledOrInvisibleLayerIsNotHit) {
    auto layer = addResponder(root, 0, 0, 100, 100);
    EXPECT_TRUE(layer->touchHit(50, 50));
    layer->setVisible(false);
    EXPECT_FALSE(layer->touchHit(50, 50));
    layer->setVisible(true);
    layer->isTouchEnabled = false;
    EXPECT_FALSE(layer->touchHit(50, 50));
    auto loose = Layer::create();  // never added to a responder list
    loose->setContentSize({100, 100});
    EXPECT_FALSE(loose->touchHit(50, 50));
}

TEST_F(LayerHitTest, TransparentContainerIsHitOnlyWhereAResponderIs) {
    auto container = addResponder(root, 0, 0, 400, 400);
    container->touchThroughTransparent = true;
    EXPECT_FALSE(container->touchHit(200, 200));  // no responders: never hit
    auto inner = addResponder(container, 100, 100, 50, 50);
    EXPECT_TRUE(container->touchHit(120, 120));
    EXPECT_FALSE(container->touchHit(200, 200));
    EXPECT_FALSE(container->touchHit(500, 500));  // outside its own box
}

TEST_F(LayerHitTest, StrictTestAsksTheNativePixelTestWithTheLocalPoint) {
    auto layer = addResponder(root, 100, 100, 100, 100);
    layer->touchThroughTransparentStrict = true;
    layer->touchThroughTransparent = true;  // strict wins
    utils->transparentAt = [](const engine::Vec2& p) { return p.x < 50; };
    EXPECT_FALSE(layer->touchHit(120, 150));
    EXPECT_TRUE(layer->touchHit(180, 150));
    ASSERT_EQ(utils->transparentQueries.size(), 2u);
    EXPECT_EQ(utils->transparentQueries[0], (engine::Vec2{20, 50}));
    utils->transparentQueries.clear();
    EXPECT_FALSE(layer->touchHit(250, 150));  // outside: no pixel test at all
    EXPECT_TRUE(utils->transparentQueries.empty());
}

TEST_F(LayerHitTest, RunActionSafeBlocksHitsWhileTheActionRuns) {
    auto layer = addResponder(root, 100, 100, 100, 100);
    int rootTaps = 0;
    int layerTaps = 0;
    root->tapHandler = [&](Layer&) { ++rootTaps; };
    layer->tapHandler = [&](Layer&) { ++layerTaps; };

    layer->runActionSafe(engine::DelayTime::create(0.5f));
    step(1);
    EXPECT_FALSE(layer->isTouchEnabled);
    tap(150, 150);
    EXPECT_EQ(rootTaps, 1);  // passed the layer by
    stepSeconds(0.5f);
    EXPECT_TRUE(layer->isTouchEnabled);
    tap(150, 150);
    EXPECT_EQ(layerTaps, 1);
}

TEST_F(LayerHitTest, RunActionSafeAgainStopsTheFirstAndRestoresItsSavedFlag) {
    auto layer = addResponder(root, 100, 100, 100, 100);
    layer->runActionSafe(engine::MoveBy::create(1.0f, {100, 0}));
    step(3);
    ASSERT_FALSE(layer->isTouchEnabled);
    layer->runActionSafe(engine::DelayTime::create(0.2f));
    EXPECT_FALSE(layer->isTouchEnabled);  // the second one blocks hits from the call on
    const float stoppedAt = layer->getPositionX();
    EXPECT_LT(stoppedAt, 120.0f);
    step(2);
    EXPECT_FALSE(layer->isTouchEnabled);
    stepSeconds(0.3f);
    EXPECT_TRUE(layer->isTouchEnabled);                 // the value saved when the first started
    EXPECT_FLOAT_EQ(layer->getPositionX(), stoppedAt);  // the first move never resumed
}

}  // namespace
}  // namespace toolkit_test
