/*
 * Takes the shortest path through the engine, from a fresh Director and a running scene to a
 * one-second move that must cover 60 points in 60 frames.
 */
#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/scene.h"

TEST(EngineSmoke, MoveRunsInScene) {
    engine::Director::resetInstance();
    auto& d = engine::Director::getInstance();
    auto scene = engine::Scene::create();
    auto n = engine::Node::create();
    scene->addChild(n);
    d.runWithScene(scene);
    n->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    d.stepFrames(60);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60.0f);
    engine::Director::resetInstance();
}
