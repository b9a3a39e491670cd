#pragma once

// What the minigames share: the count-down 3, 2, 1, go, the pass popup (toolkit/game_pass.h,
// which the care levels share too) and the game-over popup.
//
//   minigame_common::gameStartCountDown(root, [] { go(); }, minigame_common::kCountDown);
//   minigame_common::gamePass(root, [] { backToMap(); });
//   minigame_common::gameOver(root, [] { retry(); }, [] { askToLeave(); });

#include <functional>
#include <memory>
#include <string>

#include "toolkit/game_pass.h"

class Layer;
class SpriteLayer;

namespace minigame_common {

struct CountDownOptions {
    // One integer placeholder ("%d") for the numbers 3, 2 and 1.
    std::string numberImageFormat;
    std::string goImage;
    int count = 3;
};

inline const CountDownOptions kCountDown{"minigames/%d.png", "minigames/go.png", 3};

// Seconds from the call to the callback.
inline constexpr float kCountDownSeconds = 4.0f;

// Shows 3, 2, 1 and go, one a second, centred on the parent; `atGo` (may be empty) runs when
// the go image has faded, 4 s after the call. A count-down still running on the parent is
// dropped first, so that only the newest one reaches its go.
void gameStartCountDown(const std::shared_ptr<Layer>& parent, std::function<void()> atGo,
                        const CountDownOptions& options);

// The game-over popup: "yes" (retry) and "no", each closing the popup first.
void gameOver(const std::shared_ptr<Layer>& parent, std::function<void()> onYes,
              std::function<void()> onNo);

}  // namespace minigame_common
