#pragma once

// The node tags of the toolkit's controls that callers, tests and the journey tool look up,
// in one place so that no number has two meanings (the other layers' are in dress/dress_tags.h,
// minigames/common/minigame_tags.h, screens/screen_tags.h and care/common/care_tags.h).

namespace toolkit_tag {

inline constexpr int dressCategoryStrip = 9999;  // the journey tool finds the strips by these
inline constexpr int dressItemStrip = 99999;
inline constexpr int checkListButton = 9990;
inline constexpr int storyClose = 10000;
inline constexpr int dressMapButton = 10001;
inline constexpr int checkListClose = 10002;
inline constexpr int dressNextButton = 10003;
inline constexpr int dressCameraButton = 10004;
inline constexpr int benchPicture = 10005;  // the dress bench's and the care bench's picture
inline constexpr int spaMapButton = 10006;  // the care levels' map button in their menu
inline constexpr int layerSprite = 10086;
inline constexpr int storyDarkLayer = 1001011;

// Numbered children: child n (below 100) of each carries the base plus n (the care levels take
// 1100-1499 for theirs).
inline constexpr int checkListItemBase = 1000;     // the checklist's tick marks
inline constexpr int spaBenchToolBase = 1500;      // the care bench's tools
inline constexpr int dressStripButtonBase = 1600;  // the dress bench's category and item buttons
inline constexpr int dressSelectionBase = 2000;    // the frames round the chosen categories

// The menu's buttons carry their type as their tag (MenuLayer::ButtonType, 12-19).

}  // namespace toolkit_tag

// The parts of the popups G::showPopup presents: the picture that holds a popup's buttons, and
// the buttons and labels on it. Every popup uses these numbers and each number means one thing
// on every popup, so that "yes" looked up on whatever popup is on top is never another popup's
// close or confirm button. The screens' pages add theirs from 20 to 29 (screens/screen_tags.h).
namespace popup_tag {
inline constexpr int panel = 1;  // the picture holding the buttons (the confirmation's background)
inline constexpr int no = 2;     // the confirmation's and the game over's "no"
inline constexpr int yes = 3;    // their "yes" (the game over's retry)
inline constexpr int confirm = 4;  // the pass popup's way on
inline constexpr int close = 5;    // closes the popup without an answer (pass, gate, choice, pages)
inline constexpr int gatePrompt = 6;  // the grown-ups' gate: its question, the number in words
inline constexpr int gateWords = 7;
inline constexpr int photoSave = 8;         // the photo popup's save button
inline constexpr int gateAnswerNumber = 9;  // the number on an answer button, its child
inline constexpr int gateFirstAnswer = 30;  // answer i (from 0) is 30 + i, up to 35
// The care levels' picture choice: choice i (from 1) is 1700 + i.
inline constexpr int selectChoiceBase = 1700;
}  // namespace popup_tag
