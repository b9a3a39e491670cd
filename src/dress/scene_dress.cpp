/*
 * Builds a new scene that holds one dress layer, made from the level record and the host.
 */
#include "dress/scene_dress.h"

#include "dress/dress_layer.h"
#include "engine/scene.h"

namespace scene_dress {

std::shared_ptr<engine::Scene> create(const DressLevelRecord& record, const LevelHost& host) {
    auto scene = engine::Scene::create();
    scene->addChild(DressLayer::create(record, host));
    return scene;
}

}  // namespace scene_dress
