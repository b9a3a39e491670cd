#pragma once

// What a level (care, dress-up, minigame) needs from the journey around it, handed in by
// whoever builds its scene (the app's station table): the stored progress and the ways out.
// The levels include nothing from the screens themselves.
//
//   host.raiseProgress(3);              // "STEP_INDEX" to 3 unless it is higher; flushed
//   host.backToMap("Interstitial");     // a new journey map through the loading scene
//   host.leaveFor([] { return scene_show::create(host); }, std::nullopt);

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Scene;
}

struct LevelHost {
    using SceneFactory = std::function<std::shared_ptr<engine::Scene>()>;

    // Raises "STEP_INDEX" to the station number and flushes the store; never lowers it.
    std::function<void(int station)> raiseProgress;
    // Leaves for a new journey map through the loading scene, asking for the advertisement
    // when one is given.
    std::function<void(std::optional<std::string> adType)> backToMap;
    // Leaves for the scene `next` builds, through the loading scene in the same way.
    std::function<void(SceneFactory next, std::optional<std::string> adType)> leaveFor{};
};
