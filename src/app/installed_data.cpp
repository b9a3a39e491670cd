/*
 * Finds the data folder that lies at a fixed relative path from the executable, and gives nothing
 * when the assets are not there.
 */
#include "app/installed_data.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#ifndef SAFARI_DATA_FROM_BINARY
#define SAFARI_DATA_FROM_BINARY "../share/games/safari-road-trip"
#endif

namespace app {

std::optional<std::string> installedDataFolder(std::string_view executableFolder,
                                               std::string_view relative) {
    if (executableFolder.empty()) {
        return std::nullopt;
    }
    // With "/usr/games/" and the default path this gives "/usr/share/games/safari-road-trip". The
    // ".." is resolved in the text alone, without following links.
    const std::filesystem::path folder =
        (std::filesystem::path(executableFolder) / relative).lexically_normal();
    // With an error code the check does not throw; a folder that cannot be examined counts as
    // missing.
    std::error_code error;
    if (!std::filesystem::is_directory(folder / "assets" / "iPhone", error)) {
        return std::nullopt;
    }
    return folder.string();
}

std::optional<std::string> installedDataFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return std::nullopt;
    }
    // Copied before SDL's buffer is freed.
    const std::string executableFolder(base);
    SDL_free(base);
    return installedDataFolder(executableFolder, SAFARI_DATA_FROM_BINARY);
}

}  // namespace app
