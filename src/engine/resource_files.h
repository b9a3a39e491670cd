#pragma once
// File access of the media classes: names resolve through the engine's search paths.

#include <optional>
#include <string>

#include "engine/codec.h"
#include "engine/file_utils.h"
#include "engine/plist.h"

namespace engine::media {

// Full path of a resource, or "" when it cannot be found.
std::string resolveResource(const std::string& name);
// The bytes of a resource (resolved as above) of at most `maxBytes`; empty optional when it
// cannot be read.
std::optional<Bytes> readResource(const std::string& name,
                                  std::size_t maxBytes = FileUtils::kMaxReadBytes);
// The property list in a resource; a missing file is logged as "<what>: cannot find ...",
// a malformed one by the plist reader.
std::optional<PlistValue> readPlistResource(const std::string& name, const char* what);
// Directory part of a path, with its trailing '/', or "" for a bare name.
std::string directoryOf(const std::string& path);

}  // namespace engine::media
