/*
 * Starts the more-games feed against a fake bridge and checks the address it asks for and the
 * state it leaves in G::moreGamesData. The fake is installed before each test; afterwards the
 * start-up state is reset while the fake is still in place, and only then is the fake removed.
 */
#include <gtest/gtest.h>

#include "app/startup.h"
#include "engine/log.h"
#include "screens/more_games_data.h"
#include "toolkit/toolkit_fixture.h"

namespace app {
namespace {

// The bridge's more-games address, and the GETs asked of it.
class FeedAddressUtils : public toolkit_test::FakeUtils {
  public:
    std::string address;
    std::vector<std::string> gets;
    std::string moreGamesURL() override { return address; }
    // Records the address and drops the callback, so a refresh once started never completes and
    // isRefreshing can be checked without a race.
    std::shared_ptr<HttpRequest> httpGet(const std::string& url, HttpCallback, bool,
                                         const std::string&) override {
        gets.push_back(url);
        return nullptr;
    }
};

class MoreGamesStartupTest : public testing::Test {
  protected:
    void SetUp() override {
        utils = std::make_shared<FeedAddressUtils>();
        Utils::install(utils);
    }
    void TearDown() override {
        resetStartupState();
        Utils::install(nullptr);
    }
    std::shared_ptr<FeedAddressUtils> utils;
};

// The address already carries a query, so the format is joined with "&" rather than "?".
TEST_F(MoreGamesStartupTest, SharedFeedAsksForTheJsonFormatAtOnce) {
    utils->address = "https://feed.example/apps?id=7";
    startMoreGamesFeed();
    ASSERT_NE(G::moreGamesData, nullptr);
    EXPECT_EQ(G::moreGamesData->url, "https://feed.example/apps?id=7&format=json");
    EXPECT_TRUE(G::moreGamesData->isRefreshing());
    EXPECT_EQ(utils->gets, std::vector<std::string>{"https://feed.example/apps?id=7&format=json"});
}

// The data object is still created, but it is neither ready, refreshing nor in error, and a single
// log line tells why.
TEST_F(MoreGamesStartupTest, WithoutAnAddressTheFeedStaysNotReady) {
    engine::LogCapture log;
    startMoreGamesFeed();
    ASSERT_NE(G::moreGamesData, nullptr);
    EXPECT_FALSE(G::moreGamesData->isReady());
    EXPECT_FALSE(G::moreGamesData->isRefreshing());
    EXPECT_FALSE(G::moreGamesData->hasError()) << "so no button check starts a refresh";
    EXPECT_TRUE(utils->gets.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no feed address set"));
}

}  // namespace
}  // namespace app
