#pragma once

// Tags shared by every care level: the character's parts inside the model layer and the dish on
// the background layer. A level adds its own (dirt sprites, scratch layers 80-83, the idle
// animation's sprite 41) in its own files.

namespace care_tag {

inline constexpr int projection = 40;
inline constexpr int body = 50;
inline constexpr int pupilla = 51;
inline constexpr int eyeWhite = 52;
inline constexpr int openEye = 53;
inline constexpr int closeEye = 54;
inline constexpr int closeEyeHalf = 55;
inline constexpr int faceExpressionLaugh = 61;
inline constexpr int faceExpressionHate = 62;
inline constexpr int faceExpressionSurprise = 63;
inline constexpr int dish = 100;
// The background layer's picture, and the progress bar's frame on it with the bar inside.
inline constexpr int backgroundPicture = 110;
inline constexpr int progressFrame = 111;
inline constexpr int progressBar = 112;
// What a dish-carrying tool holds, as the tool's child (not 10010, the minigames' back button).
inline constexpr int dishHeldThing = 10011;

// The idle animation's sprite (the zebra's and the lion's tail, the hippo's ear).
inline constexpr int idleAnimation = 41;

}  // namespace care_tag

// The faces a character can make (setFaceExpression); any other value changes nothing.
inline constexpr int FACE_LAUGH = 1;
inline constexpr int FACE_HATE = 2;
inline constexpr int FACE_SURPRISE = 3;
inline constexpr int FACE_NONE = 4;
