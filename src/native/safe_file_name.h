#pragma once

// File names accepted for files the game writes on request (downloads): a plain name inside
// one directory, never a path.

#include <string>
#include <string_view>

namespace native {

// False for an empty name, ".", "..", a name holding '/' or '\\', or control characters.
bool isSafeFileName(std::string_view name);

// A download's name: a plain name, or one folder and a plain name ("icons/a.png"), each part
// passing isSafeFileName. Splits it into the folder ("" for none) and the plain name; false for
// anything else.
bool splitSaveName(std::string_view name, std::string& folder, std::string& file);

// `directory` followed by `name`, with one '/' between them.
std::string joinPath(const std::string& directory, std::string_view name);

// Writes `data` to directory/name through a temporary file in the same directory that is
// flushed and renamed over the target, so a reader never sees a partial file. The name must
// pass isSafeFileName. On failure the target is untouched, `error` says why and false is
// returned.
bool writeFileAtomically(const std::string& directory, std::string_view name, std::string_view data,
                         std::string* error);

}  // namespace native
