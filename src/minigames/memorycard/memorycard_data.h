/*
 * Constant tables that the memory-card layer is built from: a station number picks a StationValues
 * row, and that row's levelRow, counted from 1, picks the goal and time in kLevels.
 */
#pragma once

// The memory-card game's values: the level table, the stations and the board.

#include <array>

#include "minigames/common/minigame_layer.h"

namespace memorycard {

inline constexpr std::array<MinigameLevel, 2> kLevels{{{8, 30}, {12, 30}}};

// count is twice usedCardTypes, so that each card has its partner: 4 types make 8 cards, 6 make
// 12. It also equals find in the chosen level row.
struct StationValues {
    int station;
    int levelRow;  // 1 or 2
    int allCardTypes;
    int usedCardTypes;
    int count;
    const char* storyImage;
    const char* storyVoice;
};

inline constexpr std::array<StationValues, 2> kStations{{
    {2, 1, 4, 4, 8, "Sketch/2.png", "sfx/stories/2.mp3"},
    {6, 2, 6, 6, 12, "Sketch/6.png", "sfx/stories/6.mp3"},
}};

struct BoardRecord {
    int column = 3;
    float firstX = 185;
    float firstY = 740;
    float offsetX = 5;
    float offsetY = 0;
    const char* imageFormat = "minigames/memorycard/p%d.png";
    const char* image0 = "minigames/memorycard/p0.png";
};

inline constexpr BoardRecord kBoard{};

inline constexpr const char* kBackground = "minigames/memorycard/%s.png";
inline constexpr const char* kProgressBg = "minigames/memorycard/progressbg.png";
inline constexpr const char* kProgressBar = "minigames/memorycard/progress.png";
inline constexpr const char* kFinishParticles = "minigames/memorycard/finish.plist";
inline constexpr const char* kTapSound = "sfx/minigames/memorycard/tap.mp3";
inline constexpr const char* kRightSound = "sfx/minigames/memorycard/right.mp3";
inline constexpr const char* kWrongSound = "sfx/minigames/memorycard/wrong.mp3";

inline constexpr float kTurnHalfSeconds = 0.25f;
// The wait must outlast the second card's full turn, 2 x 0.25 = 0.5 s; 1.5 s leaves about one
// second to see both faces.
inline constexpr float kMismatchSeconds = 1.5f;

// The station's values; an unknown station is logged and plays as station 2.
const StationValues& stationValues(int station);

}  // namespace memorycard
