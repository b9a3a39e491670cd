#pragma once

// The dress-up and show scenes' node tags and drawing orders, in one place so that no number has
// two meanings in the game (the toolkit's are in toolkit/toolkit_tags.h, the care levels' in
// care/common/care_tags.h). Where a part is both drawn above and touched before another, its
// touch priority is its drawing order.

// The character's layers inside the model layer, one number per name; the same numbers in both
// levels where the name exists, and the care levels' numbers for the same parts (40-63). The
// clothes are 90-97, clear of the care levels' scratch layers (80-83).
namespace dress_tag {
inline constexpr int projection = 40;
inline constexpr int body = 50;
inline constexpr int pupilla = 51;
inline constexpr int eyeWhite = 52;
inline constexpr int closeEye = 54;
inline constexpr int closeEyeHalf = 55;
inline constexpr int hair = 56;
inline constexpr int faceExpressionLaugh = 61;
inline constexpr int faceExpressionHate = 62;
inline constexpr int faceExpressionSurprise = 63;
inline constexpr int coat = 90;
inline constexpr int pants = 91;
inline constexpr int handwear = 92;
inline constexpr int headwear = 93;
inline constexpr int skirt = 94;
inline constexpr int shoes = 95;
inline constexpr int glasses = 96;
inline constexpr int jacket = 97;

// The dress-up scene's root layer: the background (with the model layer inside it), the bench,
// the sparkles and a garment in flight from the bench to the character.
inline constexpr int background = 3001;
inline constexpr int model = 3002;
inline constexpr int bench = 3003;
inline constexpr int sparkle = 3004;
inline constexpr int flight = 3005;

// The show scene: the stage inside the show layer; the camera and map buttons on the root.
inline constexpr int showStage = 3011;
inline constexpr int showCamera = 3012;
inline constexpr int showMap = 3013;
}  // namespace dress_tag

namespace dress_z {
// The dress-up scene's root layer, bottom to top; the bench takes touches before the
// background, the garments in flight take none.
inline constexpr int background = 10;
inline constexpr int bench = 20;
inline constexpr int sparkle = 100;
inline constexpr int flight = 100;
// Inside the background layer: the picture under the model layer.
inline constexpr int picture = 0;
inline constexpr int model = 15;
// An item icon in the bench's item strip (its touch priority too).
inline constexpr int benchItem = 10;

// The show scene's root layer: the show layer far behind the camera and map buttons.
inline constexpr int show = -1000;
inline constexpr int showButton = 1;
// Inside the show layer: the stage, its sparkles, the holder of the looks.
inline constexpr int showStage = 0;
inline constexpr int showSparkle = 8;
inline constexpr int showHolder = 1000;
}  // namespace dress_z
