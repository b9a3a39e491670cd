/*
 * Checks an address against a short list of schemes, then records it when headless or hands it to
 * a separate opener process. The process is not waited for; its pid is kept, and finished children
 * are collected on the next open or at destruction.
 */
#include "native/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/log.h"

extern char** environ;

namespace native {

namespace {

std::string lowerScheme(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        bool ok = std::isalpha(c) != 0 ||
                  (i > 0 && (std::isdigit(c) != 0 || c == '+' || c == '-' || c == '.'));
        if (!ok) {
            return {};
        }
        scheme.push_back(static_cast<char>(std::tolower(c)));
    }
    return scheme;
}

}  // namespace

bool isOpenableURL(std::string_view url) {
    for (char c : url) {
        // Compared unsigned, since bytes above 0x7f would be negative as signed char and count as
        // blanks.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            return false;
        }
    }
    std::string scheme = lowerScheme(url);
    // The min keeps substr from throwing on an empty address, where scheme.size() + 1 lies past
    // the end.
    std::string_view rest = url.substr(std::min(url.size(), scheme.size() + 1));
    if (scheme == "http" || scheme == "https") {
        // "//" and a host.
        return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    }
    if (scheme == "itms-apps" || scheme == "market") {
        return !rest.empty();
    }
    return false;
}

UrlOpener::UrlOpener(Options options) : _options(std::move(options)) {}

UrlOpener::~UrlOpener() {
    reapChildren();
}

bool UrlOpener::open(const std::string& url) {
    reapChildren();
    if (!isOpenableURL(url)) {
        engine::log("openURL: refused %s (only web and store links are opened)", url.c_str());
        return false;
    }
    if (_options.headless) {
        engine::log("openURL: %s", url.c_str());
        _handedOver.push_back(url);
        return true;
    }
#ifdef __EMSCRIPTEN__
    // In the browser the link opens in a new tab, the game's page staying where it is.
    return openInNewTab(url);
#endif
    // Local copies, because argv needs writable char pointers.
    std::string program = _options.program;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so rc rather than errno goes to strerror.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine::log("openURL: cannot start %s: %s", program.c_str(), std::strerror(rc));
        return false;
    }
    engine::log("openURL: %s", url.c_str());
    _children.push_back(pid);
    return true;
}

void UrlOpener::reapChildren() {
    std::erase_if(_children, [](pid_t pid) {
        int status = 0;
        // WNOHANG returns 0 while the child still runs, which keeps its pid listed without
        // blocking the game.
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r != 0;  // exited (reaped) or no longer ours
    });
}

}  // namespace native
