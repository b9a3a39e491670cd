/*
 * Decides where a download is saved, before anything is sent: the name is split and checked first,
 * then the writable directory is asked for. The outputs are meaningful only when the result is
 * true.
 */
#include "engine/log.h"
#include "native/http_client.h"
#include "native/safe_file_name.h"

namespace native {

bool resolveSaveTarget(const HttpOptions& options, const std::string& url,
                       const std::string& fileName, std::string& directory, std::string& file) {
    std::string folder;
    if (!splitSaveName(fileName, folder, file)) {
        engine::log("httpGet: refusing to save %s under the file name \"%s\"", url.c_str(),
                    fileName.c_str());
        return false;
    }
    directory = options.writableDirectory ? options.writableDirectory() : "";
    if (directory.empty()) {
        engine::log("httpGet: no writable directory, not saving %s", url.c_str());
        return false;
    }
    // With directory "/data", the name "icons/a.png" gives "/data/icons" and file "a.png".
    if (!folder.empty()) {
        directory = joinPath(directory, folder);
    }
    return true;
}

}  // namespace native
