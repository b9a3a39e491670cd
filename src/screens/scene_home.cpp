/*
 * Wraps a new home layer in a scene and hands back only the scene.
 */
#include "screens/scene_home.h"

#include "engine/scene.h"
#include "screens/home_layer.h"

namespace scene_home {

std::shared_ptr<engine::Scene> create() {
    auto scene = engine::Scene::create();
    scene->addChild(HomeLayer::create());
    return scene;
}

}  // namespace scene_home
