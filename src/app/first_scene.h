#pragma once
// The scene start-up runs first.

#include <memory>

namespace engine {
class Scene;
}

namespace app {

std::shared_ptr<engine::Scene> createFirstScene();

}  // namespace app
