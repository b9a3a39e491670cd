#pragma once

// What a level (care, dress-up, minigame) needs from the journey around it, handed in by
// whoever builds its scene (the app's station table): its station and that station's
// advertisement, the stored progress and the ways out. The levels include nothing from the
// screens themselves.
//
//   host.raiseStation();                // "STEP_INDEX" to host.station unless it is higher
//   host.backToMap(adTypeOf(host.mapAd));  // a new journey map through the loading scene
//   host.leaveFor([] { return scene_show::create(host); }, std::nullopt);

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Scene;
}

// The advertisement asked for on the way from a station back to the map.
enum class MapAd { none, interstitial };

// The loading scene's name for it: "Interstitial", or none.
inline std::optional<std::string> adTypeOf(MapAd ad) {
    if (ad == MapAd::interstitial) {
        return std::string("Interstitial");
    }
    return std::nullopt;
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
    // The station the level was opened for (1 to 10; 0 for none).
    int station = 0;
    // The advertisement of the ways back to the map that the station asks for.
    MapAd mapAd = MapAd::none;
    // The file in the writable directory the station's look is drawn into; empty: none.
    std::string savedLook{};

    // Raises the stored progress to this station.
    void raiseStation() const {
        if (raiseProgress) {
            raiseProgress(station);
        }
    }
};
