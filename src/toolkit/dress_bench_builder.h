#pragma once

// The builder of the dress-up bench.
//
//   auto bench = config_bench::createDressBench(typeIcons, {.benchPath = "LV5/"});
//   root->addChild(bench, 20);
//   bench->setTouchPriority(20);
//   root->addToTouchResponders(bench);
//
// The bench keeps a layer's full-screen size and takes every touch that reaches it. It holds
// the bench picture (tag 1), the item strip (tag 99999, empty: the scene fills its container),
// the category strip (tag 9999) with button n (tag kItemTagBase + n) and its selection frame, the
// camera (100), the map (10001) and one next button (10003). Every button made during the build
// that has no sound of its own clicks "sfx/common/bottom icon click.mp3".

#include <memory>
#include <vector>

#include "toolkit/dress_bench.h"

namespace config_bench {

inline constexpr const char* kDressBenchSound = "sfx/common/bottom icon click.mp3";
inline constexpr const char* kCategorySound = "sfx/common/menu-item-click.mp3";
inline constexpr const char* kCameraSound = "sfx/common/camera.mp3";
// How long the bench ignores touches after a category tap.
inline constexpr float kCategoryLock = 0.2f;

std::shared_ptr<DressBench> createDressBench(const std::vector<DressTypeIcon>& typeIconData,
                                             const DressBenchBackground& bgData);

}  // namespace config_bench
