#pragma once

// A fresh Director with a running scene, stepped at 60 frames per second:
//
//   TEST_F(EngineTest, ...) {
//       auto node = addNode();
//       node->runAction(...);
//       stepSeconds(1.0f);
//   }

#include <gtest/gtest.h>

#include <memory>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"

class EngineTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Director::resetInstance();
        scene = engine::Scene::create();
        director().runWithScene(scene);
    }
    void TearDown() override { engine::Director::resetInstance(); }

    static engine::Director& director() { return engine::Director::getInstance(); }
    // Steps whole seconds' worth of frames.
    static void stepSeconds(float seconds) {
        director().stepFrames(static_cast<int>(seconds * 60.0f + 0.5f), kFrame);
    }
    std::shared_ptr<engine::Node> addNode() {
        auto n = engine::Node::create();
        scene->addChild(n);
        return n;
    }

    std::shared_ptr<engine::Scene> scene;
};
