/*
 * Builds a small scene of two layers and a sprite and compares the whole text that dumpSceneTree
 * gives for it. Nodes are indented by depth, and describePicture is passed in to name the sprite's
 * texture.
 */
#include "app/scene_dump.h"

#include <gtest/gtest.h>

#include "app/picture_name.h"
#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "toolkit/layer.h"

namespace app {
namespace {

TEST(SceneDump, ListsClassTagZVisibilityWorldRectAndPicture) {
    auto& files = engine::FileUtils::getInstance();
    // With this root and search path the texture's full path is shortened to home/1.png in the
    // dump.
    files.setResourceRoot("/game");
    files.addSearchPath("assets/iPhone");

    auto scene = engine::Scene::create();
    auto layer = Layer::create();
    layer->setContentSize(engine::Size(200, 100));
    layer->setPosition(engine::Vec2(10, 20));
    layer->setTag(7);
    scene->addChild(layer, 2);
    auto hidden = Layer::create();
    hidden->setVisible(false);
    // Added second but with z -1, so it is listed before the layer with z 2.
    scene->addChild(hidden, -1);
    auto texture = engine::Texture::create(engine::Image(40, 30), "/game/assets/iPhone/home/1.png");
    auto sprite = engine::Sprite::createWithTexture(texture);
    // Scaled by 2 the 40 by 30 picture is 80 by 60, so its corner is at (60, 20) in the layer and,
    // with the layer at (10, 20), at (70, 40) in the world.
    sprite->setPosition(engine::Vec2(100, 50));  // centred in the layer
    sprite->setScale(2);
    layer->addChild(sprite, 0, 3);

    const std::string dump = dumpSceneTree(*scene, describePicture);
    EXPECT_EQ(dump,
              "engine::Scene tag=-1 z=0 visible rect=(0.0,0.0 640.0x960.0)\n"
              "  Layer tag=-1 z=-1 hidden rect=(0.0,0.0 640.0x960.0)\n"
              "  Layer tag=7 z=2 visible rect=(10.0,20.0 200.0x100.0)\n"
              "    engine::Sprite tag=3 z=0 visible rect=(70.0,40.0 80.0x60.0) "
              "picture=home/1.png\n")
        << dump;
    // The instance is shared, so the root and search path must not carry over into other tests.
    engine::FileUtils::resetInstance();
}

}  // namespace
}  // namespace app
