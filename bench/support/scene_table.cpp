#include "support/scene_table.h"

#include "engine/key_value_store.h"
#include "minigames/memorycard/memorycard_layer.h"
#include "minigames/whackmole/whackmole_layer.h"
#include "screens/journey_map.h"
#include "screens/journey_progress.h"
#include "support/game_session.h"
#include "support/journey.h"

namespace bench {
namespace {

// A minigame once its clock runs, `extra` seconds into play.
template <typename Game>
bool inPlay(GameSession& s, double extra) {
    auto game = s.root<Game>();
    if (!game || !s.stepUntil([&] { return game->isRunning(); }, 20.0)) {
        return false;
    }
    s.stepSeconds(extra);
    return true;
}

}  // namespace

const std::vector<BenchScene>& benchScenes() {
    static const std::vector<BenchScene> scenes{
        {"home", 0,
         [](GameSession& s) {
             s.stepSeconds(2.0);
             return true;
         }},
        // The park with its clouds drifting and animals idling, the car parked.
        {"map", 0,
         [](GameSession& s) {
             if (!enterMap(s))
                 return false;
             s.stepSeconds(2.0);
             return true;
         }},
        // Two cards turned, the second one still turning.
        {"memorycard", 2,
         [](GameSession& s) {
             if (!inPlay<MemoryCardLayer>(s, 1.0))
                 return false;
             auto game = s.root<MemoryCardLayer>();
             s.tapNode(*game->cards().at(0));
             s.stepSeconds(0.5);
             s.tapNode(*game->cards().at(1));
             s.stepSeconds(0.1);
             return true;
         }},
        // The animal showing at its spot.
        {"whackmole", 4, [](GameSession& s) { return inPlay<WhackMoleLayer>(s, 1.5); }},
        // A still popup: the memory-card game over, its clock run out (the time bar full),
        // asking whether to play again.
        {"popup", 2,
         [](GameSession& s) {
             if (!inPlay<MemoryCardLayer>(s, 0.0) ||
                 !s.stepUntil([&] { return s.popup() != nullptr; }, 120.0))
                 return false;
             s.stepSeconds(2.0);
             return true;
         }},
    };
    return scenes;
}

bool reachScene(GameSession& s, const BenchScene& scene) {
    if (scene.station > 0) {
        // The journey so far: the stations before it done, the car at the last one.
        auto& store = engine::KeyValueStore::getInstance();
        store.setIntegerForKey(journey::kStepIndexKey, scene.station - 1);
        store.setIntegerForKey(journey::kCarPositionKey, std::max(1, scene.station - 1));
        if (!enterMap(s) || !openStation(s, scene.station))
            return false;
    }
    return scene.settle(s);
}

}  // namespace bench
