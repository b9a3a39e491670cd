#pragma once

// The memory-card minigame of stations 2 and 6.
//
//   auto scene = minigame_memorycard::create(host);   // host.station 2: toolkit/level_host.h

#include <memory>

#include "toolkit/level_host.h"

namespace engine {
class Scene;
}

namespace minigame_memorycard {

// A complete scene for host.station (2 or 6); the cards are dealt here, once per scene.
std::shared_ptr<engine::Scene> create(const LevelHost& host);

}  // namespace minigame_memorycard
