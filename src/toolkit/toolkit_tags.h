#pragma once

// The node tags of the toolkit's controls that callers, tests and the journey tool look up,
// in one place so that no number has two meanings. Tags inside one popup (its panel, its
// buttons) are small numbers local to that popup and stay beside it.

namespace toolkit_tag {

inline constexpr int dressCategoryStrip = 9999;  // the journey tool finds the strips by these
inline constexpr int dressItemStrip = 99999;
inline constexpr int checkListButton = 9990;
inline constexpr int storyClose = 10000;
inline constexpr int dressMapButton = 10001;
inline constexpr int checkListClose = 10002;
// Not 1002: that is item 2 of the dress bench's item strip.
inline constexpr int dressNextButton = 10003;
inline constexpr int layerSprite = 10086;
inline constexpr int storyDarkLayer = 1001011;

}  // namespace toolkit_tag
