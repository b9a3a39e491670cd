/*
 * Runs MoreGamesData against a test server: a refresh fetches the feed, checks status, content
 * type, nesting and JSON, then walks the apps and stores each icon in a cache folder, writing its
 * path into the app's icon_file. The tests serve the answers first, start the refresh and step
 * until it ends, then compare the flags, the kept table, the log, the server's hit counts and the
 * files on disk. A feed can fail and still keep its table, when the JSON was good but an icon was
 * not. The last tests need no server and cover the JSON reader's escapes and the rules for icon
 * names.
 */
#include "screens/more_games_data.h"

#include <gtest/gtest.h>

#include <optional>

#include "more_games_fixture.h"

namespace more_games_test {
namespace {

using nlohmann::json;

class MoreGamesFeedTest : public FeedServerTest {
  protected:
    // A feed of two apps whose icons the server has.
    void serveGoodFeed() {
        serve("/icons/lion.png", pngBytes(100, 100), "image/png");
        serve("/icons/zebra.png", pngBytes(80, 60), "image/png");
        // In nlohmann::json a braced list whose elements are all pairs starting with a string
        // becomes an object, and other lists become arrays. The inner braces therefore give an
        // array of two app objects under "apps".
        const json body = {{"apps",
                            {{{"name", "Lion Wash"}, {"icon", url("/icons/lion.png")}},
                             {{"name", "Zebra Dress"}, {"icon", url("/icons/zebra.png")}}}}};
        serve("/feed", body.dump());
    }
};

TEST_F(MoreGamesFeedTest, GoodFeedBecomesReadyWithEveryIconCached) {
    serveGoodFeed();
    engine::LogCapture log;
    auto data = MoreGamesData::create(url("/feed"));
    EXPECT_FALSE(data->isReady());
    EXPECT_EQ(data->getData(), nullptr);
    data->refresh();
    EXPECT_TRUE(data->isRefreshing());
    // Called before any frame is stepped, so the first refresh is still out and this one only logs
    // its refusal.
    data->refresh();
    EXPECT_TRUE(log.contains("More Games is already fetching data."));
    runUntilRefreshed(*data);

    EXPECT_TRUE(data->isReady());
    EXPECT_FALSE(data->hasError());
    EXPECT_EQ(hitsOf("/feed"), 1) << "the refresh asked for while one ran was ignored";
    const json& apps = (*data->getData())["apps"];
    const std::string lionPath = icons() + "/lion.png";
    EXPECT_EQ(apps[0]["icon_file"], lionPath);
    EXPECT_EQ(apps[1]["icon_file"], icons() + "/zebra.png");
    EXPECT_EQ(readFile(lionPath), pngBytes(100, 100));

    const std::string feedUrl = url("/feed");
    for (const std::string& line :
         {"HTTP request to " + feedUrl + " sent, waiting for response...",
          std::string("More Games HTTP code: 200"),
          "downloading " + url("/icons/lion.png") + " as ... lion.png",
          "URL " + url("/icons/lion.png") + " saved to file " + lionPath}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
    // The inspected text is one log entry with line breaks in it. The flag is needed because the
    // loop alone would also pass if no such entry had been logged.
    bool inspected = false;
    for (const auto& line : log.lines()) {
        if (line.starts_with("More Games is ready, JSON inspect:\n")) {
            inspected = line.find("\"Zebra Dress\"") != std::string::npos;
        }
        if (line.starts_with("More Games HTTP response header:\n")) {
            EXPECT_NE(line.find("application/json"), std::string::npos);
        }
    }
    EXPECT_TRUE(inspected);

    // Again, and as on the next start of the game: the cached icons are not downloaded again.
    data->refresh();
    runUntilRefreshed(*data);
    EXPECT_TRUE(data->isReady());
    // A new object shares nothing with the first but the files on disk, so finding the icons again
    // shows that the cache outlives the object that filled it.
    auto nextStart = MoreGamesData::create(url("/feed"));
    nextStart->refresh();
    runUntilRefreshed(*nextStart);
    EXPECT_TRUE(nextStart->isReady());
    // Three refreshes got through: two on data and one on nextStart. The feed is fetched anew each
    // time, the icons once.
    EXPECT_EQ(hitsOf("/feed"), 3);
    EXPECT_EQ(hitsOf("/icons/lion.png"), 1);
    EXPECT_EQ(hitsOf("/icons/zebra.png"), 1);
    EXPECT_TRUE(log.contains("file cache for URL " + url("/icons/zebra.png") +
                             " is found, no download required"));
}

// One answer of the server and how the refresh must end. The name becomes the suffix of the test's
// name, where googletest accepts only letters, digits and underscores.
struct BadFeedCase {
    const char* name;
    std::string body;
    std::string contentType;
    int status;
    const char* logLine;
    bool decoded;  // a JSON table was kept
};

class MoreGamesBadFeedTest : public FeedServerTest,
                             public ::testing::WithParamInterface<BadFeedCase> {};

// Each case fails at its own stage. Only FailedIcon gets past decoding, so it alone keeps a table
// although the feed has failed.
TEST_P(MoreGamesBadFeedTest, FeedFailsWithItsLogLine) {
    const BadFeedCase& c = GetParam();
    serve("/feed", c.body, c.contentType, c.status);
    engine::LogCapture log;
    auto data = refreshed("/feed");
    EXPECT_FALSE(data->isReady());
    EXPECT_TRUE(data->hasError());
    EXPECT_FALSE(data->isRefreshing());
    EXPECT_EQ(data->getData() != nullptr, c.decoded);
    EXPECT_TRUE(log.contains(c.logLine)) << c.logLine;

    // A failed feed may be refreshed again.
    serve("/feed", R"({"apps": []})");
    // The same object is used again: an earlier error must neither block the new refresh nor
    // remain after it succeeds.
    data->refresh();
    runUntilRefreshed(*data);
    EXPECT_TRUE(data->isReady());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MoreGamesBadFeedTest,
    ::testing::Values(
        BadFeedCase{"NotFound", R"({"apps": []})", "application/json", 404,
                    "non-200 HTTP code error.", false},
        BadFeedCase{"ServerError", "oops", "text/plain", 500, "non-200 HTTP code error.", false},
        BadFeedCase{"WrongContentType", R"({"apps": []})", "text/html", 200,
                    "not application/json Content-Type error.", false},
        BadFeedCase{"ContentTypeIsCaseSensitive", R"({"apps": []})", "Application/JSON", 200,
                    "not application/json Content-Type error.", false},
        BadFeedCase{"ArrayNotObject", R"([{"apps": []}])", "application/json", 200,
                    "JSON data parse error.", false},
        BadFeedCase{"Malformed", R"({"apps": [)", "application/json", 200, "JSON data parse error.",
                    false},
        BadFeedCase{
            "FailedIcon", R"({"apps": [{"name": "x", "icon": "http://127.0.0.1:1/x.png"}]})",
            "application/json", 200, "download failed for URL http://127.0.0.1:1/x.png", true}),
    [](const auto& param) { return std::string(param.param.name); });

// With no icon to fetch, the feed is ready as soon as its table is decoded, after a single
// request.
TEST_F(MoreGamesFeedTest, EmptyAppListIsReadyAtOnce) {
    serve("/feed", R"({"apps": [], "other": 1})");
    auto data = refreshed("/feed");
    EXPECT_TRUE(data->isReady());
    EXPECT_TRUE(MoreGamesData::appsOf(data->getData()).empty());
    EXPECT_EQ(hitsOf("/feed"), 1);
}

// The first icon is not served and so answers 404. The walk still reaches the second app and
// caches its icon, but one failure is enough to leave the whole feed in error, with the partly
// filled table kept.
TEST_F(MoreGamesFeedTest, FailedIconFailsTheFeedButTheWalkGoesOn) {
    serve("/icons/zebra.png", pngBytes(80, 60), "image/png");
    const json body = {{"apps",
                        {{{"name", "A"}, {"icon", url("/icons/gone.png")}},
                         {{"name", "B"}, {"icon", url("/icons/zebra.png")}}}}};
    serve("/feed", body.dump());
    engine::LogCapture log;
    auto data = refreshed("/feed");
    EXPECT_FALSE(data->isReady());
    EXPECT_TRUE(data->hasError());
    EXPECT_TRUE(log.contains("download failed for URL " + url("/icons/gone.png")));
    EXPECT_TRUE(log.contains(
        "More Games data done with error, may initiate a refresh call to resolve the problem."));
    const json& apps = (*data->getData())["apps"];
    EXPECT_FALSE(apps[0].contains("icon_file"));
    EXPECT_EQ(apps[1]["icon_file"], icons() + "/zebra.png");
    EXPECT_FALSE(fs::exists(writable / "more-games-icons" / "gone.png"))
        << "a 404 leaves no file in the cache";
}

TEST_F(MoreGamesFeedTest, HostileIconNamesAreRefusedAndNothingIsWrittenOutside) {
    serve("/icons/ok.png", pngBytes(20, 20), "image/png");
    // Cache names: "", ".", "..", one with backslashes, one with a control character and one
    // with a NUL (both written as \u escapes in the JSON text).
    json apps = json::array();
    // The NUL name is built with an explicit length, 3 + 1 + 4 = 8 characters; without it the
    // string would end at the NUL and become plain "nul".
    for (const std::string& tail :
         {std::string(""), std::string("."), std::string(".."), std::string("..\\..\\evil.png"),
          std::string("bell\a.png"), std::string("nul\0.png", 8), std::string("ok.png")}) {
        apps.push_back({{"name", tail}, {"icon", url("/icons/" + tail)}});
    }
    const std::string body = json{{"apps", apps}}.dump();
    // Makes sure the control character travels as an escape, so that the name check meets it only
    // after the JSON has been decoded.
    ASSERT_NE(body.find("\\u0007"), std::string::npos);
    serve("/feed", body);
    engine::LogCapture log;
    auto data = refreshed("/feed");
    EXPECT_FALSE(data->isReady());
    EXPECT_TRUE(data->hasError());
    const json& got = (*data->getData())["apps"];
    // The first six names are the bad ones; ok.png is last, at index 6, which also shows that a
    // refusal does not stop the walk.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FALSE(got[i].contains("icon_file")) << got[i]["icon"];
    }
    EXPECT_EQ(got[6]["icon_file"], icons() + "/ok.png");
    int refused = 0;
    for (const auto& line : log.lines()) {
        refused += line.starts_with("refused icon file name");
    }
    EXPECT_EQ(refused, 6);
    // Nothing was asked of the server but the feed and the good icon, and the folders hold
    // nothing else.
    EXPECT_EQ(hitsOf("/icons/ok.png"), 1);
    // hits is read directly here, so its mutex has to be held.
    std::lock_guard lock(hitsMutex);
    EXPECT_EQ(hits.size(), 2u);
    std::vector<std::string> inTemp;
    // Looks for stray .png files in temp, leaving out those whose names begin with "icon-".
    for (const auto& entry : fs::directory_iterator(temp)) {
        if (entry.path().extension() != ".png" ||
            entry.path().filename().string().starts_with("icon-")) {
            continue;
        }
        inTemp.push_back(entry.path().filename().string());
    }
    EXPECT_TRUE(inTemp.empty());
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(writable)) {
        written.push_back(entry.path().filename().string());
    }
    // The cache folder must be the one entry in the writable directory; an icon that landed beside
    // it would show up here.
    EXPECT_EQ(written, std::vector<std::string>{"more-games-icons"});
    std::vector<std::string> cached;
    for (const auto& entry : fs::directory_iterator(icons())) {
        cached.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(cached, std::vector<std::string>{"ok.png"});
}

// Icons named like the game's own files land in their folder and leave the files alone.
TEST_F(MoreGamesFeedTest, IconsNamedLikeTheGamesFilesNeverReplaceThem) {
    // Written before the refresh, so an icon stored under the same name in the writable directory
    // would change its content and be noticed below.
    std::ofstream(writable / "keyvalues.json") << "{\"STEP_INDEX\": 4}";
    serve("/icons/keyvalues.json", pngBytes(8, 8), "image/png");
    serve("/icons/album", pngBytes(9, 9), "image/png");
    const json body = {{"apps",
                        {{{"name", "A"}, {"icon", url("/icons/keyvalues.json")}},
                         {{"name", "B"}, {"icon", url("/icons/album")}}}}};
    serve("/feed", body.dump());
    auto data = refreshed("/feed");
    EXPECT_TRUE(data->isReady());
    EXPECT_EQ(readFile(writable / "keyvalues.json"), "{\"STEP_INDEX\": 4}");
    EXPECT_FALSE(fs::exists(writable / "album"));
    // The icon was really stored, so the file above was not spared merely because the name was
    // refused.
    EXPECT_EQ(readFile(fs::path(icons()) / "keyvalues.json"), pngBytes(8, 8));
}

TEST_F(MoreGamesFeedTest, DeeplyNestedFeedsAreRefusedAndTheLoggedFeedIsBounded) {
    // The body limit of 1,048,576 bytes lets the 200 KB feed through, so it is the nesting check
    // that refuses it. No table is kept, since the refusal comes before decoding.
    useDesktopBridge(5000, 1u << 20);
    // 100,000 levels in 200 KB: decoding or printing that overflows the stack.
    serve("/deep",
          R"({"apps": [], "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
    engine::LogCapture log;
    auto deep = refreshed("/deep");
    EXPECT_TRUE(deep->hasError());
    EXPECT_FALSE(deep->isReady());
    EXPECT_EQ(deep->getData(), nullptr);
    EXPECT_TRUE(log.contains("JSON data nested deeper than 32 levels, refused."));

    // Brackets inside strings are text, and a shallow but long feed is logged cut short.
    serve("/long", json{{"apps", json::array()},
                        {"note", std::string(50, '[')},
                        {"pad", std::string(100000, 'x')}}
                       .dump());
    // The note holds 50 opening brackets, more than the 32 levels allowed, yet passes because they
    // stand inside a string. The pad of 100,000 characters makes the table far longer than the
    // 5,000 allowed for its log line.
    auto shallow = refreshed("/long");
    EXPECT_TRUE(shallow->isReady());
    for (const auto& line : log.lines()) {
        if (line.starts_with("More Games is ready")) {
            EXPECT_LT(line.size(), 5000u);
        }
    }
}

TEST_F(MoreGamesFeedTest, OversizedBodyFailsTheFeed) {
    // The body has more than 10,000 bytes against a limit of 4,096. The refresh reports this
    // through the same log line as a bad status code.
    useDesktopBridge(5000, 4096);
    serve("/feed", R"({"apps": [], "pad": ")" + std::string(10000, 'x') + R"("})");
    engine::LogCapture log;
    auto data = refreshed("/feed");
    EXPECT_TRUE(data->hasError());
    EXPECT_FALSE(data->isReady());
    EXPECT_TRUE(log.contains("non-200 HTTP code error."));
}

TEST_F(MoreGamesFeedTest, ServerThatNeverAnswersTimesOutWhileTheGameRuns) {
    useDesktopBridge(500, 64u << 10);
    int ticks = 0;
    // Counts the frames that run during the request; a refresh that blocked the game until the
    // time limit would leave it at 0.
    root->schedule([&ticks](float) { ++ticks; }, "tick");
    engine::LogCapture log;
    auto data = refreshed("/stall");
    EXPECT_GT(ticks, 0) << "frames ran while the request was out";
    EXPECT_TRUE(data->hasError());
    EXPECT_FALSE(data->isReady());
    // Without an answer there is no status, so the code is logged as 0 and the feed fails on the
    // same path as a 404 or 500.
    EXPECT_TRUE(log.contains("More Games HTTP code: 0"));
    EXPECT_TRUE(log.contains("non-200 HTTP code error."));
}

// An app without an icon ends the walk without an error: the feed becomes ready, but the apps
// after it are not looked at, so the lion is neither requested nor given an icon_file. A table
// without "apps" counts as an empty list.
TEST_F(MoreGamesFeedTest, AppWithoutIconEndsTheWalkAndFeedWithoutAppsIsEmpty) {
    serve("/icons/lion.png", pngBytes(10, 10), "image/png");
    const json body = {
        {"apps", {{{"name", "no icon"}}, {{"name", "Lion"}, {"icon", url("/icons/lion.png")}}}}};
    serve("/feed", body.dump());
    auto data = refreshed("/feed");
    EXPECT_TRUE(data->isReady());
    EXPECT_EQ(hitsOf("/icons/lion.png"), 0);
    EXPECT_FALSE((*data->getData())["apps"][1].contains("icon_file"));

    serve("/other", R"({"title": "no apps"})");
    auto other = refreshed("/other");
    EXPECT_TRUE(other->isReady());
    EXPECT_TRUE(MoreGamesData::appsOf(other->getData()).empty());
}

TEST_F(MoreGamesFeedTest, AnEscapedBackslashBeforeAUIsNoEscape) {
    serve("/feed", R"({"apps": [], "path": "C:\\u0041", "name": "Caf\u00e9"})");
    auto data = refreshed("/feed");
    ASSERT_TRUE(data->isReady());
    EXPECT_EQ((*data->getData())["path"], "C:\\u0041");
    EXPECT_EQ((*data->getData())["name"], "Caf\xC3\xA9");
}

// The feed's text goes to the JSON reader as it came: the reader decodes every escape itself.
TEST(MoreGamesEscapes, TheReaderDecodesFourHexDigitsToUtf8) {
    struct Case {
        const char* in;                  // the inside of a JSON string
        std::optional<std::string> out;  // nullopt: not JSON, the feed is refused
    };
    // For the surrogate pair, 0xD83D gives 0x3D and 0xDE00 gives 0x200, so the character is
    // 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, which takes four bytes in UTF-8.
    const Case cases[] = {
        {R"(caf\u00e9)", "caf\xC3\xA9"},                    // letters among the digits, two bytes
        {R"(caf\u00E9)", "caf\xC3\xA9"},                    // either case
        {R"(\u0041\u007a)", "Az"},                          // below 128: one byte
        {R"(\u07ff)", "\xDF\xBF"},                          // the last two-byte one
        {R"(\u0800 \u4e2d)", "\xE0\xA0\x80 \xE4\xB8\xAD"},  // from 2048: three bytes
        {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},            // a surrogate pair: one character
        {R"(\u12)", std::nullopt},                          // too short
        {R"(\u12g4)", std::nullopt},                        // not hexadecimal
        {R"(\U00e9)", std::nullopt},                        // only a small u
        {R"(\u0022 \u005c \u000a)", "\" \\ \n"},            // quote, backslash, line feed
        {R"(C:\\u0041)", R"(C:\u0041)"},                    // an escaped backslash, then plain text
        {R"(\\\u0041)", R"(\A)"},                           // an escaped backslash, then an escape
        {R"(\\\\u0041)", R"(\\u0041)"},                     // two escaped backslashes
        {R"(\"\u0041)", R"("A)"},                           // after another escape
    };
    for (const auto& c : cases) {
        // The last argument turns exceptions off: text that is not JSON yields a discarded value
        // that can be tested. The input is wrapped in quotes here, so a case holds just the inside
        // of the string.
        const auto parsed =
            json::parse(std::string(R"({"name": ")") + c.in + "\"}", nullptr, false);
        if (!c.out) {
            EXPECT_TRUE(parsed.is_discarded()) << c.in;
        } else {
            // Has to be an ASSERT, because looking up a name in a discarded value is an error of
            // its own.
            ASSERT_FALSE(parsed.is_discarded()) << c.in;
            EXPECT_EQ(parsed["name"], *c.out) << c.in;
        }
    }
}

// A query stays part of the name, and an address ending in a slash gives the empty name, which the
// second check then refuses. Text without a slash is taken whole.
TEST(MoreGamesIconNames, CacheNameIsTheTextAfterTheLastSlash) {
    EXPECT_EQ(MoreGamesData::iconFileName("http://h/a/b/icon.png"), "icon.png");
    EXPECT_EQ(MoreGamesData::iconFileName("http://h/a/icon.png?v=2"), "icon.png?v=2");
    EXPECT_EQ(MoreGamesData::iconFileName("http://h/a/"), "");
    EXPECT_EQ(MoreGamesData::iconFileName("plain.png"), "plain.png");
    // Only the exact names "." and ".." are refused for their dots, so "..icon.png" is accepted
    // below. Tab and 0x7F are control characters, while bytes from 0x80 up, as in the UTF-8 name,
    // are allowed.
    for (const char* bad : {"", ".", "..", "a\\b.png", "tab\t.png", "del\x7f"}) {
        EXPECT_FALSE(MoreGamesData::isSafeIconFileName(bad)) << bad;
    }
    // Kept out of the loop above because a const char* would end at the NUL and test the harmless
    // "nul" instead.
    EXPECT_FALSE(MoreGamesData::isSafeIconFileName(std::string("nul\0.png", 8)));
    for (const char* good : {"icon.png", "..icon.png", "icon.png?v=2", "caf\xC3\xA9.png"}) {
        EXPECT_TRUE(MoreGamesData::isSafeIconFileName(good)) << good;
    }
}

}  // namespace
}  // namespace more_games_test
