#pragma once

// What the two dress-up records share: the bench's category buttons and icon places, the
// voice lines, and the configuration every dress-up level runs on entering.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dress/dress_level.h"
#include "toolkit/model_row.h"

namespace dress_parts {

// The seven voice lines, one of which comes with the 1st, 5th, 9th ... item put on.
inline constexpr std::array<const char*, 7> kVoiceLines{
    "sfx/Level 5/1 - nice.mp3",    "sfx/Level 5/2 - am I cute.mp3", "sfx/Level 5/3 - Amazing.mp3",
    "sfx/Level 5/4 - cool.mp3",    "sfx/Level 5/5 - Fantastic.mp3", "sfx/Level 5/6 - Great.mp3",
    "sfx/Level 5/7 - love it.mp3",
};

// The items put on between two voice lines.
inline constexpr int kItemsPerVoiceLine = 4;

// The level's background: the format's "%d" is 3 on the iPhone-4 class, 2 on the iPhone-5
// class, 1 on the tablet class.
std::string background(const std::string& format);

// The character's place and size on screen and in the photo, picked for the device class.
DressModelProperty placement(const G::ByClass<engine::Vec2>& offset, const G::ByClass<float>& scale,
                             const G::ByClass<engine::Vec2>& offset2,
                             const G::ByClass<float>& scale2);

// A picture of a numbered series: the format's first "%s" or "%d" replaced by the number.
std::string numbered(const std::string& format, int number);

// The six category buttons: picture and selection frame formats ("LV5/%d.png",
// "LV5/%d-1.png") numbered 1 to 6, at the bench's centres.
std::vector<DressTypeIcon> typeIcons(const char* imageFormat, const char* selectFormat);
// The item icon centres, the same in both levels.
std::vector<engine::Vec2> itemIconPositions();

// A category of items 1 to `last`, item 1 remembered at start.
DressCategory category(const char* iconFormat, int last, const char* garmentFormat, int layerTag,
                       bool removable);

// A sprite-layer row of the character: no touch (toolkit/model_row.h).
using ::modelRow;

// The configuration both levels run on entering: the voice-line counter on the bench, and the
// stored progress raised to the level's station. `extra` adds the level's own rules.
std::function<void(const DressContext&)> configTools(
    std::function<void(const DressContext&)> extra);

}  // namespace dress_parts
