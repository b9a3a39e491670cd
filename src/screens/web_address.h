#pragma once

// Addresses that come from outside (the more-games feed) are used only when they are plain web
// addresses: "http://" or "https://" followed by a host, with no blanks or control characters.

#include <string_view>

bool isWebAddress(std::string_view address);
