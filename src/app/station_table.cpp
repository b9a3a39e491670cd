/*
 * Keeps the journey's stations as rows of data and derives two things from them: the entries given
 * to the map and the factories that open the levels. installStationTable hands both over;
 * stationLevel then answers a station number with a closure that, when called, builds a host from
 * the same row and passes it to the row's open function. The rows are constant once stationRows
 * has first run, and their place in the vector has to match their number.
 */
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
void leaveLevel(const LevelHost::SceneFactory& next, std::optional<std::string> adType) {
    map_navigation::leaveThroughLoading(next, std::move(adType), kLevelLeaveFade);
}

// The record function is a template argument, so each instance is a plain function that fits the
// StationRow::open pointer, which a capturing lambda could not. The record is fetched when the
// level opens, not when the table is built.
template <const CareRecord& (*record)()>
std::shared_ptr<engine::Scene> openCare(const LevelHost& host) {
    return scene_treatment::create(record(), host);
}

// Does for dress-up records what openCare does for care records.
template <const DressLevelRecord& (*record)()>
std::shared_ptr<engine::Scene> openDress(const LevelHost& host) {
    return scene_dress::create(record(), host);
}

constexpr MapAd kAd = MapAd::interstitial;
constexpr MapAd kNoAd = MapAd::none;

}  // namespace

const std::vector<StationRow>& stationRows() {
    // Rows must stay in station order without gaps, since the lookups below use station - 1 as the
    // index and do not search by number. Station 4, for example, reads rows[3].
    static const std::vector<StationRow> rows{
        {.number = 1,
         .sign = {275, 36},
         .pathPoint = 1,
         .opens = "care level, zebra",
         .open = openCare<config_treatment_data1>,
         .mapAd = kAd,
         .savedLook = "model-level1.png"},
        {.number = 2,
         .sign = {191, 237},
         .pathPoint = 3,
         .opens = "memory-card minigame",
         .open = minigame_memorycard::create,
         .mapAd = kNoAd,
         .savedLook = ""},
        {.number = 3,
         .sign = {633, 323},
         .pathPoint = 5,
         .opens = "care level, sister",
         .open = openCare<config_treatment_data3>,
         .mapAd = kAd,
         .savedLook = ""},
        {.number = 4,
         .sign = {336, 396},
         .pathPoint = 6,
         .opens = "whack-a-mole minigame",
         .open = minigame_whackmole::create,
         .mapAd = kAd,
         .savedLook = ""},
        {.number = 5,
         .sign = {215, 551},
         .pathPoint = 9,
         .opens = "dress-up, sister",
         .open = openDress<config_dress_data5>,
         .mapAd = kAd,
         .savedLook = "model-level5.png"},
        {.number = 6,
         .sign = {590, 522},
         .pathPoint = 10,
         .opens = "memory-card minigame",
         .open = minigame_memorycard::create,
         .mapAd = kNoAd,
         .savedLook = ""},
        {.number = 7,
         .sign = {418, 686},
         .pathPoint = 12,
         .opens = "care level, hippo",
         .open = openCare<config_treatment_data7>,
         .mapAd = kAd,
         .savedLook = "model-level7.png"},
        {.number = 8,
         .sign = {136, 770},
         .pathPoint = 14,
         .opens = "whack-a-mole minigame",
         .open = minigame_whackmole::create,
         .mapAd = kAd,
         .savedLook = ""},
        {.number = 9,
         .sign = {523, 756},
         .pathPoint = 15,
         .opens = "care level, lion",
         .open = openCare<config_treatment_data9>,
         .mapAd = kAd,
         .savedLook = "model-level9.png"},
        {.number = 10,
         .sign = {314, 904},
         .pathPoint = 17,
         .opens = "dress-up, brother",
         .open = openDress<config_dress_data10>,
         .mapAd = kAd,
         .savedLook = "model-level10.png"},
    };
    return rows;
}

LevelHost stationHost(int station) {
    const auto& rows = stationRows();
    // Station 1 maps to index 0 and station 10 to index 9. For 0 or a number outside the table,
    // row stays null and the host gets station 0, no advertisement and no saved look.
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
    // The show scene has no row, so it is handled before the range test, which would turn 0 away.
    if (station == 0) {
        return [] { return scene_show::create(stationHost(0)); };
    }
    const auto& rows = stationRows();
    if (station < 1 || station > static_cast<int>(rows.size())) {
        return {};
    }
    const StationRow& row = rows[static_cast<size_t>(station - 1)];
    // Captures the function pointer and the number by value; the host is made at call time, so
    // each scene opened through the factory gets its own.
    return [open = row.open, station] { return open(stationHost(station)); };
}

void installStationTable() {
    std::vector<journey::StationEntry> entries;
    for (const StationRow& row : stationRows()) {
        // Copies only the number, sign corner, label and path point; the rest of the row is
        // reached later through stationLevel.
        entries.push_back({.number = row.number,
                           .corner = row.sign,
                           .level = row.opens,
                           .pathPoint = row.pathPoint});
    }
    journey::setStations(std::move(entries));
    journey::setSceneProvider(stationLevel);
}

}  // namespace app
