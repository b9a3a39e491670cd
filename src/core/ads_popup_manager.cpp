#include "core/ads_popup_manager.h"

namespace {

// Used until the shell installs an advertising service: shows nothing.
class NoAds final : public AdsPopupManager {
  public:
    void configNormalAds(const std::string&, const std::string&) override {}
    void configCrossPromote(const std::string&) override {}
    void setBannerAdPosition(int) override {}
    void preloadAllAds() override {}
    void showBannerAd() override {}
    void hideBannerAd() override {}
    bool bannerIsShowing() override { return false; }
    void showInterstitial() override {}
    void showInterstitialCrossPromote() override {}
    void showNewsBlast() override {}
};

std::shared_ptr<AdsPopupManager>& installed() {
    static std::shared_ptr<AdsPopupManager> instance;
    return instance;
}

}  // namespace

AdsPopupManager& AdsPopupManager::sharedManager() {
    static NoAds none;
    auto& current = installed();
    return current ? *current : none;
}

std::shared_ptr<AdsPopupManager> AdsPopupManager::install(
    std::shared_ptr<AdsPopupManager> manager) {
    auto previous = std::move(installed());
    installed() = std::move(manager);
    return previous;
}
