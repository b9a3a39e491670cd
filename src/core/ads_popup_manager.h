#pragma once

// The advertising service: banner, full-screen interstitials, cross-promotion and news blast.
//
//   auto& ads = AdsPopupManager::sharedManager();
//   ads.registerScriptCallback([](const std::string& event, const std::string& extra) { ... });
//   if (ads.bannerIsShowing()) ads.hideBannerAd();
//   ads.deliverEvent("interstitialDidDismiss");   // what the network (or a replay) reports
//
// The app shell installs the desktop substitute or the simulated network (src/native) with
// install(); until then sharedManager() is a stand-in that shows nothing and reports nothing.
// Events are delivered on the game's thread.

#include <functional>
#include <memory>
#include <string>

class AdsPopupManager {
  public:
    using ScriptCallback = std::function<void(const std::string& event, const std::string& extra)>;

    virtual ~AdsPopupManager() = default;

    static AdsPopupManager& sharedManager();
    // Installs the shared instance; null puts the stand-in back. Returns the previous one.
    static std::shared_ptr<AdsPopupManager> install(std::shared_ptr<AdsPopupManager> manager);

    virtual void configNormalAds(const std::string& bannerUnitId,
                                 const std::string& interstitialUnitId) = 0;
    virtual void configCrossPromote(const std::string& unitId) = 0;
    // The one callback events arrive through (a later registration replaces it).
    void registerScriptCallback(ScriptCallback callback) { _callback = std::move(callback); }
    virtual void setBannerAdPosition(int position) = 0;
    virtual void preloadAllAds() = 0;
    virtual void showBannerAd() = 0;
    virtual void hideBannerAd() = 0;
    virtual bool bannerIsShowing() = 0;
    virtual void showInterstitial() = 0;
    virtual void showInterstitialCrossPromote() = 0;
    virtual void showNewsBlast() = 0;
    // Whether a full-screen advertisement (interstitial, news blast) covers the game now. The
    // game pauses for an advertisement only while one does, so a stray event never leaves it
    // paused with nothing on the screen to close.
    virtual bool fullScreenAdIsShowing() { return false; }
    // False where no full-screen advertisement can ever come (a release without ads): the
    // loading scene and the resume cover then ask for none and do not wait for one.
    virtual bool offersFullScreenAds() { return true; }

    // Reports an event by name to the registered callback. Implementations that show something
    // for the event (a placeholder) close it first.
    virtual void deliverEvent(const std::string& event, const std::string& extra = {}) {
        reportEvent(event, extra);
    }

  protected:
    void reportEvent(const std::string& event, const std::string& extra) {
        if (_callback) {
            // A copy: the callback may register another one.
            ScriptCallback cb = _callback;
            cb(event, extra);
        }
    }

  private:
    ScriptCallback _callback;
};

// Shows nothing and reports nothing: the stand-in until a service is installed, and a base for
// doubles that override only what they watch.
class NoAdsPopupManager : public AdsPopupManager {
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
