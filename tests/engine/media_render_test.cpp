// Pixel tests of the headless renderer: transforms, cascaded opacity and colour, blending,
// clipping, atlas frames and progress bars.

#include <gtest/gtest.h>

#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/framed_bar.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/transition.h"
#include "media_fixtures.h"

using namespace engine;
using namespace media_test;

namespace {

// 20 x 10: the left half red, the right half green.
std::shared_ptr<Texture> halvesTexture() {
    Image img(20, 10);
    fillRect(img, 0, 0, 10, 10, kRed);
    fillRect(img, 10, 0, 10, 10, kGreen);
    return Texture::create(std::move(img), "halves");
}

}  // namespace

class RenderTest : public MediaTest {};

TEST_F(RenderTest, RotatedScaledSpriteLandsWhereTheTransformSays) {
    auto root = Node::create();
    auto sprite = Sprite::createWithTexture(halvesTexture());
    sprite->setPosition(100, 100);
    sprite->setScale(2);
    sprite->setRotation(90);  // clockwise: the left (red) half ends up on top
    root->addChild(sprite);
    const Image frame = render(*root);
    // 40 x 20 after scaling, turned upright: 20 wide and 40 tall around (100, 100).
    EXPECT_TRUE(near(at(frame, 100, 115), kRed));
    EXPECT_TRUE(near(at(frame, 100, 85), kGreen));
    EXPECT_TRUE(near(at(frame, 91, 119), kRed));
    EXPECT_TRUE(near(at(frame, 108, 81), kGreen));
    EXPECT_TRUE(near(at(frame, 100, 122), kBlack));
    EXPECT_TRUE(near(at(frame, 113, 100), kBlack));
    EXPECT_TRUE(near(at(frame, 87, 100), kBlack));

    // The same with the flip: green on top.
    sprite->setFlippedX(true);
    const Image flipped = render(*root);
    EXPECT_TRUE(near(at(flipped, 100, 115), kGreen));
    EXPECT_TRUE(near(at(flipped, 100, 85), kRed));
}

TEST_F(RenderTest, TransformsNestAndTheViewMapsDesignPointsToPixels) {
    auto root = Node::create();
    auto parent = Node::create();
    parent->setPosition(50, 50);
    parent->setScale(2);
    root->addChild(parent);
    auto box = ColorLayer::create(Color4B{0, 0, 255, 255}, 10, 10);
    box->setPosition(5, 5);  // lower-left corner, in the parent's (scaled) space
    parent->addChild(box);
    // Frame of 100 x 100 pixels showing a 200 x 200 design area.
    auto renderer = Renderer::createHeadless(100, 100);
    renderer->setDesignSize(Size(200, 200));
    renderer->beginFrame(Color4B{0, 0, 0, 255});
    root->visit(*renderer, AffineTransform::identity(), DrawState{});
    renderer->endFrame();
    const Image frame = renderer->readPixels();
    // The box covers design 60..80 in x and y, pixels 30..40.
    EXPECT_TRUE(near(at(frame, 35, 35), kBlue));
    EXPECT_TRUE(near(at(frame, 31, 39), kBlue));
    EXPECT_TRUE(near(at(frame, 28, 35), kBlack));
    EXPECT_TRUE(near(at(frame, 35, 42), kBlack));
}

TEST_F(RenderTest, OpacityAndColourCascadeUnlessSwitchedOff) {
    auto root = Node::create();
    auto parent = Node::create();
    parent->setOpacity(128);
    parent->setColor(Color3B{255, 0, 255});
    root->addChild(parent);
    auto cascaded = ColorLayer::create(Color4B{255, 255, 255, 255}, 40, 40);
    cascaded->setPosition(10, 10);
    parent->addChild(cascaded);
    auto grandChild = ColorLayer::create(Color4B{255, 255, 255, 128}, 10, 10);
    grandChild->setPosition(0, 0);
    cascaded->addChild(grandChild);

    auto own = Node::create();
    own->setOpacity(128);
    own->setCascadeOpacityEnabled(false);
    own->setCascadeColorEnabled(false);
    own->setColor(Color3B{0, 0, 0});
    root->addChild(own);
    auto solid = ColorLayer::create(Color4B{255, 255, 255, 255}, 40, 40);
    solid->setPosition(100, 100);
    own->addChild(solid);

    const Image frame = render(*root);
    // Half opacity, tinted magenta, over black.
    EXPECT_TRUE(near(at(frame, 40, 40), Rgba{128, 0, 128, 255}, 3));
    // A quarter (its own half times the parent's half) of magenta over that.
    EXPECT_TRUE(near(at(frame, 15, 15), Rgba{160, 0, 160, 255}, 5));
    EXPECT_TRUE(near(at(frame, 120, 120), Rgba{255, 255, 255, 255}));
}

