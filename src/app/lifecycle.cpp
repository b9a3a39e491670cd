/*
 * Fills the global hooks that keep G::isBackground up to date and show the resume cover on return.
 * The pausing advertisement events and the foreground hook share the pending flag, which
 * suppresses one cover.
 */
#include "app/lifecycle.h"

#include "app/ad_event_handler.h"
#include "app/startup.h"
#include "core/analytics.h"
#include "core/app_state.h"
#include "core/device.h"
#include "core/trackback.h"
#include "native/shell_hooks.h"
#include "screens/resume_loading.h"

namespace app {

void showResumeCover() {
    config_popup::createResumeLoading("Interstitial");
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
            // Cleared ahead of the advertisement check, so the early return leaves it false too.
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
