#include "engine/resource_files.h"

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine::media {

std::string resolveResource(const std::string& name) {
    if (name.empty()) {
        return {};
    }
    return FileUtils::getInstance().fullPathForFilename(name);
}

std::optional<Bytes> readResource(const std::string& name, std::size_t maxBytes) {
    const std::string path = resolveResource(name);
    if (path.empty()) {
        return std::nullopt;
    }
    // Read by the resolved path itself: handing it to getDataFromFile would send a relative
    // path through the search paths a second time.
    Bytes bytes;
    if (!FileUtils::readWholeFile(path, bytes, maxBytes) || bytes.empty()) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<PlistValue> readPlistResource(const std::string& name, const char* what) {
    auto bytes = readResource(name);
    if (!bytes) {
        log("%s: cannot find \"%s\"", what, name.c_str());
        return std::nullopt;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return parsePlist(text, name);
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace engine::media
