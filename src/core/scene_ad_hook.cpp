/*
 * Keeps advertising hooks in a list beside the scenes, without owning the scenes. Setting and
 * looking up both drop the entries of destroyed scenes first, then match by address.
 */
#include "core/scene_ad_hook.h"

#include <algorithm>
#include <vector>

#include "engine/scene.h"

namespace G {
namespace {

struct Entry {
    std::weak_ptr<engine::Scene> scene;
    // Only compared, never dereferenced, so it may outlive the scene.
    const engine::Scene* key;
    AdEventHandler handler;
};

// Few scenes live at once (the running one, the one coming in), so a list serves.
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

void prune() {
    auto& list = entries();
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.scene.expired(); }),
        list.end());
}

}  // namespace

void setAdEventHandler(const std::shared_ptr<engine::Scene>& scene, AdEventHandler handler) {
    if (!scene) {
        return;
    }
    prune();
    auto& list = entries();
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const Entry& e) { return e.key == scene.get(); });
    if (it != list.end()) {
        list.erase(it);
    }
    if (handler) {
        list.push_back({scene, scene.get(), std::move(handler)});
    }
}

AdEventHandler adEventHandler(const engine::Scene& scene) {
    // Must come before the search: a new scene may reuse a destroyed one's address and would
    // otherwise get its hook.
    prune();
    for (const Entry& e : entries()) {
        if (e.key == &scene) {
            // Returns a copy, so a running hook can be replaced or removed without being destroyed
            // under the caller.
            return e.handler;
        }
    }
    return {};
}

}  // namespace G
