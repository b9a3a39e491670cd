#pragma once

// The rate-us page: a rate button that opens the store's review page for the game (the rating
// page on Android), and a close button. The page stays open after the store has been opened.
//
//   G::showPopup([](G::PopupClose close) { return config_popup::createRateUs(std::move(close)); },
//                menuParent, false);

#include <memory>
#include <string>

#include "toolkit/scene_services.h"

class Layer;

namespace config_popup {

inline constexpr int kRateUsBackgroundTag = 1;
inline constexpr int kRateUsCloseTag = 2;
inline constexpr int kRateUsRateTag = 3;

std::shared_ptr<Layer> createRateUs(G::PopupClose close);

// The store's user-review address of the app with the given store id.
std::string rateUsReviewAddress(const std::string& appStoreId);

}  // namespace config_popup
