#pragma once

// A scene's own advertising hook (AD_EVENT_HANDER): the start-up's advertising event handler
// passes "interstitialDidShow", "interstitialDidDismiss" and "rewardedVideoDidDismiss" to the
// running scene's hook, when it has one.
//
//   G::setAdEventHandler(scene, [weak](const std::string& event) { ... });
//   if (auto hook = G::adEventHandler(*scene)) hook(event);
//
// The hook belongs to the scene: it goes when the scene is destroyed, and setting another
// replaces it. Hooks should not capture their own scene strongly.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace G {

using AdEventHandler = std::function<void(const std::string& event)>;

// Sets the scene's hook; an empty handler removes it.
void setAdEventHandler(const std::shared_ptr<engine::Scene>& scene, AdEventHandler handler);
// The scene's hook, or an empty function.
AdEventHandler adEventHandler(const engine::Scene& scene);

}  // namespace G
