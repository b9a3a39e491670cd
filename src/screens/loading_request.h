#pragma once

// What a caller hands to the loading scene: the next scene's factory, an optional full-screen
// advertisement to wait for, and the resources to preload for the next scene.
//
//   LoadingRequest request{.studio = scene_loading::studio,
//                          .nextScene = [] { return scene_map::create(); },
//                          .adType = "Interstitial"};
//   engine::Director::getInstance().replaceScene(
//       engine::TransitionFade::create(0.2f, scene_loading::create(request)));

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/scene_services.h"

namespace engine {
class Scene;
}

struct LoadingRequest {
    // "ZEP" or "NOX": selects the loading art. Callers pass scene_loading::studio.
    std::string studio;
    // Builds the next scene; called once, when the loading scene leaves.
    std::function<std::shared_ptr<engine::Scene>()> nextScene{};
    // "Interstitial" or "CrossPromote" asks for that advertisement; anything else means none.
    std::optional<std::string> adType{};
    G::PathList images{};
    G::PathList sounds{};
    G::PathList musics{};
};
