// The photo album in the browser: a saved picture is offered as a download (the browser's
// own save), in place of a folder the player cannot reach.

#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "native/photo_album.h"
#include "native/safe_file_name.h"

namespace native {

PhotoAlbum::PhotoAlbum(std::function<std::string()> directory) : _directory(std::move(directory)) {}

// Returns the source path, not a new location, once the download has been offered; nullopt means
// that reading the picture or offering it failed. Success does not tell whether the player kept
// the file.
std::optional<std::string> PhotoAlbum::add(const std::string& sourcePath) {
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) {
        engine::log("photo album: cannot read %s", sourcePath.c_str());
        return std::nullopt;
    }
    std::ostringstream data;
    data << in.rdbuf();
    const std::string bytes = data.str();
    const std::filesystem::path source(sourcePath);
    std::string name = source.filename().string();
    if (!isSafeFileName(name)) {
        // The extension is kept because the script below chooses the MIME type by it; a name not
        // ending in ".png" is offered as JPEG.
        name = "photo" + source.extension().string();
    }
    const int offered = EM_ASM_INT(
        {
            try {
                // slice copies the bytes out of the program's heap, so the blob does not depend on
                // `bytes`, which is freed when add() returns.
                const bytes = HEAPU8.slice($0, $0 + $1);
                const name = UTF8ToString($2);
                const type = name.endsWith(".png") ? "image/png" : "image/jpeg";
                const url = URL.createObjectURL(new Blob([bytes], {
                    type:
                        type
                }));
                const link = document.createElement("a");
                link.href = url;
                link.download = name;
                document.body.appendChild(link);
                link.click();
                link.remove();
                // The browser may still read the address after click() returns, so it is released
                // a minute later; without the release the page would go on holding the picture.
                setTimeout(
                    function() { URL.revokeObjectURL(url); }, 60000);
                return 1;
            } catch (e) {
                console.warn("photo album: " + e);
                return 0;
            }
        },
        bytes.data(), bytes.size(), name.c_str());
    if (offered == 0) {
        engine::log("photo album: cannot offer %s as a download", sourcePath.c_str());
        return std::nullopt;
    }
    engine::log("photo album: offered %s as a download", name.c_str());
    return sourcePath;
}

}  // namespace native
