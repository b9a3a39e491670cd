#pragma once
// Passes an advertising event to the running scene's own handler (AD_EVENT_HANDER), when the
// scene has one.

#include <string>

namespace engine {
class Scene;
}

namespace app {

void callSceneAdHook(engine::Scene& scene, const std::string& event);

}  // namespace app
