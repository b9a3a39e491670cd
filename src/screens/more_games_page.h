#pragma once

// The more-games page: the apps of a ready feed in a scrolling list, each with its icon, name
// and a "free" button that opens the app's page; "Coming Soon..." when the feed lists none.
//
//   G::showPopup([feed](G::PopupClose close) {
//       return config_popup::createMoreGames(close, feed);
//   }, rootLayer, false);
//
// The free button pings the app's `click_callback` and opens its `url` 0.2 s later, each only
// when it is a web address. The page closes only through its close button.

#include <memory>

#include "screens/screen_tags.h"
#include "toolkit/scene_services.h"

class Layer;
class MoreGamesData;

namespace config_popup {

// Its parts' tags are in screens/screen_tags.h.
std::shared_ptr<Layer> createMoreGames(const G::PopupClose& close,
                                       const std::shared_ptr<MoreGamesData>& feed);

}  // namespace config_popup
