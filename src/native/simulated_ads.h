#pragma once

// A stand-in advertising network for the emulated phone platforms (--platform ios|android), so
// the flows that wait for advertisements can be played and replayed.
//
//   auto ads = std::make_shared<native::SimulatedAdNetwork>();
//   AdsPopupManager::install(ads);
//   ads->deliverEvent("interstitialDidDismiss");   // the replay verb "ad interstitialDidDismiss"
//
// - showInterstitial / showInterstitialCrossPromote: a full-screen placeholder above the scene,
//   reported as "interstitialDidShow" on the next frame; a tap closes it once it has been up
//   for kClosableFrames frames (1.5 s at 60 fps, counted while the game is paused too), and
//   "interstitialDidDismiss" follows.
// - showNewsBlast: a panel with OK and Cancel, reported as "newsblastDidShow"; the buttons
//   report "newsblastDidClickOK" / "newsblastDidClickCancel".
// - showBannerAd / hideBannerAd: a dark strip placed like the desktop substitute's banner;
//   bannerIsShowing() is true between the two.
// - deliverEvent(name): closes the placeholder the event ends (if it is up), then reports the
//   event through the registered callback.

#include <cstdint>
#include <memory>
#include <string>

#include "core/ads_popup_manager.h"
#include "native/dialog_view.h"
#include "native/overlay.h"

namespace native {

class SimulatedAdNetwork : public AdsPopupManager {
  public:
    static constexpr std::uint64_t kClosableFrames = 90;

    SimulatedAdNetwork();
    ~SimulatedAdNetwork() override;

    void configNormalAds(const std::string& bannerUnitId,
                         const std::string& interstitialUnitId) override;
    void configCrossPromote(const std::string& unitId) override;
    void setBannerAdPosition(int position) override;
    void preloadAllAds() override;
    void showBannerAd() override;
    void hideBannerAd() override;
    bool bannerIsShowing() override { return _bannerShowing; }
    void showInterstitial() override;
    void showInterstitialCrossPromote() override;
    void showNewsBlast() override;
    bool fullScreenAdIsShowing() override { return _interstitial || _newsBlast; }
    void deliverEvent(const std::string& event, const std::string& extra = {}) override;

    bool isInterstitialUp() const { return _interstitial != nullptr; }
    bool isNewsBlastUp() const { return _newsBlast != nullptr; }
    // The news blast's panel (for its button rectangles), or null.
    const DialogPanel* newsBlastPanel() const { return _newsBlast ? &_newsPanel : nullptr; }

  private:
    void openInterstitial(const char* kind);
    void closeInterstitial();
    void closeNewsBlast();
    // Reports `event` on the next frame, unless something reports it earlier.
    void reportSoon(const std::string& event);
    void flushPendingShow();

    bool _bannerShowing = false;
    std::unique_ptr<Overlay> _interstitial;
    std::uint64_t _interstitialFrame = 0;
    std::unique_ptr<Overlay> _newsBlast;
    DialogPanel _newsPanel;
    std::string _pendingShow;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace native
