#include "app/station_table.h"

#include <optional>
#include <string>

#include "care/common/scene_treatment.h"
#include "care/level1/level1_data.h"
#include "care/level3/level3_data.h"
#include "care/level7/level7_data.h"
#include "care/level9/level9_data.h"
#include "dress/dress_level.h"
#include "dress/scene_dress.h"
#include "dress/scene_show.h"
#include "minigames/memorycard/scene_memorycard.h"
#include "minigames/whackmole/scene_whackmole.h"
#include "screens/journey_progress.h"
#include "screens/map_navigation.h"
#include "screens/scene_map.h"
#include "toolkit/level_host.h"

namespace app {

namespace {

constexpr float kLevelLeaveFade = 0.2f;

// Every way out of a level goes through the loading scene.
void leaveLevel(LevelHost::SceneFactory next, std::optional<std::string> adType) {
    map_navigation::leaveThroughLoading(next, std::move(adType), kLevelLeaveFade);
}

template <const CareRecord& (*record)()>
std::shared_ptr<engine::Scene> openCare(const LevelHost& host) {
    return scene_treatment::create(record(), host);
}

template <const DressLevelRecord& (*record)()>
std::shared_ptr<engine::Scene> openDress(const LevelHost& host) {
    return scene_dress::create(record(), host);
}

constexpr MapAd kAd = MapAd::interstitial;
constexpr MapAd kNoAd = MapAd::none;

}  // namespace

const std::vector<StationRow>& stationRows() {
    static const std::vector<StationRow> rows{
        {1,
         {275, 36},
         1,
         "care level, zebra",
         openCare<config_treatment_data1>,
         kAd,
         "model-level1.png"},
        {2, {191, 237}, 3, "memory-card minigame", minigame_memorycard::create, kNoAd, ""},
        {3, {633, 323}, 5, "care level, sister", openCare<config_treatment_data3>, kAd, ""},
        {4, {336, 396}, 6, "whack-a-mole minigame", minigame_whackmole::create, kAd, ""},
        {5,
         {215, 551},
         9,
         "dress-up, sister",
         openDress<config_dress_data5>,
         kAd,
         "model-level5.png"},
        {6, {590, 522}, 10, "memory-card minigame", minigame_memorycard::create, kNoAd, ""},
        {7,
         {418, 686},
         12,
         "care level, hippo",
         openCare<config_treatment_data7>,
         kAd,
         "model-level7.png"},
        {8, {136, 770}, 14, "whack-a-mole minigame", minigame_whackmole::create, kAd, ""},
        {9,
         {523, 756},
         15,
         "care level, lion",
         openCare<config_treatment_data9>,
         kAd,
         "model-level9.png"},
        {10,
         {314, 904},
         17,
         "dress-up, brother",
         openDress<config_dress_data10>,
         kAd,
         "model-level10.png"},
    };
    return rows;
}

LevelHost stationHost(int station) {
    const auto& rows = stationRows();
    const bool known = station >= 1 && station <= static_cast<int>(rows.size());
    const StationRow* row = known ? &rows[static_cast<size_t>(station - 1)] : nullptr;
    return LevelHost{
        .raiseProgress = [](int number) { journey::raiseStepIndex(number); },
        .backToMap =
            [](std::optional<std::string> adType) {
                leaveLevel([] { return scene_map::create(); }, std::move(adType));
            },
        .leaveFor = leaveLevel,
        .station = row ? row->number : 0,
        .mapAd = row ? row->mapAd : MapAd::none,
        .savedLook = row ? row->savedLook : "",
    };
}

journey::SceneFactory stationLevel(int station) {
    if (station == 0) {
        return [] { return scene_show::create(stationHost(0)); };
    }
    const auto& rows = stationRows();
    if (station < 1 || station > static_cast<int>(rows.size())) {
        return {};
    }
    const StationRow& row = rows[static_cast<size_t>(station - 1)];
    return [open = row.open, station] { return open(stationHost(station)); };
}

void installStationTable() {
    std::vector<journey::StationEntry> entries;
    for (const StationRow& row : stationRows()) {
        entries.push_back({.number = row.number,
                           .corner = row.sign,
                           .level = row.opens,
                           .pathPoint = row.pathPoint});
    }
    journey::setStations(std::move(entries));
    journey::setSceneProvider(stationLevel);
}

}  // namespace app
