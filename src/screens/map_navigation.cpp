/*
 * Replaces the running journey map with a loading scene, which is handed the factory of the scene
 * to build next.
 */
#include "screens/map_navigation.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transition.h"
#include "screens/scene_home.h"
#include "screens/scene_loading.h"

namespace map_navigation {

void leaveThroughLoading(const journey::SceneFactory& next, std::optional<std::string> adType,
                         float fadeSeconds) {
    // An empty factory is refused before a loading scene is created, so the map stays on screen.
    if (!next) {
        engine::log("map: no scene to go to");
        return;
    }
    auto loading = scene_loading::create(
        {.studio = scene_loading::studio, .nextScene = next, .adType = std::move(adType)});
    auto& director = engine::Director::getInstance();
    // A negative fade counts like zero: the scene is replaced directly.
    if (fadeSeconds > 0.0f) {
        director.replaceScene(engine::TransitionFade::create(fadeSeconds, loading));
    } else {
        director.replaceScene(loading);
    }
}

journey::SceneFactory homeScene() {
    return [] { return scene_home::create(); };
}

}  // namespace map_navigation
