#pragma once

// The advertising substitute of the desktop development player: a red banner rectangle (see
// banner.h) and nothing else. Nothing is configured, interstitials and the news blast do
// nothing, and bannerIsShowing() answers false.
//
//   AdsPopupManager::install(std::make_shared<native::DesktopAdsSubstitute>());

#include "core/ads_popup_manager.h"

namespace native {

class DesktopAdsSubstitute : public AdsPopupManager {
  public:
    void configNormalAds(const std::string&, const std::string&) override {}
    void configCrossPromote(const std::string&) override {}
    void setBannerAdPosition(int) override {}
    void preloadAllAds() override {}
    void showBannerAd() override;
    void hideBannerAd() override;
    bool bannerIsShowing() override { return false; }
    void showInterstitial() override {}
    void showInterstitialCrossPromote() override {}
    void showNewsBlast() override {}
};

}  // namespace native
