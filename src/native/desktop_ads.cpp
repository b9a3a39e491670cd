/*
 * Forwards show and hide to the shared banner functions, in opaque red without caption.
 */
#include "native/desktop_ads.h"

#include "native/banner.h"

namespace native {

void DesktopAdsSubstitute::showBannerAd() {
    showBannerOnRootLayer(engine::Color4B{255, 0, 0, 255});
}

void DesktopAdsSubstitute::hideBannerAd() {
    hideBannerOnRunningScene();
}

}  // namespace native
