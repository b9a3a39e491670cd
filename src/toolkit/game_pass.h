#pragma once

// The pass popup that ends every minigame and every care level, and the panel pieces the
// minigames' game-over popup is built from.
//
//   minigame_common::gamePass(root, [] { backToMap(); });

#include <functional>
#include <memory>
#include <utility>

#include "toolkit/scene_services.h"
#include "toolkit/toolkit_tags.h"

class Layer;
class SpriteLayer;

namespace minigame_common {

// The congratulation particles on the parent.
inline constexpr int kCongratulationZ = 100000000;
inline constexpr int kCongratulationTag = 6001;

// Congratulation particles and the pass popup; its confirm button calls `continuation` (may be
// empty), its close button only closes it.
void gamePass(const std::shared_ptr<Layer>& parent, std::function<void()> continuation);

// The panel on the popup's dark layer, the buttons on the panel; a button's touch priority is its
// drawing order.
inline constexpr int kPanelZ = 1;
inline constexpr int kPanelButtonZ = 1;

// A popup's dark layer with the panel picture centred on it (tag popup_tag::panel): {popup, panel}.
std::pair<std::shared_ptr<SpriteLayer>, std::shared_ptr<SpriteLayer>> panelPopup(
    const char* picture);

// The attributes of a popup button (3 s between clicks) that closes the popup first and then
// calls `then`; `sound` (may be null) is its touch sound.
std::function<void(Layer&)> closingButton(G::PopupClose close, std::function<void()> then,
                                          const char* sound);

}  // namespace minigame_common
