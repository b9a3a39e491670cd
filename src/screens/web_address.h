#pragma once

// Addresses that come from outside (the more-games feed) are used only when they are plain web
// addresses: "http://" or "https://" followed by a host, with no blanks or control characters;
// a page to open may also be a store link.

#include <string_view>

bool isWebAddress(std::string_view address);
// An app store ("itms-apps:") or Android market ("market:") link with something after the
// scheme, without blanks or control characters.
bool isStoreLink(std::string_view address);
