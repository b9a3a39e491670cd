#include "app/native_services.h"

#include <memory>

#include "core/ads_popup_manager.h"
#include "core/analytics.h"
#include "core/device.h"
#include "core/utils.h"
#include "native/desktop_utils.h"
#include "native/local_analytics.h"

namespace app {
namespace {

std::shared_ptr<native::DesktopUtils> utils;

}  // namespace

void installNativeServices() {
    utils = std::make_shared<native::DesktopUtils>();
    Utils::install(utils);
    Analytics::install(std::make_shared<native::LocalAnalytics>());
    // The simulated ad network of the phone platforms is installed here once it is built.
}

void uninstallNativeServices() {
    AdsPopupManager::install(nullptr);
    Analytics::install(nullptr);
    Utils::install(nullptr);
    utils.reset();
}

native::DesktopUtils* desktopUtils() {
    return utils.get();
}

void installDesktopAdSubstitute() {
    // The desktop substitute (the red banner) is installed here once it is built.
}

}  // namespace app
