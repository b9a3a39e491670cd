/*
 * Copies a picture into the album folder: the source is read whole into memory, a free numbered
 * name is searched for, and the bytes are written through a temporary file. The folder is asked
 * for at each call, so it may change between photos.
 */
#include "native/photo_album.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "native/safe_file_name.h"

namespace fs = std::filesystem;

namespace native {

PhotoAlbum::PhotoAlbum(std::function<std::string()> directory) : _directory(std::move(directory)) {}

std::optional<std::string> PhotoAlbum::add(const std::string& sourcePath) {
    std::vector<std::uint8_t> bytes;
    if (!engine::FileUtils::readWholeFile(sourcePath, bytes)) {
        engine::log("photo album: cannot read %s", sourcePath.c_str());
        return std::nullopt;
    }
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    const std::string dir = _directory();
    fs::path source(sourcePath);
    std::string stem = source.stem().string();
    std::string ext = source.extension().string();
    // A name that fails the check is replaced by "photo", but the extension is kept.
    if (stem.empty() || !isSafeFileName(stem + ext)) {
        stem = "photo";
    }
    // For "screenshot.jpg" this tries screenshot-1.jpg, then screenshot-2.jpg, up to 99999.
    for (int n = 1; n < 100000; ++n) {
        std::string name = stem + "-" + std::to_string(n) + ext;
        std::error_code ec;
        if (fs::exists(fs::path(dir) / name, ec)) {
            continue;
        }
        std::string error;
        // A failed write ends the search; further numbers are not tried.
        if (!writeFileAtomically(dir, name, data, &error)) {
            engine::log("photo album: cannot save %s: %s", sourcePath.c_str(), error.c_str());
            return std::nullopt;
        }
        std::string saved = joinPath(dir, name);
        engine::log("photo album: saved %s", saved.c_str());
        return saved;
    }
    engine::log("photo album: %s is full", dir.c_str());
    return std::nullopt;
}

}  // namespace native
