/*
 * Hands back a scene that already has its map layer, ready to run.
 */
#include "screens/scene_map.h"

#include "engine/scene.h"
#include "screens/journey_map.h"

namespace scene_map {

std::shared_ptr<engine::Scene> create() {
    auto scene = engine::Scene::create();
    scene->addChild(JourneyMap::create());
    return scene;
}

}  // namespace scene_map