TEST_F(RenderTest, AdditiveBlendAddsColour) {
    auto root = Node::create();
    auto red = ColorLayer::create(Color4B{200, 0, 0, 255}, 50, 50);
    red->setPosition(10, 10);
    root->addChild(red);
    auto normal = ColorLayer::create(Color4B{0, 200, 0, 255}, 20, 50);
    normal->setPosition(10, 10);
    root->addChild(normal);
    auto added =
        Sprite::createWithTexture(Texture::create(solidImage(20, 50, Rgba{0, 100, 50, 255})));
    added->setAnchorPoint(Vec2(0, 0));
    added->setPosition(40, 10);
    added->setBlendFunc(BlendFunc::additive());
    root->addChild(added);
    const Image frame = render(*root);
    EXPECT_TRUE(near(at(frame, 20, 30), Rgba{0, 200, 0, 255}));     // normal covers
    EXPECT_TRUE(near(at(frame, 50, 30), Rgba{200, 100, 50, 255}));  // additive sums
    EXPECT_TRUE(near(at(frame, 35, 30), Rgba{200, 0, 0, 255}));
}

TEST_F(RenderTest, ScrollViewClipsItsContentAndNestedClipsIntersect) {
    auto root = Node::create();
    auto view = ScrollView::create(Size(50, 40));
    view->setPosition(20, 30);
    root->addChild(view);
    auto content = ColorLayer::create(Color4B{0, 0, 255, 255}, 200, 200);
    view->getContainer()->addChild(content);
    view->setContentOffset(Vec2(-30, -30));
    EXPECT_EQ(view->getContentOffset(), Vec2(-30, -30));

    // An inner clip that sticks out of the outer one on the right.
    auto inner = ScrollView::create(Size(100, 10));
    inner->setPosition(60, 35);  // in the container: world x 50.., y 35..45
    view->getContainer()->addChild(inner);
    auto stripe = ColorLayer::create(Color4B{255, 0, 0, 255}, 300, 300);
    inner->getContainer()->addChild(stripe);

    const Image frame = render(*root);
    EXPECT_TRUE(near(at(frame, 25, 35), kBlue));
    EXPECT_TRUE(near(at(frame, 68, 68), kBlue));
    EXPECT_TRUE(near(at(frame, 19, 50), kBlack));
    EXPECT_TRUE(near(at(frame, 71, 50), kBlack));
    EXPECT_TRUE(near(at(frame, 40, 71), kBlack));
    EXPECT_TRUE(near(at(frame, 40, 29), kBlack));
    // Inner: world y 35..45, x from 50; cut at the outer right edge (70).
    EXPECT_TRUE(near(at(frame, 60, 40), kRed));
    EXPECT_TRUE(near(at(frame, 75, 40), kBlack));
    EXPECT_TRUE(near(at(frame, 45, 40), kBlue));

    // Pictures are clipped the same way as solid rectangles.
    auto picture = Sprite::createWithTexture(Texture::create(solidImage(40, 40, kGreen)));
    picture->setPosition(75, 60);  // in the container: world x 45..85, y 40..80
    view->getContainer()->addChild(picture);
    const Image withPicture = render(*root);
    EXPECT_TRUE(near(at(withPicture, 68, 60), kGreen));
    EXPECT_TRUE(near(at(withPicture, 72, 60), kBlack));
    EXPECT_TRUE(near(at(withPicture, 68, 72), kBlack));
    picture->removeFromParent();

    view->setClippingToBounds(false);
    const Image unclipped = render(*root);
    EXPECT_TRUE(near(at(unclipped, 100, 100), kBlue));
}

