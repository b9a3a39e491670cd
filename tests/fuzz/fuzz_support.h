#pragma once

// Shared pieces of the fuzz targets: quiet logging and a scratch folder of the process.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/log.h"
#include "support/temp_dir.h"

namespace fuzz {

// The input as text.
inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own for files a target writes, made on first use.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = test_support::uniqueTempDir("safari-fuzz");
    return dir;
}

// Collects the log lines of one input instead of printing them.
using QuietLog = engine::LogCapture;

}  // namespace fuzz
