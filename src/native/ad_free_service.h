#pragma once

// The advertising service of a release without ads (--no-ads): no banner, no interstitial, no
// news blast, and it says so, so that nothing waits for a full-screen advertisement.
//
//   AdsPopupManager::install(std::make_shared<native::AdFreeService>());

#include "core/ads_popup_manager.h"

namespace native {

class AdFreeService : public NoAdsPopupManager {
  public:
    bool offersFullScreenAds() override { return false; }
};

}  // namespace native
