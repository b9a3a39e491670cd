#pragma once

// The minigames' node tags and drawing orders, in one place so that no number has two meanings
// in the game (the toolkit's and the popups' are in toolkit/toolkit_tags.h, the pass popup's
// congratulation particles, 6001, in toolkit/game_pass.h). Where a part is both drawn above
// and touched before another, its touch priority is its drawing order.

namespace minigame_tag {
inline constexpr int backButton = 10010;  // on the game's root layer
inline constexpr int countDown = 6002;    // the 3, 2, 1, go image on its parent
// The whack-a-mole trees in the field.
inline constexpr int tree1 = 201;
inline constexpr int tree2 = 202;
inline constexpr int tree3 = 203;
inline constexpr int tree4 = 204;
inline constexpr int tree5 = 205;
inline constexpr int tree6 = 206;
}  // namespace minigame_tag

namespace minigame_z {
// Every minigame's root layer, bottom to top: the background picture, the game's own parts
// (board or field, time bar, counter, finish particles), the count-down, the back button, which
// takes touches first.
inline constexpr int background = -100;
inline constexpr int board = 10;  // the memory cards' board, the whack-a-mole field
inline constexpr int timeBar = 50;
inline constexpr int hitCounter = 60;
inline constexpr int finish = 100;
inline constexpr int countDown = 100;
inline constexpr int backButton = 1000;
// Inside the memory cards' board: every card.
inline constexpr int card = 100;
// Inside the whack-a-mole field: the animal (the trees give their own), the tap particles.
inline constexpr int animal = 25;
inline constexpr int tapParticles = 100;
}  // namespace minigame_z
