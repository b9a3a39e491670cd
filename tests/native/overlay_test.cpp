/*
 * Checks that an overlay sits above the running scene: it takes touches before the nodes below,
 * swallows the back key, and moves along when the scene changes, even while the game is paused.
 * The fixture runs a scene whose root logs the touches that reach it, and the tests compare that
 * log with what the overlay's own callback receives. The director is a singleton shared by the
 * tests, so each teardown resets it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/director.h"
#include "engine/scene.h"
#include "native/overlay.h"

namespace {

using engine::TouchPhase;

class OverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = engine::Scene::create();
        root = engine::Node::create();
        scene->addChild(root);
        listen(root, rootTouches);
        engine::Director::getInstance().runWithScene(scene);
    }
    // The touch handlers refer to rootTouches, a member of the fixture, so the director has to be
    // reset before the fixture is destroyed.
    void TearDown() override { engine::Director::resetInstance(); }

    static void listen(const std::shared_ptr<engine::Node>& node, std::vector<TouchPhase>& log) {
        engine::TouchHandler h;
        h.onBegan = [&log](const engine::Touch&) {
            log.push_back(TouchPhase::Began);
            return true;
        };
        h.onEnded = [&log](const engine::Touch&) { log.push_back(TouchPhase::Ended); };
        engine::Director::getInstance().getEventDispatcher().addTouchHandler(node, h);
    }

    static void tap(engine::Vec2 p) {
        auto& d = engine::Director::getInstance();
        d.dispatchTouch(TouchPhase::Began, p);
        d.dispatchTouch(TouchPhase::Ended, p);
    }

    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<engine::Node> root;
    std::vector<TouchPhase> rootTouches;
};

TEST_F(OverlayTest, TakesEveryTouchWhileUp) {
    std::vector<TouchPhase> overlayTouches;
    {
        native::Overlay overlay(engine::Node::create(), [&](TouchPhase p, const engine::Vec2&) {
            overlayTouches.push_back(p);
        });
        EXPECT_TRUE(overlay.isAttached());
        // Two children: the root and the overlay's node, which the constructor attached.
        EXPECT_EQ(scene->getChildrenCount(), 2u);
        tap({100, 100});
        EXPECT_EQ(overlayTouches, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
        EXPECT_TRUE(rootTouches.empty());
        EXPECT_TRUE(engine::Director::getInstance().dispatchBackKey()) << "swallowed";
    }
    // The overlay's destructor has detached its node, so the same tap now reaches the root.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    tap({100, 100});
    EXPECT_EQ(rootTouches, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(OverlayTest, FollowsASceneChange) {
    int touches = 0;
    native::Overlay overlay(engine::Node::create(),
                            [&](TouchPhase, const engine::Vec2&) { ++touches; });
    auto next = engine::Scene::create();
    auto& director = engine::Director::getInstance();
    director.replaceScene(next);
    // The replacement was only requested above; frames must run before the new scene is current.
    director.stepFrames(2);
    ASSERT_EQ(director.getRunningScene(), next);
    EXPECT_TRUE(overlay.isAttached());
    EXPECT_EQ(overlay.node().getLocalZOrder(), native::Overlay::kZOrder);
    tap({10, 10});
    // One tap is two phases, Began and Ended, so the callback counts 2.
    EXPECT_EQ(touches, 2);
}

TEST_F(OverlayTest, KeepsWorkingWhileTheGameIsPaused) {
    auto& director = engine::Director::getInstance();
    director.pause();
    // No touch is sent in this test, so the overlay can go without a callback.
    native::Overlay overlay(engine::Node::create(), nullptr);
    director.replaceScene(engine::Scene::create());
    director.stepFrames(2);
    EXPECT_TRUE(overlay.isAttached());
}

}  // namespace
