/*
 * Checks which links may be opened and what opening one does: in headless mode it only writes a
 * log line, otherwise it starts a program. The filter applies in headless mode too, as the refused
 * file link shows.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "native/url_opener.h"

namespace {

TEST(UrlOpener, OnlyWebAndStoreLinks) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // The accepted links have a web or store scheme, upper case included, then :// and something
    // after it; a space, a line break or a leading dash gets a link refused.
    const Case cases[] = {
        {"https://example.org/app?id=1", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/", true},
        {"itms-apps://itunes.apple.com/app/id123456", true},
        {"market://details?id=com.example.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"https:", false},
        {"https:///path-without-host", false},
        {"http:example.org", false},
        {"market:", false},
        {"", false},
        {"example.org", false},
        {"-https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm", false},
        {"xdg-open://x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(native::isOpenableURL(c.url), c.accepted) << testing::PrintToString(c.url);
    }
}

TEST(UrlOpener, HeadlessOnlyLogs) {
    // A program that would fail if it were started.
    native::UrlOpener opener({.headless = true, .program = "/nonexistent/opener"});
    engine::LogCapture capture;
    // Succeeds although the program does not exist, which shows that nothing was started.
    EXPECT_TRUE(opener.open("https://example.org/"));
    EXPECT_TRUE(capture.contains("openURL: https://example.org/"));
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_TRUE(capture.contains("refused file:///etc/passwd"));
}

TEST(UrlOpener, StartsTheOpenerWithoutAShell) {
    native::UrlOpener opener({.headless = false, .program = "true"});
    engine::LogCapture capture;
    // A shell would run the part after the semicolon; as a plain argument it is just text, which
    // the program "true" ignores before it exits with success.
    EXPECT_TRUE(opener.open("https://example.org/;$(reboot)"));
    native::UrlOpener missing({.headless = false, .program = "/nonexistent/opener"});
    // A program that cannot be started makes open return false and leaves the reason in the log.
    EXPECT_FALSE(missing.open("https://example.org/"));
    EXPECT_TRUE(capture.contains("cannot start /nonexistent/opener"));
}

}  // namespace
