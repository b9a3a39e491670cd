#pragma once

// The whack-a-mole game's values: the level table, the trees of each station and the spots.

#include <array>
#include <vector>

#include "engine/math.h"
#include "minigames/common/minigame_layer.h"
#include "minigames/common/minigame_tags.h"

namespace whackmole {

inline constexpr std::array<MinigameLevel, 2> kLevels{{{8, 20}, {12, 20}}};

using minigame_tag::tree1;
using minigame_tag::tree2;
using minigame_tag::tree3;
using minigame_tag::tree4;
using minigame_tag::tree5;
using minigame_tag::tree6;

struct Tree {
    int tag;
    const char* image;
    engine::Vec2 corner;  // lower-left, field coordinates
    int z;
};

struct Spot {
    const char* modelImage;
    int treeTag;
    engine::Vec2 offset;  // from the hiding to the shown position
};

struct StationValues {
    int station;
    int levelRow;  // 1 or 2
    const char* storyImage;
    const char* storyVoice;
    std::vector<Tree> trees;
    int spotCount;  // the first n spots of kSpots
};

inline const std::array<Spot, 6> kSpots{{
    {"minigames/whackmole/1.png", tree1, {100, 0}},
    {"minigames/whackmole/2.png", tree2, {100, 100}},
    {"minigames/whackmole/3.png", tree3, {-200, 100}},
    {"minigames/whackmole/4.png", tree4, {0, 100}},
    {"minigames/whackmole/5.png", tree5, {0, 150}},
    {"minigames/whackmole/6.png", tree3, {0, 250}},
}};

// The station's values for the running device class; an unknown station is logged and plays
// as station 4.
StationValues stationValues(int station);

inline constexpr const char* kBackground = "minigames/whackmole/%s.png";
inline constexpr const char* kProgressBg = "minigames/whackmole/progressbg.png";
inline constexpr const char* kProgressBar = "minigames/whackmole/progress.png";
inline constexpr const char* kTapParticles = "minigames/whackmole/pet_tap.plist";
inline constexpr const char* kFinishParticles = "minigames/whackmole/finish.plist";
inline constexpr const char* kAnimalImage = "minigames/whackmole/1.png";
inline constexpr const char* kHitSound = "sfx/common/check_sound.mp3";
inline constexpr const char* kWinSound = "sfx/minigames/common/leveup.mp3";
inline constexpr const char* kScoreFont = "Marker Felt";
inline constexpr float kScoreFontSize = 30;

inline constexpr engine::Vec2 kAnimalStart{300, 500};
inline constexpr float kMoveSeconds = 0.2f;
inline constexpr float kShownSeconds = 0.5f;
inline constexpr float kBusyAfterSeconds = 0.15f;
inline constexpr float kFinishBurstSeconds = 0.2f;

}  // namespace whackmole
