#pragma once

// The more-games page: the apps of a ready feed in a scrolling list, each with its icon, name
// and a "free" button that opens the app's page; "Coming Soon..." when the feed lists none.
//
//   G::showPopup([feed](G::PopupClose close) {
//       return config_popup::createMoreGames(std::move(close), feed);
//   }, rootLayer, false);
//
// The free button pings the app's `click_callback` and opens its `url` 0.2 s later, each only
// when it is a web address. The page closes only through its close button.

#include <memory>

#include "toolkit/scene_services.h"

class Layer;
class MoreGamesData;

namespace config_popup {

inline constexpr int kMoreGamesCloseTag = 2;
inline constexpr int kMoreGamesListTag = 3;
inline constexpr int kMoreGamesComingSoonTag = 4;
inline constexpr int kMoreGamesBackgroundTag = 1;
// Inside each entry of the list.
inline constexpr int kMoreGamesEntryIconTag = 1;
inline constexpr int kMoreGamesEntryNameTag = 3;
inline constexpr int kMoreGamesEntryFreeTag = 4;

std::shared_ptr<Layer> createMoreGames(G::PopupClose close, std::shared_ptr<MoreGamesData> feed);

}  // namespace config_popup
