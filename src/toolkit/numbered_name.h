#pragma once

// A file or frame name from a format with one "%d" placeholder:
//   numberedName("LV1/bengdai/%d.png", 3) == "LV1/bengdai/3.png"
// A format without one is returned as it is.

#include <string>

inline std::string numberedName(const std::string& format, int n) {
    const auto at = format.find("%d");
    if (at == std::string::npos) {
        return format;
    }
    // Built by appending: replace() in place draws a false -Wrestrict from GCC 12 here.
    std::string name = format.substr(0, at);
    name.append(std::to_string(n)).append(format, at + 2, std::string::npos);
    return name;
}
