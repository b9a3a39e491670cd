#include "screens/map_navigation.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transition.h"

namespace map_navigation {

void leaveThroughLoading(const journey::SceneFactory& next, std::optional<std::string> adType,
                         float fadeSeconds) {
    if (!next) {
        engine::log("map: no scene to go to");
        return;
    }
    (void)adType;
    // Until the loading scene is in, the next scene is built at once.
    auto scene = next();
    if (!scene) {
        engine::log("map: the next scene could not be built");
        return;
    }
    auto& director = engine::Director::getInstance();
    if (fadeSeconds > 0.0f) {
        director.replaceScene(engine::TransitionFade::create(fadeSeconds, scene));
    } else {
        director.replaceScene(scene);
    }
}

journey::SceneFactory homeScene() {
    return {};
}

}  // namespace map_navigation
