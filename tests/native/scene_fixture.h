/*
 * Sets up the display globals, the director and a scene for each test, and resets the globals and
 * the director afterwards so that no state leaks into the next test. useDevice can be called again
 * inside a test to change the frame. Touches go through the director, so a node above the root can
 * take them before the root's log sees them. A derived fixture that overrides SetUp or TearDown
 * has to call these versions.
 */
#pragma once

// A running scene with one root node that records the touches it gets, and the display
// globals of a device:
//
//   TEST_F(SceneTest, ...) {
//       useDevice({768, 1024});
//       tap({100, 100});
//       EXPECT_EQ(rootTouches.size(), 2u);
//   }

#include <gtest/gtest.h>

#include <vector>

#include "core/canvas.h"
#include "core/device.h"
#include "engine/director.h"
#include "engine/scene.h"

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        G::resetGlobals();
        // The display comes before the scene, so that nodes are built with a design size already
        // set.
        useDevice({640, 960});
        scene = engine::Scene::create();
        root = engine::Node::create();
        scene->addChild(root);
        engine::TouchHandler h;
        h.onBegan = [this](const engine::Touch&) {
            rootTouches.push_back(engine::TouchPhase::Began);
            return true;
        };
        h.onEnded = [this](const engine::Touch&) {
            rootTouches.push_back(engine::TouchPhase::Ended);
        };
        engine::Director::getInstance().getEventDispatcher().addTouchHandler(root, h);
        engine::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override {
        // The director goes first: the touch handlers registered with it capture this fixture.
        engine::Director::resetInstance();
        G::resetGlobals();
    }

    // Frame size in pixels; the design width spans the frame, as in the player.
    static void useDevice(engine::Size frame) {
        // This first load knows only the frame size; it settles the device class and orientation,
        // which choose the design size.
        G::DisplayEnvironment env{G::Target::DesktopPlayer, frame, {}, {}};
        G::loadDeviceGlobals(env);
        engine::Size design = G::designSizeFor(G::deviceClass(), G::isOrientationLandscape);
        auto& director = engine::Director::getInstance();
        director.setFrameSize(frame);
        director.setDesignResolutionSize(design.width, design.height,
                                         engine::ResolutionPolicy::FixedWidth);
        // Loaded a second time because the director now holds both frame and design size, and the
        // environment is read back from it.
        G::loadDeviceGlobals(G::displayEnvironmentFromDirector(G::Target::DesktopPlayer));
        G::setDesignResolutionSize(design.width, design.height);
    }

    static void tap(engine::Vec2 p) {
        auto& d = engine::Director::getInstance();
        d.dispatchTouch(engine::TouchPhase::Began, p);
        d.dispatchTouch(engine::TouchPhase::Ended, p);
    }

    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<engine::Node> root;
    std::vector<engine::TouchPhase> rootTouches;
};
