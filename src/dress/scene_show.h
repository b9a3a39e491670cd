#pragma once

// The show scene, the end of the journey: every saved look on a stage, each dragged where it is
// opaque, with sparkles, music, a closing voice line, a camera and the way back to the map.
//
//   auto scene = scene_show::create(host);   // host: toolkit/level_host.h

#include <memory>

#include "toolkit/level_host.h"

namespace engine {
class Scene;
}

namespace scene_show {

// A complete scene; every visit starts with the looks at their places.
std::shared_ptr<engine::Scene> create(const LevelHost& host);

}  // namespace scene_show