TEST_F(RenderTest, ProgressBarFillsFromTheLeftOrFromTheBottom) {
    auto root = Node::create();
    auto bar = ProgressTimer::create(
        Sprite::createWithTexture(Texture::create(solidImage(100, 20, kGreen))));
    bar->setPosition(100, 50);  // covers x 50..150, y 40..60
    bar->setFillFromLeft();
    bar->setPercentage(30);
    root->addChild(bar);
    auto column = ProgressTimer::create(
        Sprite::createWithTexture(Texture::create(solidImage(20, 100, kRed))));
    column->setPosition(100, 140);  // covers x 90..110, y 90..190
    column->setFillFromBottom();
    column->setPercentage(50);
    root->addChild(column);

    Image frame = render(*root);
    EXPECT_TRUE(near(at(frame, 52, 50), kGreen));
    EXPECT_TRUE(near(at(frame, 78, 50), kGreen));
    EXPECT_TRUE(near(at(frame, 82, 50), kBlack));
    EXPECT_TRUE(near(at(frame, 100, 92), kRed));
    EXPECT_TRUE(near(at(frame, 100, 138), kRed));
    EXPECT_TRUE(near(at(frame, 100, 142), kBlack));

    bar->setPercentage(150);  // clamped
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(0);
    frame = render(*root);
    EXPECT_TRUE(near(at(frame, 52, 50), kBlack));
}

