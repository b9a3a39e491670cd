// The resume cover: when the application comes back to the foreground, the pop-up cover is put
// over the running scene while an interstitial is asked for; it goes at the first tick after
// the advertisement has shown, or after at most two waits of 3 s.

#include <memory>

#include "core/ads_popup_manager.h"
#include "core/canvas.h"
#include "core/device.h"
#include "core/scene_ad_hook.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "screens/resume_loading.h"
#include "screens/screen_tags.h"
#include "toolkit/layer.h"
#include "toolkit/pop_cover.h"
#include "toolkit/sprite_layer.h"

namespace config_popup {

namespace {

constexpr float kAndroidOpenDelay = 0.1f;
constexpr float kAdDelay = 0.2f;
constexpr float kTickStep = 0.1f;
// Ticks of one wait (3 s).
constexpr int kWaitTicks = 30;
constexpr const char* kOpenKey = "resumeCover.open";
constexpr const char* kAdKey = "resumeCover.ad";
constexpr const char* kTickKey = "resumeCover.tick";

enum class AdRequest { None, Interstitial, CrossPromote };

// One opening of the cover.
struct ResumeCover {
    std::weak_ptr<engine::Scene> scene;
    std::weak_ptr<Layer> root;
    AdRequest request = AdRequest::None;
    bool shown = false;
    bool bannerHidden = false;
    bool retried = false;
    int ticksLeft = kWaitTicks;
    bool open = false;
    bool closed = false;
};

// The opening that is up now, if any.
std::shared_ptr<ResumeCover>& currentCover() {
    static std::shared_ptr<ResumeCover> cover;
    return cover;
}

void askForAd(AdRequest request) {
    auto& ads = AdsPopupManager::sharedManager();
    if (request == AdRequest::CrossPromote) {
        ads.showInterstitialCrossPromote();
    } else if (request == AdRequest::Interstitial) {
        ads.showInterstitial();
    }
}

void showBannerAgain(ResumeCover& cover) {
    if (cover.bannerHidden) {
        cover.bannerHidden = false;
        AdsPopupManager::sharedManager().showBannerAd();
    }
}

void closeCover(const std::shared_ptr<ResumeCover>& cover) {
    if (cover->closed) {
        return;
    }
    cover->closed = true;
    if (auto scene = cover->scene.lock()) {
        scene->unschedule(kTickKey);
        scene->unschedule(kAdKey);
        scene->unschedule(kOpenKey);
    }
    const std::shared_ptr<SpriteLayer>& popBG = G::popBG;
    if (cover->open && popBG) {
        if (auto root = cover->root.lock()) {
            root->removeFromTouchResponders(popBG);
        }
        popBG->removeFromParent();
    }
    if (currentCover() == cover) {
        currentCover().reset();
    }
}

void tick(const std::shared_ptr<ResumeCover>& cover) {
    if (cover->request == AdRequest::None) {
        closeCover(cover);
        return;
    }
    if (cover->shown) {
        cover->shown = false;
        closeCover(cover);
        return;
    }
    if (--cover->ticksLeft > 0) {
        return;
    }
    if (!cover->retried) {
        cover->retried = true;
        cover->ticksLeft = kWaitTicks;
        askForAd(cover->request);
        return;
    }
    showBannerAgain(*cover);
    closeCover(cover);
}

void openCover(const std::shared_ptr<ResumeCover>& cover, AdRequest request) {
    auto scene = cover->scene.lock();
    auto root = cover->root.lock();
    const std::shared_ptr<SpriteLayer>& popBG = G::popBG;
    if (!scene || !root || cover->closed) {
        return;
    }
    cover->open = true;
    if (popBG) {
        // A cover left on a scene that has gone, or still up from an earlier opening.
        if (popBG->getParent() != nullptr) {
            popBG->removeFromParent();
        }
        popBG->setPosition(root->convertToNodeSpace(G::canvasCenter));
        root->addChild(popBG, screen_z::resumeCover);
        root->addToTouchResponders(popBG);
    } else {
        engine::log("resume cover: no pop-up cover picture, waiting without it");
    }
    cover->request = request;
    if (request != AdRequest::None) {
        scene->scheduleOnce([request](float) { askForAd(request); }, kAdDelay, kAdKey);
    }
    std::weak_ptr<ResumeCover> weakCover = cover;
    scene->schedule(
        [weakCover](float) {
            if (auto c = weakCover.lock()) {
                tick(c);
            }
        },
        kTickStep, kTickKey);
}

AdRequest requestFor(const std::string& adType) {
    if (!AdsPopupManager::sharedManager().offersFullScreenAds()) {
        return AdRequest::None;
    }
    if (adType == "CrossPromote") {
        return AdRequest::CrossPromote;
    }
    if (adType == "Interstitial") {
        return AdRequest::Interstitial;
    }
    return AdRequest::None;
}

}  // namespace

void createResumeLoading(const std::string& adType) {
    auto scene = engine::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildren().empty()) {
        engine::log("resume cover: no running scene to cover");
        return;
    }
    // The scene's root layer: its last child, not counting what the native shell lays over
    // the scene (an open alert, the news blast), which sits above it.
    std::shared_ptr<Layer> root;
    const auto& children = scene->getChildren();
    for (auto it = children.rbegin(); it != children.rend() && !root; ++it) {
        root = std::dynamic_pointer_cast<Layer>(*it);
    }
    if (!root) {
        engine::log("resume cover: the running scene has no root layer");
        return;
    }

    // A second return to the foreground while the cover is still up starts the wait again on
    // the scene that is running now; a banner hidden by the first opening stays hidden until
    // this one ends.
    auto cover = std::make_shared<ResumeCover>();
    if (auto previous = currentCover()) {
        cover->bannerHidden = previous->bannerHidden;
        previous->bannerHidden = false;
        closeCover(previous);
    }
    currentCover() = cover;
    cover->scene = scene;
    cover->root = root;

    const AdRequest request = requestFor(adType);
    if (G::isAndroid) {
        std::weak_ptr<ResumeCover> weakCover = cover;
        scene->scheduleOnce(
            [weakCover, request](float) {
                if (auto c = weakCover.lock()) {
                    openCover(c, request);
                }
            },
            kAndroidOpenDelay, kOpenKey);
    } else {
        openCover(cover, request);
    }

    auto& ads = AdsPopupManager::sharedManager();
    if (ads.bannerIsShowing()) {
        ads.hideBannerAd();
        cover->bannerHidden = true;
    }

    // The hook stays on the scene after the cover has closed, so that a dismissal reported
    // late still brings the banner back. It holds the opening's state, not the scene.
    G::setAdEventHandler(scene, [cover](const std::string& event) {
        if (event == "interstitialDidShow") {
            cover->shown = true;
        } else if (event == "interstitialDidDismiss") {
            cover->shown = true;
            showBannerAgain(*cover);
        }
    });
}

}  // namespace config_popup
