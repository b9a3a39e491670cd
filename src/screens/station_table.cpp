/*
 * Keeps the map's stations in a constant table, and beside it a replaceable provider that turns a
 * station number into a scene factory. The two don't consult each other.
 */
#include "screens/station_table.h"

#include <algorithm>

namespace journey {

const std::array<StationEntry, 10>& mapStations() {
    static constexpr std::array<StationEntry, 10> stations{{
        {.number = 1, .corner = {275, 36}, .level = "care level, zebra", .pathPoint = 1},
        {.number = 2, .corner = {191, 237}, .level = "memory-card minigame", .pathPoint = 3},
        {.number = 3, .corner = {633, 323}, .level = "care level, sister", .pathPoint = 5},
        {.number = 4, .corner = {336, 396}, .level = "whack-a-mole minigame", .pathPoint = 6},
        {.number = 5, .corner = {215, 551}, .level = "dress-up, sister", .pathPoint = 9},
        {.number = 6, .corner = {590, 522}, .level = "memory-card minigame", .pathPoint = 10},
        {.number = 7, .corner = {418, 686}, .level = "care level, hippo", .pathPoint = 12},
        {.number = 8, .corner = {136, 770}, .level = "whack-a-mole minigame", .pathPoint = 14},
        {.number = 9, .corner = {523, 756}, .level = "care level, lion", .pathPoint = 15},
        {.number = 10, .corner = {314, 904}, .level = "dress-up, brother", .pathPoint = 17},
    }};
    return stations;
}

// Entries must stay in number order, since the index is the number less one. Out-of-range numbers
// are clamped: 0 gives station 1 and 12 gives station 10.
const StationEntry& mapStation(int number) {
    return mapStations()[static_cast<size_t>(std::clamp(number, 1, 10) - 1)];
}

namespace {
SceneProvider& provider() {
    static SceneProvider p;
    return p;
}
}  // namespace

void setSceneProvider(SceneProvider p) {
    provider() = std::move(p);
}

// The number reaches the provider unclamped. Until a provider is set the result is an empty
// factory, so test it before calling.
SceneFactory sceneFor(int station) {
    return provider() ? provider()(station) : SceneFactory{};
}

}  // namespace journey
