#pragma once

// The rate-us page: a rate button that opens the store's review page for the game (the rating
// page on Android), and a close button. The page stays open after the store has been opened.
//
//   G::showPopup([](const G::PopupClose& close) { return config_popup::createRateUs(close); },
//                menuParent, false);

#include <memory>
#include <string>

#include "screens/screen_tags.h"
#include "toolkit/scene_services.h"

class Layer;

namespace config_popup {

// Its parts' tags are in screens/screen_tags.h.
std::shared_ptr<Layer> createRateUs(const G::PopupClose& close);

// The store's user-review address of the app with the given store id.
std::string rateUsReviewAddress(const std::string& appStoreId);

}  // namespace config_popup
