#pragma once
// The scenes the frame benchmarks measure, each brought into a state where it moves: one entry
// per scene. An entry names the station whose level it is (0: not a station) and what to do
// once it runs; the journey's own steps take the game there from a fresh start.

#include <vector>

#include "engine/math.h"

namespace bench {

class GameSession;

struct BenchScene {
    const char* name;
    int station;  // 1 to 10: reached through the map with the journey stored just before it
    // Brings the running scene into the state measured (mid-task, in play); false on failure.
    // For station 0 it starts from the home scene.
    bool (*settle)(GameSession&);
};

const std::vector<BenchScene>& benchScenes();

// The first care level with its tools ready and nothing in the finger.
const BenchScene& careReadyScene();
// Where that level's first tool lies and the model it is used on (design points).
bool careTargets(GameSession& session, engine::Vec2& tool, engine::Rect& model);

// Starts from a fresh game and brings the entry's scene into its measured state.
bool reachScene(GameSession& session, const BenchScene& scene);

}  // namespace bench
