#include "support/journey.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/replay_driver.h"
#include "app/replay_script.h"
#include "care/common/care_layer.h"
#include "dress/dress_layer.h"
#include "dress/show_layer.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "minigames/common/minigame_common.h"
#include "minigames/memorycard/memorycard_layer.h"
#include "minigames/whackmole/whackmole_layer.h"
#include "native/shell_app.h"
#include "screens/home_layer.h"
#include "screens/journey_map.h"
#include "screens/journey_progress.h"
#include "screens/loading_layer.h"
#include "screens/map_navigation.h"
#include "screens/scene_map.h"
#include "support/game_session.h"
#include "toolkit/button_layer.h"
#include "toolkit/scene_services.h"

namespace bench {
namespace {

constexpr double kSceneChangeLimit = 60.0;
constexpr double kLevelLimit = 120.0;
constexpr double kVisitSeconds = 10.0;
constexpr double kCareBenchSeconds = 8.0;  // the story card gone, the bench in

// What a completed level does: the progress raised, back to a new map through a loading scene.
void leaveAsPassed(int station) {
    journey::raiseStepIndex(station);
    map_navigation::leaveThroughLoading([] { return scene_map::create(); }, std::nullopt, 0.2f);
}

// The root layer of a running level: neither the map nor a loading scene, nor a transition.
bool levelIsRunning(GameSession& s) {
    auto root = s.root<Layer>();
    return root && !std::dynamic_pointer_cast<JourneyMap>(root) &&
           !std::dynamic_pointer_cast<Loading>(root) && !std::dynamic_pointer_cast<HomeLayer>(root);
}

std::shared_ptr<engine::Node> passConfirmButton(GameSession& s) {
    auto popup = s.popup();
    auto panel = popup ? popup->getChildByTag(popup_tag::panel) : nullptr;
    return panel ? panel->getChildByTag(popup_tag::confirm) : nullptr;
}

// Memory cards: waits for the clock, then turns the pairs one after the other.
bool playMemoryCards(GameSession& s, int) {
    auto game = s.root<MemoryCardLayer>();
    if (!s.stepUntil([&] { return game->isRunning(); }, kSceneChangeLimit)) {
        return false;
    }
    const auto cards = game->cards();
    for (size_t i = 0; i < cards.size(); ++i) {
        for (size_t j = i + 1; j < cards.size(); ++j) {
            if (cards[i]->index != cards[j]->index || cards[i]->isOpen || !game->isRunning()) {
                continue;
            }
            s.tapNode(*cards[i]);
            s.stepSeconds(0.1);
            s.tapNode(*cards[j]);
            s.stepUntil([&] { return !game->isBusy(); }, 2.0);
            s.stepSeconds(0.4);
        }
    }
    return s.stepUntil([&] { return passConfirmButton(s) != nullptr; }, 10.0);
}

// Whack-a-mole: taps the animal each time it has come out, until the clock ends the level.
bool playWhackMole(GameSession& s, int) {
    auto game = s.root<WhackMoleLayer>();
    if (!s.stepUntil([&] { return game->isRunning(); }, kSceneChangeLimit)) {
        return false;
    }
    return s.stepUntil(
        [&] {
            if (passConfirmButton(s)) {
                return true;
            }
            auto animal = game->animal();
            if (game->isRunning() && animal->isVisible() &&
                animal->getPosition() == game->moveToPosition()) {
                s.tapNode(*animal);
            }
            return false;
        },
        kLevelLimit);
}

// Dress-up: a garment of the first category on, then on as the next button leads (to the map,
// or at the last station to the show).
bool playDressUp(GameSession& s, int) {
    auto dress = s.root<DressLayer>();
    s.stepSeconds(8.0);  // the story card closes
    dress->reloadItems(1);
    dress->tapItem(1, 1);
    s.stepSeconds(1.0);
    if (dress->record().benchData.bgData.showNextButton) {
        dress->goToShow();
    } else {
        dress->goToMap();
    }
    return true;
}

// The care levels' recorded play (tests/care/data): the strokes of the five tasks for the
// station and device class.
std::string careStrokes(GameSession& s, int station) {
    return std::string(SAFARI_SOURCE_DIR) + "/tests/care/data/station" + std::to_string(station) +
           "-" + s.device().device + ".replay";
}

// Plays the touches of the recording from its first finger down on, once the bench is there,
// on the recording's own timing.
bool playRecordedCare(GameSession& s, int station) {
    std::ifstream in(careStrokes(s, station));
    const app::ReplayScript script = app::parseReplayScript(in);
    std::vector<app::ReplayEvent> strokes;
    for (const app::ReplayEvent& e : script.events) {
        const bool touch = e.verb == app::ReplayVerb::Down || e.verb == app::ReplayVerb::Move ||
                           e.verb == app::ReplayVerb::Up || e.verb == app::ReplayVerb::Cancel ||
                           e.verb == app::ReplayVerb::Tap || e.verb == app::ReplayVerb::Drag;
        if (touch && (!strokes.empty() || e.verb == app::ReplayVerb::Down)) {
            strokes.push_back(e);
        }
    }
    if (script.error || strokes.empty()) {
        return false;
    }
    s.stepSeconds(kCareBenchSeconds);
    const auto actions = app::scheduleReplay(strokes, 60);
    const int64_t first = actions.front().frame;
    int64_t frame = first;
    for (const app::ReplayAction& a : actions) {
        for (; frame < a.frame; ++frame) {
            s.step();
        }
        const engine::Vec2 point{a.x, a.y};
        switch (a.verb) {
            case app::ReplayVerb::Down:
                s.shell().touch(engine::TouchPhase::Began, point);
                break;
            case app::ReplayVerb::Move:
                s.shell().touch(engine::TouchPhase::Moved, point);
                break;
            case app::ReplayVerb::Up:
                s.shell().touch(engine::TouchPhase::Ended, point);
                break;
            default:
                s.shell().touch(engine::TouchPhase::Cancelled, point);
                break;
        }
    }
    return s.stepUntil([&] { return passConfirmButton(s) != nullptr; }, 10.0);
}

}  // namespace

const std::vector<LevelPlayer>& levelPlayers() {
    static const std::vector<LevelPlayer> players{
        {"memory cards", [](GameSession& s, int) { return s.root<MemoryCardLayer>() != nullptr; },
         playMemoryCards},
        {"whack-a-mole", [](GameSession& s, int) { return s.root<WhackMoleLayer>() != nullptr; },
         playWhackMole},
        {"dress-up", [](GameSession& s, int) { return s.root<DressLayer>() != nullptr; },
         playDressUp},
        {"care, recorded strokes",
         [](GameSession& s, int station) {
             return s.root<CareLayer>() != nullptr &&
                    std::filesystem::exists(careStrokes(s, station));
         },
         playRecordedCare},
    };
    return players;
}

bool enterMap(GameSession& s) {
    auto home = s.root<HomeLayer>();
    if (!home || !s.stepUntil([&] { return home->playButton->isTouchEnabled; }, 10.0)) {
        return false;
    }
    s.stepSeconds(1.0);
    s.tapNode(*home->playButton);
    std::shared_ptr<JourneyMap> map;
    return s.stepUntil(
        [&] {
            map = s.root<JourneyMap>();
            return map && !map->_carRunLock && map->isRunning();
        },
        kSceneChangeLimit);
}

bool openStation(GameSession& s, int number) {
    // The car drives on to the next station when the map is entered; it can be tapped once
    // the car has arrived there.
    auto map = s.root<JourneyMap>();
    if (!map || !s.stepUntil([&] { return map->isStationSelected(number) && !map->_carRunLock; },
                             kSceneChangeLimit)) {
        return false;
    }
    // A cloud over the sign takes the tap (clouds can be dragged); a child pushes it aside
    // and taps again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        s.stepSeconds(0.5);
        const engine::Vec2 sign = map->station(number)->getPosition();
        for (const auto& cloud : map->clouds()) {
            if (cloud->getBoundingBox().containsPoint(sign)) {
                const engine::Size size = cloud->getContentSize();
                const engine::Vec2 from =
                    cloud->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
                const bool right = sign.x > map->mapLayer()->getContentSize().width / 2.0f;
                s.drag(from, from + engine::Vec2{right ? -400.0f : 400.0f, 0.0f});
            }
        }
        s.clearLog();
        s.tapNode(*map->station(number));
        if (s.stepUntil([&] { return s.root<JourneyMap>() != map || s.logged("not built yet"); },
                        1.0)) {
            return !s.logged("not built yet") &&
                   s.stepUntil([&] { return levelIsRunning(s); }, kSceneChangeLimit);
        }
    }
    return false;
}

