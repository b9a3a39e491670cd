/*
 * Checks the player's command line: argument lists are parsed into options or an error text, and
 * the help text, version text and program name are compared with what they must hold. Parsing
 * tests go through parse, where an empty error means that the line was accepted. The frame test
 * then hands the options to orientedFrame, which works out the final width and height.
 */
#include "app/player_options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Takes the list by value, so a test can pass a braced list and parsePlayerOptions still gets a
// named vector.
ParsedOptions parse(std::vector<std::string> args) {
    return parsePlayerOptions(args);
}

TEST(PlayerOptions, DevicesPickTheirFramesAndFrameOverrides) {
    struct Case {
        std::vector<std::string> args;
        int width;
        int height;
    };
    // A device gives an upright frame and --landscape turns it, so ipad becomes 2048 by 1536.
    // --frame wins over --device even when it comes first. A frame given as 1136x640 stays wide
    // without --landscape.
    const Case cases[] = {
        {{}, 640, 960},
        {{"--device", "iphone5"}, 640, 1136},
        {{"--device=ipad"}, 1536, 2048},
        {{"--device", "ipad", "--landscape"}, 2048, 1536},
        {{"--frame", "768x1024", "--device", "ipad"}, 768, 1024},
        {{"--frame", "1136x640"}, 1136, 640},
        {{"--frame", "640x1136", "--landscape"}, 1136, 640},
    };
    for (const auto& c : cases) {
        ParsedOptions parsed = parse(c.args);
        ASSERT_EQ(parsed.error, "");
        int w = 0;
        int h = 0;
        orientedFrame(parsed.options, w, h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

TEST(PlayerOptions, ReadsValues) {
    ParsedOptions parsed =
        parse({"--platform", "android", "--writable", "/tmp/w", "--zoom", "0.5", "--mute",
               "--fullscreen", "--more-games-url", "https://example.org/feed?x=1", "--headless",
               "--fps", "30", "--until", "2.5", "--script", "s.txt", "--resources", "/r"});
    ASSERT_EQ(parsed.error, "");
    const PlayerOptions& o = parsed.options;
    EXPECT_EQ(o.platform, Platform::Android);
    EXPECT_EQ(o.writableDir, "/tmp/w");
    EXPECT_DOUBLE_EQ(o.zoom, 0.5);
    EXPECT_TRUE(o.mute);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.moreGamesUrl, "https://example.org/feed?x=1");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.fps, 30);
    ASSERT_TRUE(o.until.has_value());
    EXPECT_DOUBLE_EQ(*o.until, 2.5);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.resourceRoot, "/r");
}

TEST(PlayerOptions, RejectsBadCommandLines) {
    // The last four lists are well formed but wrong as a whole: --headless alone is refused though
    // it passes with --until or --script, those two are refused without --headless, and --script
    // does not go with --record.
    const std::vector<std::vector<std::string>> cases = {
        {"--device", "nexus"},
        {"--device"},
        {"--frame", "640"},
        {"--frame", "640x"},
        {"--frame", "0x960"},
        {"--frame", "-640x960"},
        {"--platform", "windows"},
        {"--zoom", "0"},
        {"--zoom", "big"},
        {"--fps", "0"},
        {"--fps", "59.9"},
        {"--until", "-1"},
        {"--mute=yes"},
        {"--colour"},
        {"extra"},
        {"--headless"},
        {"--script", "s.txt"},
        {"--until", "3"},
        {"--headless", "--script", "s.txt", "--record", "r.txt"},
    };
    for (const auto& args : cases) {
        ParsedOptions parsed = parse(args);
        EXPECT_NE(parsed.error, "") << testing::PrintToString(args);
    }
}

TEST(PlayerOptions, HelpNamesEveryOption) {
    const std::string help = playerHelpText();
    for (const char* option :
         {"--device", "--frame", "--landscape", "--platform", "--writable", "--zoom", "--mute",
          "--fullscreen", "--more-games-url", "--help", "--headless", "--fps", "--until",
          "--script", "--record", "--resources", "iphone4|iphone5|ipad", "desktop|ios|android"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // The keys of the window.
    for (const char* key :
         {"Escape leaves fullscreen", "asks\nwhether to quit", "F11", "M the\nsound"}) {
        EXPECT_NE(help.find(key), std::string::npos) << key;
    }
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"-h"}).options.help);
}

TEST(PlayerOptions, NoAdsIsOffUnlessAsked) {
    EXPECT_FALSE(parse({}).options.noAds);
    const ParsedOptions parsed = parse({"--no-ads", "--headless", "--until", "1"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.noAds);
    EXPECT_NE(parse({"--no-ads=1"}).error, "");
    EXPECT_NE(playerHelpText().find("--no-ads"), std::string::npos);
}

TEST(PlayerOptions, VersionAndHelpNameTheProgramAsStarted) {
    // --version ends the run before anything else is checked, as --help does.
    const ParsedOptions parsed = parse({"--headless", "--version"});
    // --headless alone is an error, so an empty error here shows that --version cut the checks
    // short.
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.version);

    const std::string version = playerVersionText("safari-road-trip");
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(version.rfind("safari-road-trip (Safari Road Trip) ", 0), 0u) << version;
    EXPECT_EQ(version.find('\n'), version.size() - 1) << "one line";

    const std::string help = playerHelpText("safari-road-trip");
    EXPECT_NE(help.find("--version"), std::string::npos);
    EXPECT_EQ(help.rfind("Usage: safari-road-trip [OPTIONS]\n"
                         "  or:  safari-road-trip --headless --script FILE",
                         0),
              0u)
        << help;

    struct Case {
        const char* argv0;
        const char* name;
    };
    // The name is what follows the last slash. When nothing follows it, as in "dir/" or an empty
    // argv0, the answer falls back to "safari".
    for (const Case& c : {Case{"/usr/games/safari-road-trip", "safari-road-trip"},
                          Case{"build/src/app/safari", "safari"}, Case{"safari", "safari"},
                          Case{"", "safari"}, Case{"dir/", "safari"}}) {
        EXPECT_EQ(programName(c.argv0), c.name) << c.argv0;
    }
}

}  // namespace
}  // namespace app
