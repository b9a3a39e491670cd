#pragma once

// What a level (care, dress-up, minigame) needs from the journey around it, handed in by
// whoever builds its scene (the app's station table): the stored progress and the way back to
// the map. The levels include nothing from the screens themselves.
//
//   host.raiseProgress(3);              // "STEP_INDEX" to 3 unless it is higher; flushed
//   host.backToMap("Interstitial");     // a new journey map through the loading scene

#include <functional>
#include <optional>
#include <string>

struct LevelHost {
    // Raises "STEP_INDEX" to the station number and flushes the store; never lowers it.
    std::function<void(int station)> raiseProgress;
    // Leaves for a new journey map through the loading scene, asking for the advertisement
    // when one is given.
    std::function<void(std::optional<std::string> adType)> backToMap;
};
