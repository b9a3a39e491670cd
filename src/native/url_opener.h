#pragma once

// Opens web and store links with the system opener (in the browser: a new tab).
//
//   native::UrlOpener opener({.headless = false});
//   opener.open("https://example.org/");      // xdg-open https://example.org/
//   opener.open("file:///etc/passwd");        // refused and logged
//
// Only http, https and the store schemes (itms-apps, market) are opened. The opener program is
// started directly with an argument vector (no shell), so the address is never interpreted as
// a command. Headless, the address is only logged and kept in handedOver().

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace native {

// True for an http/https address with a host part, or an itms-apps:/market: store link;
// addresses with blanks or control characters are refused.
bool isOpenableURL(std::string_view url);

// The browser's opener: the address in a new tab (web_url_opener.cpp).
bool openInNewTab(const std::string& url);

class UrlOpener {
  public:
    struct Options {
        bool headless = false;
        // Looked up in PATH.
        std::string program = "xdg-open";
    };

    explicit UrlOpener(Options options);
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // True when the address was accepted and handed over (or logged, headless).
    bool open(const std::string& url);

    Options& options() { return _options; }
    // The addresses accepted while headless, in order: what a window would have opened.
    const std::vector<std::string>& handedOver() const { return _handedOver; }

  private:
    void reapChildren();

    Options _options;
    std::vector<pid_t> _children;
    std::vector<std::string> _handedOver;
};

}  // namespace native
