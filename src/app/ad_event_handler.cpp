/*
 * Turns advertisement events, which arrive as plain names, into reactions of the game.
 * handleAdEvent() first passes certain events to the running scene's hook, then pauses or resumes
 * the game, and on resuming also ends a touch left open. On Android a pause also raises a pending
 * flag, which outlives the resume until clearAdPending() is called.
 */
#include "app/ad_event_handler.h"

#include <array>
#include <string_view>

#include "core/ads_popup_manager.h"
#include "core/app_state.h"
#include "core/canvas.h"
#include "core/device.h"
#include "core/scene_ad_hook.h"
#include "core/trackback.h"
#include "core/utils.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "toolkit/layer.h"

namespace app {
namespace {

// The lists are matched independently: interstitialDidShow both reaches the scene's hook and
// pauses, while rewardedVideoDidDismiss only reaches the hook.
constexpr std::array<std::string_view, 3> kSceneEvents{
    "interstitialDidShow", "rewardedVideoDidDismiss", "interstitialDidDismiss"};
constexpr std::array<std::string_view, 3> kPausingEvents{"interstitialDidShow", "newsblastDidShow",
                                                         "willPresentModalViewForBanner"};
constexpr std::array<std::string_view, 4> kResumingEvents{
    "interstitialDidDismiss", "newsblastDidClickOK", "newsblastDidClickCancel",
    "didDismissModalViewForBanner"};

template <size_t N>
bool isOneOf(const std::array<std::string_view, N>& names, const std::string& event) {
    for (std::string_view name : names) {
        if (name == event) {
            return true;
        }
    }
    return false;
}

bool adPending = false;

// Ends the touch an advertisement interrupted: delivered straight to a lone root layer that is
// still inside a sequence, or else left for the next touch to end first.
void closeInterruptedTouch() {
    auto scene = engine::Director::getInstance().getRunningScene();
    if (!G::isAndroid && scene && scene->getChildrenCount() == 1) {
        auto* root = dynamic_cast<Layer*>(scene->getChildren().front().get());
        if (root != nullptr && root->touchHasBegan) {
            // The place where the finger lifted is not known here, so the middle of the canvas
            // stands for it.
            root->onTouch(TouchPhase::Ended, G::canvasSize.width / 2, G::canvasSize.height / 2);
            engine::log(
                "++++++ touchEnded sent after interstitial ads / news blast dismissed ++++++");
            return;
        }
    }
    // Reached on Android, with no scene, with several children, or when the lone child is no layer
    // with an open touch.
    Layer::setGlobalTouchIntercepted(true);
    engine::log(
        "++++++ global touch intercepted flag set after interstitial ads / news blast "
        "dismissed ++++++");
}

}  // namespace

void handleAdEvent(const std::string& event, const std::string& extra) {
    G::runGuarded([&] {
        engine::log("ads event: %s%s%s", event.c_str(), extra.empty() ? "" : " ", extra.c_str());
        if (isOneOf(kSceneEvents, event)) {
            auto scene = engine::Director::getInstance().getRunningScene();
            // The hook is empty without a running scene, and the event then goes on to the pause
            // and resume checks.
            if (auto hook = scene ? G::adEventHandler(*scene) : G::AdEventHandler{}) {
                hook(event);
            }
        }
        if (isOneOf(kPausingEvents, event)) {
            // Only a resuming event ends the pause here, so a show event without an advertisement
            // up must not start one.
            if (AdsPopupManager::sharedManager().fullScreenAdIsShowing()) {
                Utils::sharedUtils().pauseGame();
                if (G::isAndroid) {
                    adPending = true;
                }
            } else {
                engine::log("ads event %s with no advertisement on the screen; not pausing",
                            event.c_str());
            }
        } else if (isOneOf(kResumingEvents, event)) {
            // Called whether or not the matching show event paused the game.
            Utils::sharedUtils().resumeGame();
            closeInterruptedTouch();
        }
    });
}

bool isAdPending() {
    return adPending;
}
void clearAdPending() {
    adPending = false;
}

}  // namespace app
