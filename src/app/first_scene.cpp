/*
 * Ties start-up to the home scene, so callers need only engine::Scene.
 */
#include "app/first_scene.h"

#include "engine/scene.h"
#include "screens/scene_home.h"

namespace app {

std::shared_ptr<engine::Scene> createFirstScene() {
    return scene_home::create();
}

}  // namespace app
