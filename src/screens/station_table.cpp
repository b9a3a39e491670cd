/*
 * Keeps one station table and one scene provider for the whole program, each replaced whole by its
 * setter.
 */
#include "screens/station_table.h"

#include <algorithm>

namespace journey {

namespace {

std::vector<StationEntry>& stations() {
    static std::vector<StationEntry> rows;
    return rows;
}

SceneProvider& provider() {
    static SceneProvider p;
    return p;
}

}  // namespace

void setStations(std::vector<StationEntry> rows) {
    stations() = std::move(rows);
}

const std::vector<StationEntry>& mapStations() {
    return stations();
}

// A row's reference is good only until the next setStations.
const StationEntry& mapStation(int number) {
    static const StationEntry blank{.number = 0, .corner = {0, 0}, .level = "", .pathPoint = 1};
    const auto& rows = stations();
    if (rows.empty()) {
        return blank;
    }
    const int last = static_cast<int>(rows.size());
    // With ten rows, 0 gives index 0 and 14 gives index 9.
    return rows[static_cast<size_t>(std::clamp(number, 1, last) - 1)];
}

void setSceneProvider(SceneProvider p) {
    provider() = std::move(p);
}

SceneFactory sceneFor(int station) {
    // Calling an empty std::function would throw, hence the test first.
    return provider() ? provider()(station) : SceneFactory{};
}

}  // namespace journey
