#pragma once

// Settings of the desktop services, filled by the app shell from its command line.
//
//   auto& s = native::settings();
//   s.moreGamesURL = native::resolveMoreGamesURL(cliValue);   // --more-games-url, else env
//   s.headless = true;
//   s.target = native::targetForPlatform("ios", frame).value();

#include <optional>
#include <string>
#include <string_view>

#include "core/device.h"
#include "engine/math.h"

namespace native {

struct Settings {
    // The more-games feed address; empty when not configured (there is no built-in one).
    std::string moreGamesURL;
    // The photo album folder; empty means "album" inside the writable directory.
    std::string albumDirectory;
    // No window: links are logged instead of opened.
    bool headless = false;
    // A release without advertising (--no-ads): the ad-free service on every platform.
    bool noAds = false;
    // This app's id in the Android store (the rating page).
    std::string storePackage = "org.safariroadtrip.game";
    // What the emulated platform reports (--platform).
    G::Target target = G::Target::DesktopPlayer;
};

Settings& settings();

// The command-line value when given, else the environment variable SAFARI_MORE_GAMES_URL,
// else empty.
std::string resolveMoreGamesURL(const std::optional<std::string>& commandLineValue);

// "desktop", "ios" (iPad target for a 3:4 frame, else iPhone) or "android"; nullopt otherwise.
std::optional<G::Target> targetForPlatform(std::string_view platform, const engine::Size& frame);

}  // namespace native
