#include "app/scene_ad_hook.h"

#include "engine/scene.h"

namespace app {

void callSceneAdHook(engine::Scene& scene, const std::string& event) {
    // No scene carries a handler yet: the loading scene and the resume cover install theirs.
    (void)scene;
    (void)event;
}

}  // namespace app
