#include "support/scene_table.h"

#include "care/common/care_layer.h"
#include "care/common/model_layer.h"
#include "dress/dress_layer.h"
#include "dress/show_layer.h"
#include "engine/key_value_store.h"
#include "minigames/memorycard/memorycard_layer.h"
#include "minigames/whackmole/whackmole_layer.h"
#include "screens/journey_map.h"
#include "screens/journey_progress.h"
#include "support/game_session.h"
#include "support/journey.h"
#include "toolkit/scene_services.h"
#include "toolkit/spa_bench.h"

namespace bench {
namespace {

// The zebra's care level once the bench with its tools has slid in.
const BenchScene kCareReady{"care_painting", 1, [](GameSession& s) {
                                if (!s.root<CareLayer>())
                                    return false;
                                s.stepSeconds(8.0);  // the story card closes, the bench slides in
                                return true;
                            }};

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
        // The zebra being foamed: the sponge in the finger, part of the foam painted on.
        {"care", 1,
         [](GameSession& s) {
             engine::Vec2 tool;
             engine::Rect area;
             if (!kCareReady.settle(s) || !careTargets(s, tool, area))
                 return false;
             s.touch(engine::TouchPhase::Began, tool);
             for (int i = 0; i <= 40; ++i) {
                 const float t = static_cast<float>(i) / 40.0f;
                 s.touch(engine::TouchPhase::Moved,
                         {area.getMinX() + area.size.width * (i % 2 ? 0.7f : 0.3f),
                          area.getMinY() + area.size.height * (0.3f + 0.4f * t)});
             }
             return true;
         }},
        // The sister in the dress-up, a garment just put on, its sparkles going.
        {"dressup", 5,
         [](GameSession& s) {
             auto dress = s.root<DressLayer>();
             if (!dress)
                 return false;
             s.stepSeconds(8.0);  // the story card closes
             dress->reloadItems(1);
             dress->tapItem(1, 1);
             s.stepSeconds(0.6);
             return true;
         }},
        // The show at the end of a whole journey, with the looks the journey saved.
        {"show", 0,
         [](GameSession& s) {
             if (!playJourney(s).show)
                 return false;
             s.stepSeconds(3.0);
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

const BenchScene& careReadyScene() {
    return kCareReady;
}

bool careTargets(GameSession& s, engine::Vec2& tool, engine::Rect& model) {
    auto care = s.root<CareLayer>();
    auto picked = care ? care->bench()->getTool(1, 1) : nullptr;
    if (!picked)
        return false;
    const engine::Size size = picked->getContentSize();
    tool = picked->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    model = G::nodeWorldRect(*care->model());
    return true;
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
