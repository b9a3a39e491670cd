#include "app/native_services.h"

#include <memory>

#include "core/analytics.h"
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
}

native::DesktopUtils* desktopUtils() {
    return utils.get();
}

void installDesktopAdSubstitute() {}

}  // namespace app
