/*
 * Checks that TRACKBACK logs the message and a stack trace between two equal rows of dashes, and
 * that runGuarded turns an exception into a logged message and a false result.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/trackback.h"
#include "engine/log.h"

namespace {

TEST(Trackback, LogsDashesMessageStackAndDashes) {
    engine::LogCapture capture;
    G::TRACKBACK("texture missing");
    auto lines = capture.lines();
    // Must stop here on failure, because front, back and lines[1] below need these entries.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front().find_first_not_of('-'), std::string::npos);
    EXPECT_EQ(lines.back(), lines.front());
    EXPECT_NE(lines[1].find("texture missing"), std::string::npos);
    EXPECT_TRUE(capture.contains("stack traceback:"));
    EXPECT_TRUE(capture.contains("#0 "));
}

TEST(Trackback, GuardStopsAtTheErrorAndReportsIt) {
    engine::LogCapture capture;
    int reached = 0;
    bool ok = G::runGuarded([&] {
        reached = 1;
        throw std::runtime_error("step 4 failed");
        // Never runs; had the guard carried on past the throw, reached would be 2.
        reached = 2;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(capture.contains("step 4 failed"));
    EXPECT_TRUE(G::runGuarded([] {}));
}

}  // namespace
