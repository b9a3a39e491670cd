#pragma once

// What a minigame needs from the screens around it, handed in by whoever builds the scene (the
// journey map's station table): the stored progress, the way back to the map and the
// confirmation popup. The minigames include nothing from the screens themselves.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/scene_services.h"

class Layer;

struct MinigameHost {
    using AnswerCallback = std::function<void(const std::string& answer)>;
    // Raises "STEP_INDEX" to the station number; never lowers it.
    std::function<void(int station)> raiseProgress;
    // Leaves for a new journey map through the loading scene, asking for the advertisement
    // when one is given.
    std::function<void(std::optional<std::string> adType)> backToMap;
    // The "yes"/"no" confirmation popup, for G::showPopup.
    std::function<std::shared_ptr<Layer>(G::PopupClose close, AnswerCallback answer)> createRemind;
};