TEST_F(RenderTest, FramedBarStartsEmptyCentredInItsFrameAndFillsAsAsked) {
    writePng("bar.png", solidImage(20, 10, kGreen));
    auto frame = Sprite::createWithTexture(Texture::create(solidImage(40, 30, kBlue)));
    frame->setPosition(100, 100);  // covers x 80..120, y 85..115
    auto root = Node::create();
    root->addChild(frame);

    auto fromLeft = addBarToFrame(*frame, {.image = "bar.png", .z = 3, .tag = 42});
    ASSERT_TRUE(fromLeft);
    EXPECT_EQ(fromLeft->getParent(), frame.get());
    EXPECT_EQ(frame->getChildByTag(42), fromLeft);
    EXPECT_EQ(fromLeft->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(fromLeft->getPercentage(), 0);
    EXPECT_FLOAT_EQ(fromLeft->getPosition().x, 20);
    EXPECT_FLOAT_EQ(fromLeft->getPosition().y, 15);
    EXPECT_TRUE(near(at(render(*root), 100, 100), kBlue));  // empty: the frame shows through
    fromLeft->setPercentage(50);  // the bar covers x 90..110: its left half is green
    const Image half = render(*root);
    EXPECT_TRUE(near(at(half, 92, 100), kGreen));
    EXPECT_TRUE(near(at(half, 108, 100), kBlue));
    fromLeft->removeFromParent();

    auto fromBottom = addBarToFrame(
        *frame, {.image = "bar.png", .fill = BarFill::FromBottom, .offset = {0.0f, 1.5f}});
    ASSERT_TRUE(fromBottom);
    EXPECT_EQ(fromBottom->getLocalZOrder(), 1);
    EXPECT_EQ(fromBottom->getTag(), Node::INVALID_TAG);
    EXPECT_FLOAT_EQ(fromBottom->getPosition().y, 16.5f);
    EXPECT_FLOAT_EQ(fromBottom->getMidpoint().y, 0);
    EXPECT_FLOAT_EQ(fromBottom->getBarChangeRate().x, 0);
    EXPECT_FLOAT_EQ(fromBottom->getBarChangeRate().y, 1);
}

// On a software frame turned quads, as upright ones, are blended one by one by our own
// blitters (SDL's triangles batched them into one call).
TEST_F(RenderTest, DrawListBlendsTurnedAndUprightQuadsOneByOneOnASoftwareFrame) {
    auto root = Node::create();
    auto texture = Texture::create(solidImage(4, 4, kRed));
    for (int i = 0; i < 10; ++i) {
        auto s = Sprite::createWithTexture(texture);
        s->setPosition(10.0f + i * 8, 10);
        s->setRotation(30);
        root->addChild(s);
    }
    auto upright = Node::create();
    root->addChild(upright);
    for (int i = 0; i < 5; ++i) {
        auto s = Sprite::createWithTexture(texture);
        s->setPosition(10.0f + i * 8, 50);
        s->setFlippedX(i % 2 == 0);
        upright->addChild(s);
    }
    auto renderer = Renderer::createHeadless(100, 100);
    renderer->beginFrame();
    root->visit(*renderer, AffineTransform::identity(), DrawState{});
    renderer->endFrame();
    EXPECT_EQ(renderer->getLastQuadCount(), 15);
    EXPECT_EQ(renderer->getLastBatchCount(), 10 + 5);
    const Image frame = renderer->readPixels();
    EXPECT_TRUE(near(at(frame, 10, 10), kRed));
    EXPECT_TRUE(near(at(frame, 42, 50), kRed));
    EXPECT_TRUE(near(at(frame, 10, 30), kBlack));
}

TEST_F(RenderTest, FadeTransitionCoversTheScenesWithItsColour) {
    Director::resetInstance();
    auto& director = Director::getInstance();
    director.setFrameSize(Size(100, 100));
    director.setDesignResolutionSize(100, 100, ResolutionPolicy::ExactFit);
    auto first = Scene::create();
    first->addChild(ColorLayer::create(Color4B{255, 0, 0, 255}, 100, 100));
    auto second = Scene::create();
    second->addChild(ColorLayer::create(Color4B{0, 0, 255, 255}, 100, 100));
    director.runWithScene(first);
    auto renderer = Renderer::createHeadless(100, 100);
    director.replaceScene(TransitionFade::create(1.0f, second));
    director.stepFrames(15, 1.0f / 60);  // a quarter: the red scene half covered in black
    renderer->renderScene(director);
    EXPECT_TRUE(near(at(renderer->readPixels(), 50, 50), Rgba{128, 0, 0, 255}, 12));
    director.stepFrames(30, 1.0f / 60);  // three quarters: the blue one half uncovered
    renderer->renderScene(director);
    EXPECT_TRUE(near(at(renderer->readPixels(), 50, 50), Rgba{0, 0, 128, 255}, 12));
    director.stepFrames(30, 1.0f / 60);
    renderer->renderScene(director);
    EXPECT_TRUE(near(at(renderer->readPixels(), 50, 50), kBlue));
    Director::resetInstance();
}

// A design shown whole in a frame of another shape (a 100 x 200 design in a 200 x 200 frame):
// centred between bars in which nothing is drawn, not even a node beyond the design's edge.
TEST_F(RenderTest, ADesignShownWholeLeavesBarsWithNothingDrawnInThem) {
    Director::resetInstance();
    auto& director = Director::getInstance();
    director.setFrameSize(Size(200, 200));
    director.setDesignResolutionSize(100, 200, ResolutionPolicy::ShowAll);
    auto scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B{0, 0, 255, 255}, 100, 200));
    auto beyond = ColorLayer::create(Color4B{255, 0, 0, 255}, 40, 200);
    beyond->setPosition(100, 0);  // waiting beyond the right edge, as a panel before it slides in
    scene->addChild(beyond);
    director.runWithScene(scene);
    director.stepFrames(1, 1.0f / 60);
    auto renderer = Renderer::createHeadless(200, 200);
    renderer->renderScene(director);
    const Image frame = renderer->readPixels();
    EXPECT_TRUE(near(at(frame, 100, 100), kBlue));
    EXPECT_TRUE(near(at(frame, 51, 100), kBlue));
    EXPECT_TRUE(near(at(frame, 148, 100), kBlue));
    EXPECT_TRUE(near(at(frame, 25, 100), kBlack)) << "the left bar";
    EXPECT_TRUE(near(at(frame, 160, 100), kBlack)) << "the right bar, where the red node stands";
    // A touch in the frame lands on the design point drawn there.
    EXPECT_NEAR(director.frameToDesign(Vec2{150, 100}).x, 100.0f, 0.01f);
    Director::resetInstance();
}

