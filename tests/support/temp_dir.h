#pragma once

// A folder of the running test's own under the system's temporary directory. Its name carries
// the prefix, the process id and a random number, so parallel runs and other checkouts on the
// same machine never share one.

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

namespace test_support {

inline std::filesystem::path uniqueTempDir(const std::string& prefix) {
    std::random_device rd;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace test_support
