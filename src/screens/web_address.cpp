#include "screens/web_address.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

bool hasBlanks(std::string_view address) {
    return std::any_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // The cast keeps bytes from 0x80 up, as in UTF-8 text, from turning negative where char is
        // signed and passing for control characters.
        return u <= 0x20 || u == 0x7F;
    });
}

// The scheme before the first ':', in lower case ("" when there is no ':').
std::string lowerScheme(std::string_view address) {
    const auto colon = address.find(':');
    std::string scheme(address.substr(0, colon == std::string_view::npos ? 0 : colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

}  // namespace

bool isWebAddress(std::string_view address) {
    if (hasBlanks(address)) {
        return false;
    }
    const std::string scheme = lowerScheme(address);
    if ((scheme != "http" && scheme != "https") || address.substr(scheme.size(), 3) != "://") {
        return false;
    }
    const std::string_view rest = address.substr(scheme.size() + 3);
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

bool isStoreLink(std::string_view address) {
    if (hasBlanks(address)) {
        return false;
    }
    const std::string scheme = lowerScheme(address);
    // The 1 is the colon: "market:" has 7 characters, not more than 6 + 1.
    return (scheme == "itms-apps" || scheme == "market") && address.size() > scheme.size() + 1;
}
