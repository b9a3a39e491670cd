/*
 * Keeps the one shared advertising service in a function-local slot; sharedManager() returns a
 * do-nothing object while the slot is empty, so callers need no null test.
 */
#include "core/ads_popup_manager.h"

namespace {

std::shared_ptr<AdsPopupManager>& installed() {
    static std::shared_ptr<AdsPopupManager> instance;
    return instance;
}

}  // namespace

AdsPopupManager& AdsPopupManager::sharedManager() {
    static NoAdsPopupManager none;
    auto& current = installed();
    return current ? *current : none;
}

std::shared_ptr<AdsPopupManager> AdsPopupManager::install(
    std::shared_ptr<AdsPopupManager> manager) {
    auto previous = std::move(installed());
    installed() = std::move(manager);
    return previous;
}
