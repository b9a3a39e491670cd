/*
 * Builds a dress-up level's root layer and puts it into a scene.
 */
#include "dress/scene_dress.h"

#include "dress/dress_layer.h"
#include "engine/scene.h"

namespace scene_dress {

std::shared_ptr<engine::Scene> create(const DressLevelRecord& record, const LevelHost& host) {
    return levelScene(DressLayer::create(record, host));
}

}  // namespace scene_dress
