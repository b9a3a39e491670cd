#include "screens/scene_loading.h"

#include "core/scene_ad_hook.h"
#include "engine/scene.h"
#include "screens/loading_layer.h"

namespace scene_loading {

std::shared_ptr<engine::Scene> create(const LoadingRequest& request) {
    auto scene = engine::Scene::create();
    auto layer = Loading::create(request);
    scene->addChild(layer);
    // Only "interstitialDidShow" counts: the advertisement is then up and the game paused, so
    // the first tick after it is dismissed leaves.
    std::weak_ptr<Loading> weakLayer = layer;
    G::setAdEventHandler(scene, [weakLayer](const std::string& event) {
        if (event != "interstitialDidShow") {
            return;
        }
        if (auto loading = weakLayer.lock()) {
            loading->adHadShown = true;
        }
    });
    return scene;
}

}  // namespace scene_loading
