#pragma once

// The home scene: the title screen. Start-up runs it first and the journey map's home button
// comes back to it. Its play button leads through the loading scene to the journey map.
//
//   engine::Director::getInstance().runWithScene(scene_home::create());
//
// Every call builds a new scene. The news blast is asked for on the first entry of the run
// only (G::isHomeInit).

#include <memory>

namespace engine {
class Scene;
}

namespace scene_home {

std::shared_ptr<engine::Scene> create();

}  // namespace scene_home
