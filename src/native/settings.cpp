/*
 * Holds the one Settings object shared by the desktop services and works out the values that come
 * from the command line or the environment.
 */
#include "native/settings.h"

#include <cstdlib>

namespace native {

Settings& settings() {
    static Settings instance;
    return instance;
}

std::string resolveMoreGamesURL(const std::optional<std::string>& commandLineValue) {
    // A value that is given but empty still wins, so the command line can switch the environment's
    // address off.
    if (commandLineValue) {
        return *commandLineValue;
    }
    const char* env = std::getenv("SAFARI_MORE_GAMES_URL");
    return env != nullptr ? std::string(env) : std::string();
}

std::optional<G::Target> targetForPlatform(std::string_view platform, const engine::Size& frame) {
    if (platform == "desktop") {
        return G::Target::DesktopPlayer;
    }
    if (platform == "ios") {
        return G::iosTargetForFrame(frame);
    }
    if (platform == "android") {
        return G::Target::Android;
    }
    return std::nullopt;
}

}  // namespace native
