#pragma once
// The journey played as a child plays it, through the real scenes: the home scene's play
// button, the map, every station in turn (its level played to the pass popup and back to the
// map) and, once all ten are done, the show area. A station whose level is not built yet only
// logs so on the map; the journey then counts it as done (as its level would) and goes on. A
// level that no player below knows is entered, run for a while and left as if passed.
//
// Levels are played by the first entry of levelPlayers() that recognises the running level;
// a new kind of level is one more entry there.

#include <functional>
#include <vector>

namespace bench {

class GameSession;

struct LevelPlayer {
    const char* name;
    // Whether it can play the running level, that of `station`.
    bool (*recognises)(GameSession&, int station);
    // Plays the running level until it is completed (the pass popup may be up); false if
    // that did not happen.
    bool (*play)(GameSession&, int station);
};

const std::vector<LevelPlayer>& levelPlayers();

struct JourneyReport {
    int played = 0;     // stations whose level was played to its end
    int visited = 0;    // levels no player knows: entered, then left as if passed
    int notBuilt = 0;   // stations without a level
    int failed = 0;     // levels that did not end as planned (moved on regardless)
    bool show = false;  // the show scene was reached
};

// From the home scene to the show, or as far as the levels exist. `onMap` (if set) is called
// each time the map is back after a station, with the station's number.
JourneyReport playJourney(GameSession& session, const std::function<void(int station)>& onMap = {});
// After a journey: the progress reset as the map's reset button does it, and back to the
// home scene through the loading scene.
bool restartJourney(GameSession& session);

// Steps of the journey, for benchmarks that want a scene on the way.
// Home scene to the map, the car standing still.
bool enterMap(GameSession& session);
// On the map: taps station `number` once the car is free, and waits until its level runs.
// False when the station has no level (the map stays).
bool openStation(GameSession& session, int number);
// The running level (that of `station`), played by its player; false when no player
// recognises it.
bool playRunningLevel(GameSession& session, int station);

}  // namespace bench
