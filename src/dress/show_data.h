#pragma once

// The show's stage: the saved looks it shows, where and how large, by device class.

#include <array>

#include "core/value_pickers.h"
#include "engine/math.h"

namespace show_data {

struct Look {
    const char* file;  // in the writable directory
    G::ByClass<engine::Vec2> centre;
    G::ByClass<float> scale;
    int z;
};

// In the order the looks are registered for touches: the last is tried first, so a touch goes
// to level 9, 7, 1, 10, 5 in that order, while the drawing order (front to back) is 10, 5, 1,
// 9, 7.
inline const std::array<Look, 5> kLooks{{
    {"model-level5.png", {{420, 210}, {420, 210}, {470, 266}}, {0.5f, 0.5f, 0.65f}, 104},
    {"model-level10.png", {{240, 180}, {250, 210}, {280, 255}}, {0.5f, 0.5f, 0.6f}, 105},
    {"model-level1.png", {{120, 354}, {120, 440}, {200, 385}}, {0.7f, 0.7f, 0.7f}, 102},
    {"model-level7.png", {{280, 404}, {250, 550}, {358, 435}}, {0.7f, 0.7f, 0.7f}, 90},
    {"model-level9.png", {{450, 400}, {450, 480}, {565, 385}}, {0.7f, 0.7f, 0.7f}, 100},
}};

inline const G::ByClass<const char*> kStage{"backgrounds/show-1.png", "backgrounds/show-2.png",
                                            "backgrounds/show-1.png"};
inline constexpr const char* kMusic = "sfx/bgs/Home+Map+Show.mp3";
inline constexpr const char* kClosingVoice = "sfx/stories/11.mp3";
inline constexpr float kBannerDelay = 0.5f;
inline constexpr const char* kCameraImage = "menu/5.png";
inline constexpr const char* kCameraSound = "sfx/common/camera.mp3";
inline constexpr const char* kMapImage = "menu/13.png";
inline constexpr const char* kMapSound = "sfx/common/menu-item-click.mp3";

}  // namespace show_data
