#pragma once

// What the two dress-up records share: the bench's category buttons and icon places, the
// voice lines, and the configuration every dress-up level runs on entering.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "dress/dress_level.h"

namespace dress_parts {

// The seven voice lines, one of which comes with the 1st, 5th, 9th ... item put on.
inline constexpr std::array<const char*, 7> kVoiceLines{
    "sfx/Level 5/1 - nice.mp3",     "sfx/Level 5/2 - am I cute.mp3", "sfx/Level 5/3 - Amazing.mp3",
    "sfx/Level 5/4 - cool.mp3",     "sfx/Level 5/5 - Fantastic.mp3", "sfx/Level 5/6 - Great.mp3",
    "sfx/Level 5/7 - love it.mp3",
};

// The items put on between two voice lines.
inline constexpr int kItemsPerVoiceLine = 4;

// The device-class index the value pickers pick now (0 iPhone-4, 1 iPhone-5, 2 tablet), which
// keys the records built once per class.
int pickedClass();

// Six category buttons of a bench folder ("LV5/"): "LV5/n.png", frame "LV5/n-1.png".
std::vector<DressTypeIcon> typeIcons(const std::string& folder);
// The item icon centres, the same in both levels.
std::vector<engine::Vec2> itemIconPositions();

// A sprite-layer row of the character: no touch.
LayoutRecord modelRow(const char* image, float x, float y, int z, int tag, bool visible);

// The configuration both levels run on entering: the voice-line counter on the bench, and the
// stored progress raised to `station`. `extra` adds the level's own rules.
std::function<void(const DressContext&)> configTools(int station,
                                                     std::function<void(const DressContext&)> extra);

}  // namespace dress_parts
