#pragma once

// The dress-up scene of stations 5 and 10.
//
//   auto scene = scene_dress::create(config_dress_data5(), host);   // host: toolkit/level_host.h

#include <memory>

#include "dress/dress_level.h"
#include "toolkit/level_host.h"

namespace engine {
class Scene;
}

namespace scene_dress {

// A complete scene for the level; the first category is open when it starts.
std::shared_ptr<engine::Scene> create(const DressLevelRecord& record, const LevelHost& host);

}  // namespace scene_dress