// As on the iPad: a 768 x 1024 design on a 1536 x 2048 frame, every upright sprite scaled up
// twice. A tree sprite over a tent sprite over grass, both pictures with transparent
// surroundings. The tree's transparent part leaves the frame exactly as it was; its nearly
// transparent margin (alpha 1, as soft-edged art has) and its shadow blend to the exactly
// rounded colour, and the frame stays opaque everywhere.
TEST_F(RenderTest, ScaledSpritesBlendExactlyOverWhatIsUnderThem) {
    const Rgba grass{90, 200, 60, 255}, tent{200, 40, 40, 255}, trunk{20, 20, 200, 255};
    Image tentPicture(80, 80);
    fillRect(tentPicture, 10, 10, 60, 60, tent);              // design 100..160 in x and y
    Image treePicture(60, 60);                                // design 130..190 in x, 110..170 in y
    fillRect(treePicture, 0, 0, 10, 50, Rgba{0, 0, 0, 1});    // margin, x 130..140, y 120..170
    fillRect(treePicture, 0, 50, 60, 10, Rgba{0, 0, 0, 51});  // shadow, y 110..120
    fillRect(treePicture, 25, 20, 20, 20, trunk);             // x 155..175, y 130..150
    const auto tentTexture = Texture::create(std::move(tentPicture));
    const auto treeTexture = Texture::create(std::move(treePicture));

    auto draw = [&](bool withTree) {
        auto root = Node::create();
        root->addChild(ColorLayer::create(Color4B{grass[0], grass[1], grass[2], 255}, 768, 1024));
        auto tentSprite = Sprite::createWithTexture(tentTexture);
        tentSprite->setAnchorPoint(Vec2(0, 0));
        tentSprite->setPosition(90, 90);
        root->addChild(tentSprite);
        if (withTree) {
            auto tree = Sprite::createWithTexture(treeTexture);
            tree->setAnchorPoint(Vec2(0, 0));
            tree->setPosition(130, 110);
            root->addChild(tree);
        }
        auto renderer = Renderer::createHeadless(1536, 2048);
        renderer->setDesignSize(Size(768, 1024));
        renderer->beginFrame(Color4B{0, 0, 0, 255});
        root->visit(*renderer, AffineTransform::identity(), DrawState{});
        renderer->endFrame();
        return renderer->readPixels();
    };
    const Image without = draw(false);
    const Image with = draw(true);
    // Design point to frame pixel, as text for readable failures.
    auto pixel = [](const Image& frame, float x, float y) {
        const std::uint8_t* p =
            frame.pixel(static_cast<int>(x * 2), frame.height - 1 - static_cast<int>(y * 2));
        return describe(Rgba{p[0], p[1], p[2], p[3]});
    };

    EXPECT_EQ(pixel(without, 120, 120), describe(tent));
    EXPECT_EQ(pixel(without, 175, 160), describe(grass));
    // The transparent part, over the tent and the grass (one point in from its edges, where
    // smoothing reaches): not a step changed.
    int changed = 0;
    for (float y = 151; y < 169; y += 0.5f) {
        for (float x = 141; x < 189; x += 0.5f)
            changed += pixel(with, x, y) != pixel(without, x, y);
    }
    EXPECT_EQ(changed, 0);
    // Alpha 1 darkens by 1/255: 200 * 254 / 255 rounds to 199, 40 * 254 / 255 to 40.
    EXPECT_EQ(pixel(with, 135, 140), describe(Rgba{199, 40, 40, 255}));
    EXPECT_EQ(pixel(with, 135, 165), describe(Rgba{90, 199, 60, 255}));  // over the tent's margin
    // A fifth of black: exactly four fifths of the grass and of the tent.
    EXPECT_EQ(pixel(with, 175, 115), describe(Rgba{72, 160, 48, 255}));
    EXPECT_EQ(pixel(with, 140, 115), describe(Rgba{160, 32, 32, 255}));
    EXPECT_EQ(pixel(with, 165, 140), describe(trunk));
    int translucent = 0;
    for (size_t i = 3; i < with.pixels.size(); i += 4)
        translucent += with.pixels[i] != 255;
    EXPECT_EQ(translucent, 0) << "frame pixels left with alpha below 255";
}
