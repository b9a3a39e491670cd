#pragma once

// The loading scene, through which every change of scene goes (see screens/loading_layer.h).
//
//   auto loading = scene_loading::create({.studio = scene_loading::studio,
//                                         .nextScene = [] { return scene_map::create(); }});
//   engine::Director::getInstance().replaceScene(engine::TransitionFade::create(0.2f, loading));
//
// Start-up publishes the studio code ("NOX" on Android, "ZEP" elsewhere) into `studio`.

#include <memory>
#include <string>

#include "screens/loading_request.h"

namespace engine {
class Scene;
}

namespace scene_loading {

// The studio code callers put into their requests.
inline std::string studio = "ZEP";

// A new scene holding one Loading layer and carrying the scene's advertising hook.
std::shared_ptr<engine::Scene> create(const LoadingRequest& request);

}  // namespace scene_loading

// The same factory under the loading layer's module name.
namespace LoadingScene {
inline std::shared_ptr<engine::Scene> create(const LoadingRequest& request) {
    return scene_loading::create(request);
}
}  // namespace LoadingScene
