#include "app/lifecycle.h"

#include "app/ad_event_handler.h"
#include "app/startup.h"
#include "core/analytics.h"
#include "core/app_state.h"
#include "core/device.h"
#include "core/trackback.h"
#include "engine/log.h"
#include "native/shell_hooks.h"

namespace app {

void showResumeCover() {
    // The popups module builds the cover (createResumeLoading with "Interstitial"); until it
    // is part of the game, a return to the foreground shows nothing.
    engine::log("resume cover: not available yet");
}

void defineLifecycleHooks() {
    G::onApplicationDidFinishLaunching = [] {
        G::runGuarded([] {
            if (!G::isDesktopPlayer && !G::isAndroid) {
                Analytics::shared().startSession(configValue("flurry key"));
            }
        });
    };
    G::onApplicationDidEnterBackground = [] { G::isBackground = true; };
    G::onApplicationWillEnterForeground = [] {
        G::runGuarded([] {
            G::isBackground = false;
            if (G::isAndroid && isAdPending()) {
                clearAdPending();
                return;
            }
            if (resumeCover) {
                resumeCover();
            }
        });
    };
}

}  // namespace app
