#pragma once
// Installs the desktop implementations of the native services: the bridge (dialogs, album,
// links, HTTP, pause), analytics, and on the emulated phone platforms the simulated ad network
// (the ad-free service instead on every platform when native::settings().noAds is set).

namespace native {
class DesktopUtils;
}

namespace app {

void installNativeServices();
// Takes them down again (their overlays leave the scene), before the engine goes.
void uninstallNativeServices();

// The installed bridge (null before installNativeServices).
native::DesktopUtils* desktopUtils();

// The advertising substitute of the development player (start-up installs it there); nothing
// when playing without ads.
void installDesktopAdSubstitute();

}  // namespace app
