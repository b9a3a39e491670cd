/*
 * Runs an analytics recorder through two session starts and one event, then checks its list of
 * events and the file it wrote, and requires that the key appears neither in the log nor in that
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "native/local_analytics.h"

namespace fs = std::filesystem;

namespace {

TEST(LocalAnalytics, RecordsEventsAndNeverTheKey) {
    fs::path file =
        fs::path(::testing::TempDir()) / ("analytics-" + std::to_string(::getpid()) + ".jsonl");
    fs::remove(file);
    const std::string key = "SECRETKEY123";
    {
        native::LocalAnalytics analytics(file.string());
        engine::LogCapture capture;
        EXPECT_FALSE(analytics.isStarted());
        analytics.startSession(key);
        analytics.startSession("another");
        analytics.logEvent("station_passed", {{"station", "3"}});
        EXPECT_TRUE(analytics.isStarted());
        // Two starts and one event give two entries: the second start adds none, so the event sits
        // at index 1.
        ASSERT_EQ(analytics.events().size(), 2u);
        EXPECT_EQ(analytics.events()[1].params.at("station"), "3");
        for (const auto& line : capture.lines()) {
            EXPECT_EQ(line.find(key), std::string::npos) << line;
        }
    }
    // Read after the recorder's scope has ended, so an unflushed stream cannot hide text.
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("station_passed"), std::string::npos);
    EXPECT_EQ(text.str().find(key), std::string::npos);
    fs::remove(file);
}

}  // namespace