namespace {

// The player of the running level, or null.
const LevelPlayer* playerFor(GameSession& s, int station) {
    for (const LevelPlayer& player : levelPlayers()) {
        if (player.recognises(s, station)) {
            return &player;
        }
    }
    return nullptr;
}

}  // namespace

bool playRunningLevel(GameSession& s, int station) {
    const LevelPlayer* player = playerFor(s, station);
    return player && player->play(s, station);
}

JourneyReport playJourney(GameSession& s, const std::function<void(int station)>& onMap) {
    JourneyReport report;
    if (!enterMap(s)) {
        ++report.failed;
        return report;
    }
    for (int station = journey::stepIndex() + 1; station <= 10; ++station) {
        const std::shared_ptr<JourneyMap> before = s.root<JourneyMap>();
        if (!openStation(s, station)) {
            ++report.notBuilt;
            leaveAsPassed(station);
        } else if (!playerFor(s, station)) {
            // A level the journey cannot play yet: a while in it, then away as on its pass.
            ++report.visited;
            s.stepSeconds(kVisitSeconds);
            leaveAsPassed(station);
        } else if (playRunningLevel(s, station)) {
            ++report.played;
            if (auto confirm = passConfirmButton(s)) {
                s.tapNode(*confirm);
            }
        } else {
            engine::log("bench: the level of station %d did not end as planned", station);
            ++report.failed;
            leaveAsPassed(station);
        }
        // A new map, once the loading scene has left (the last level may lead to the show).
        const bool back = s.stepUntil(
            [&] {
                auto map = s.root<JourneyMap>();
                return (map && map != before) || s.root<ShowLayer>();
            },
            kSceneChangeLimit);
        if (!back) {
            ++report.failed;
            return report;
        }
        if (onMap && s.root<JourneyMap>()) {
            onMap(station);
        }
    }
    if (auto map = s.root<JourneyMap>()) {
        s.tapNode(*map->showArea());
    }
    report.show = s.stepUntil([&] { return s.root<ShowLayer>() != nullptr; }, kSceneChangeLimit);
    return report;
}

bool restartJourney(GameSession& s) {
    journey::resetProgress();
    map_navigation::leaveThroughLoading(map_navigation::homeScene(), std::nullopt, 0.2f);
    return s.stepUntil([&] { return s.root<HomeLayer>() != nullptr; }, kSceneChangeLimit);
}

}  // namespace bench
