#pragma once

// The whack-a-mole minigame of stations 4 and 8.
//
//   auto scene = minigame_whackmole::create(host);   // host.station 4: toolkit/level_host.h

#include <memory>

#include "toolkit/level_host.h"

namespace engine {
class Scene;
}

namespace minigame_whackmole {

// A complete scene for host.station (4 or 8); the first spot is chosen here.
std::shared_ptr<engine::Scene> create(const LevelHost& host);

}  // namespace minigame_whackmole
