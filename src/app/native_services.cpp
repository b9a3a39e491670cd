/*
 * Puts the desktop implementations behind the service interfaces at start-up and takes them out
 * again at the end. Which advertising service is installed depends on settings().noAds and the
 * emulated platform, so both must be set before the install calls.
 */
#include "app/native_services.h"

#include <memory>

#include "core/ads_popup_manager.h"
#include "core/analytics.h"
#include "core/device.h"
#include "core/painting_platform.h"
#include "core/utils.h"
#include "native/ad_free_service.h"
#include "native/desktop_ads.h"
#include "native/desktop_painting.h"
#include "native/desktop_utils.h"
#include "native/local_analytics.h"
#include "native/settings.h"
#include "native/simulated_ads.h"

namespace app {
namespace {

// Shared with Utils; desktopUtils lends it out as a plain pointer that is valid until
// uninstallNativeServices.
std::shared_ptr<native::DesktopUtils> utils;

}  // namespace

void installNativeServices() {
    utils = std::make_shared<native::DesktopUtils>();
    Utils::install(utils);
    Analytics::install(std::make_shared<native::LocalAnalytics>());
    PaintingPlatform::install(std::make_shared<native::DesktopPaintingPlatform>());
    if (native::settings().noAds) {
        // The development player playing with ads gets no service here; installDesktopAdSubstitute
        // supplies its own.
        AdsPopupManager::install(std::make_shared<native::AdFreeService>());
    } else if (!G::isDesktopPlayer) {
        AdsPopupManager::install(std::make_shared<native::SimulatedAdNetwork>());
    }
}

// In the reverse order of installation, with the bridge let go last.
void uninstallNativeServices() {
    AdsPopupManager::install(nullptr);
    PaintingPlatform::install(nullptr);
    Analytics::install(nullptr);
    Utils::install(nullptr);
    utils.reset();
}

native::DesktopUtils* desktopUtils() {
    return utils.get();
}

void installDesktopAdSubstitute() {
    if (native::settings().noAds) {
        return;  // the ad-free service stays
    }
    AdsPopupManager::install(std::make_shared<native::DesktopAdsSubstitute>());
}

}  // namespace app
