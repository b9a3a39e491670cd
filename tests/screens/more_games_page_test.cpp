/*
 * Puts popup pages on a root layer, taps them at world positions and steps the clock by hand, then
 * checks layout, scrolling and what was handed to the bridge. A feed is filled first, open()
 * builds the page from it and finds the panel and list by tag, and the tests work on those nodes.
 * A tapped link goes through a press pulse and a grown-ups' gate before it reaches the installed
 * bridge, so the expectations depend on how much time has been stepped. Two plain tests at the end
 * check the address rules without a page.
 */
#include "screens/more_games_page.h"

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "engine/label.h"
#include "engine/texture_cache.h"
#include "more_games_fixture.h"
#include "native/settings.h"
#include "screens/rate_us_page.h"
#include "screens/sidebar_list.h"
#include "screens/web_address.h"
#include "support/gate_buttons.h"
#include "toolkit/button_layer.h"
#include "toolkit/grown_ups_gate.h"

namespace more_games_test {
namespace {

using nlohmann::json;

// The order is feed, then open(), then the lookups: the page factory reads `feed` when the popup
// is shown, and entry() and freeButton() go through `list`, which open() sets.
class MoreGamesPageTest : public MoreGamesTest {
  protected:
    // A ready feed of `count` apps with 100 x 100 icons; `links` gives url and click_callback
    // of the first apps.
    void makeFeed(int count, const std::vector<std::pair<std::string, std::string>>& links = {},
                  engine::Size iconSize = {100, 100}) {
        // jsonTable and _isReady are set by hand below, so the page has its apps without an answer
        // from this address.
        feed = MoreGamesData::create("http://127.0.0.1:9/feed");
        json apps = json::array();
        const std::string bytes =
            pngBytes(static_cast<int>(iconSize.width), static_cast<int>(iconSize.height));
        // Counting starts at 1 so that name, icon file and place agree: "App 2" has app2.png and
        // is found with entry(2).
        for (int n = 1; n <= count; ++n) {
            const fs::path file = writable / ("app" + std::to_string(n) + ".png");
            std::ofstream(file, std::ios::binary) << bytes;
            json app = {{"name", "App " + std::to_string(n)}, {"icon_file", file.string()}};
            // Apps beyond the end of `links` get neither key. With three apps and two links, app 3
            // has only a name and an icon.
            if (static_cast<std::size_t>(n) <= links.size()) {
                const auto& [url, ping] = links[static_cast<std::size_t>(n - 1)];
                // An empty string leaves the key out altogether, so a test can give an app a url
                // without a click_callback.
                if (!url.empty()) {
                    app["url"] = url;
                }
                if (!ping.empty()) {
                    app["click_callback"] = ping;
                }
            }
            apps.push_back(app);
        }
        // nlohmann turns a braced pair that begins with a string into an object member, so this is
        // an object with the key "apps" and not a nested array.
        feed->jsonTable = json{{"apps", apps}};
        feed->_isReady = true;
    }

    // Presents the page on the root layer and lets its opening animation end.
    void open() {
        // showPopup hands the factory a close callback, and the page gets it so that its own close
        // button can take it down.
        page = G::showPopup(
            [this](G::PopupClose close) { return config_popup::createMoreGames(close, feed); },
            root, false);
        stepSeconds(0.3f);
        background = page->getChildByTag(popup_tag::panel);
        // `list` ends up null when the panel or the list is absent, which is what the empty feed
        // test looks for.
        list = std::dynamic_pointer_cast<SidebarList>(
            background ? background->getChildByTag(screen_tag::moreGamesList) : nullptr);
    }

    // Places start at 1. `list` is not checked here, so the page must have been opened with at
    // least one app.
    std::shared_ptr<engine::Node> entry(int place) const {
        return list->container->getChildByTag(place);
    }

    std::shared_ptr<ButtonLayer> freeButton(int place) const {
        return std::dynamic_pointer_cast<ButtonLayer>(
            entry(place)->getChildByTag(screen_tag::moreGamesEntryFree));
    }

    // The conversion includes the parents' present positions, so a point taken before the list
    // scrolls no longer fits the node afterwards.
    static engine::Vec2 worldCentre(const engine::Node& node) {
        const engine::Size s = node.getContentSize();
        return node.convertToWorldSpace({s.width / 2.0f, s.height / 2.0f});
    }

    // `page` keeps the layer alive after it is closed, so a non-null pointer proves nothing. Being
    // attached to the root is what counts as up.
    bool pageIsUp() const { return page && page->getParent() == root.get(); }

    std::shared_ptr<MoreGamesData> feed;
    std::shared_ptr<Layer> page;
    std::shared_ptr<engine::Node> background;
    std::shared_ptr<SidebarList> list;
};

// The feed is ready but has no apps, which is a different state from a feed that has not been
// loaded.
TEST_F(MoreGamesPageTest, EmptyFeedShowsOnlyTheCloseButtonAndComingSoon) {
    feed = MoreGamesData::create("http://127.0.0.1:9/feed");
    feed->jsonTable = json{{"apps", json::array()}};
    feed->_isReady = true;
    open();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getContentSize(), (engine::Size{600, 880}));  // the phone picture
    EXPECT_EQ(list, nullptr);
    // Its own picture, the close button and the label.
    ASSERT_EQ(background->getChildrenCount(), 3u);
    auto soon = std::dynamic_pointer_cast<engine::Label>(
        background->getChildByTag(screen_tag::moreGamesComingSoon));
    ASSERT_NE(soon, nullptr);
    EXPECT_EQ(soon->getString(), "Coming Soon...");
    EXPECT_EQ(soon->getFontName(), "Marker Felt");
    EXPECT_FLOAT_EQ(soon->getFontSize(), 70.0f);
    // The middle of the 600 x 880 panel.
    EXPECT_EQ(soon->getPosition(), (engine::Vec2{300, 440}));
    auto close = background->getChildByTag(popup_tag::close);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getBoundingBox().origin, (engine::Vec2{-8, 804}));

    tap(worldCentre(*close).x, worldCentre(*close).y);
    // Long enough for both the press pulse and the closing that follows it. Only then is the page
    // off the root.
    stepSeconds(0.35f);
    EXPECT_FALSE(pageIsUp()) << "closed by its close button";
}

TEST_F(MoreGamesPageTest, ListHoldsTheAppsInFeedOrderFromTheTop) {
    makeFeed(3);
    open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContentSize(), (engine::Size{520, 700}));
    EXPECT_EQ(list->getPosition(), (engine::Vec2{300, 450}));
    // Entries 136 high with 30 between: app 1 on top.
    EXPECT_FLOAT_EQ(list->totalHeight(), 3 * 166.0f);
    // Each entry takes 166 points, and its position is its centre. Container y grows upwards, so
    // the first app has the largest y: app 1 is at 498 - 30 - 68 = 400, app 2 at 234 and app 3 at
    // 68.
    EXPECT_FLOAT_EQ(entry(1)->getPosition().y, 498 - 30 - 68);
    EXPECT_FLOAT_EQ(entry(3)->getPosition().y, 166 - 30 - 68);
    // The content is shorter than the view, so the offset is positive: 700 - 498 = 202 lifts the
    // container until its top edge meets the top of the view.
    EXPECT_FLOAT_EQ(list->getAlongOffset(), 700 - 498) << "opened at the top";
    auto name = std::dynamic_pointer_cast<engine::Label>(
        entry(2)->getChildByTag(screen_tag::moreGamesEntryName));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "App 2");
    auto icon = entry(2)->getChildByTag(screen_tag::moreGamesEntryIcon);
    // Half the entry height less half the icon, raised by 7: 68 - 50 + 7 = 25.
    EXPECT_EQ(icon->getBoundingBox().origin, (engine::Vec2{20, 136 / 2.0f - 50 + 7}));
    EXPECT_EQ(freeButton(2)->getBoundingBox().origin, (engine::Vec2{500 - 140 - 20, 22}));
}

// App 1 has a web url and a web ping, app 2 has other schemes for both, and app 3 has neither.
// Only the addresses of app 1 may come through.
TEST_F(MoreGamesPageTest, FreeButtonPingsAndOpensOnlyWebAddresses) {
    makeFeed(3, {{"https://example.org/lion", "https://example.org/ping?app=1"},
                 {"javascript:alert(1)", "file:///etc/passwd"}});
    open();
    engine::LogCapture log;
    const engine::Vec2 free1 = worldCentre(*freeButton(1));
    tap(free1.x, free1.y);
    // Only 0.1 s has passed here and 0.25 s after the next step, so the two checks bracket the
    // moment of the click.
    stepSeconds(0.1f);
    EXPECT_FALSE(log.contains("button 1 clicked")) << "the press pulse runs first";
    stepSeconds(0.15f);
    EXPECT_TRUE(log.contains("button 1 clicked"));
    // The ping goes out with the click itself and does not wait for the gate to be answered. The
    // url does wait.
    EXPECT_EQ(recording->gets, std::vector<std::string>{"https://example.org/ping?app=1"});
    stepSeconds(0.25f);
    EXPECT_TRUE(recording->opened.empty()) << "the grown-ups' gate asks first";
    auto right = test_support::gateAnswer(true);
    ASSERT_NE(right, nullptr);
    tap(test_support::worldCentreOf(*right).x, test_support::worldCentreOf(*right).y);
    stepSeconds(0.35f);
    // The opened address is read only after the answer's own pulse has run, because that button
    // clicks late as well.
    EXPECT_EQ(recording->opened, std::vector<std::string>{"https://example.org/lion"});
    EXPECT_EQ(grown_ups::openGate(), nullptr);

    const engine::Vec2 free2 = worldCentre(*freeButton(2));
    tap(free2.x, free2.y);
    // A full second outlasts the pulse and the gate's opening, so finding no gate means that none
    // was asked for and not that it is still to come.
    stepSeconds(1.0f);
    EXPECT_TRUE(log.contains("button 2 clicked"));
    EXPECT_EQ(grown_ups::openGate(), nullptr) << "nothing to ask about";
    // Both counts stay at the one from app 1, so neither the ping nor the url of app 2 was passed
    // on.
    EXPECT_EQ(recording->gets.size(), 1u);
    EXPECT_EQ(recording->opened.size(), 1u);
    EXPECT_TRUE(pageIsUp()) << "the page stays open";
}

TEST_F(MoreGamesPageTest, FreeButtonOpensStoreLinksThroughTheBridge) {
    // The player's own bridge, headless: what it would open is logged and kept.
    native::settings().headless = true;
    // The test keeps its own pointer to the bridge so that it can read the list of addresses after
    // the taps.
    auto desktop = std::make_shared<native::DesktopUtils>();
    Utils::install(desktop);
    // The third url is a store scheme with nothing after the colon. It must be turned down before
    // a gate is shown.
    makeFeed(3, {{"itms-apps://itunes.apple.com/app/id284882215", ""},
                 {"market://details?id=com.example.lion", ""},
                 {"itms-apps:", ""}});
    open();
    engine::LogCapture log;
    for (int place = 1; place <= 3; ++place) {
        const engine::Vec2 free = worldCentre(*freeButton(place));
        tap(free.x, free.y);
        stepSeconds(1.0f);
        // The third entry brings up no gate, so a missing answer button is expected here and the
        // loop just goes on.
        if (auto right = test_support::gateAnswer(true)) {
            tap(test_support::worldCentreOf(*right).x, test_support::worldCentreOf(*right).y);
            stepSeconds(0.35f);
        }
    }
    EXPECT_EQ(desktop->urlOpener().handedOver(),
              (std::vector<std::string>{"itms-apps://itunes.apple.com/app/id284882215",
                                        "market://details?id=com.example.lion"}));
    EXPECT_TRUE(log.contains("more games: url is neither a web address nor a store link"));
    EXPECT_FALSE(log.contains("refused"));
    // The bridge and the settings are global and outlive this test, so both are put back. The
    // checks above are EXPECTs, which do not return early, so a failed one still leads here.
    Utils::install(recording);
    native::settings() = native::Settings{};
}

// The shipped path: the player's bridge, whose headless opener keeps what it would open, and
// taps through the director.
class MoreGamesGateTest : public MoreGamesPageTest {
  protected:
    // The base set-up comes first so that this bridge is the one in force when the page is opened
    // and tapped.
    void SetUp() override {
        MoreGamesPageTest::SetUp();
        native::settings().headless = true;
        desktop = std::make_shared<native::DesktopUtils>();
        Utils::install(desktop);
        makeFeed(2, {{"https://example.org/lion", ""}, {"https://example.org/zebra", ""}});
        open();
    }
    // Undone in reverse: the recording bridge goes back in before this one is dropped, and the
    // base tears down last.
    void TearDown() override {
        Utils::install(recording);
        desktop.reset();
        native::settings() = native::Settings{};
        MoreGamesPageTest::TearDown();
    }
    // Half a second covers the button's pulse and the opening of the gate, so a caller can look
    // for the gate straight away.
    void tapFree(int place) {
        const engine::Vec2 p = worldCentre(*freeButton(place));
        tap(p.x, p.y);
        stepSeconds(0.5f);
    }
    // Taps a gate button and lets its press pulse (and a closing) end.
    void tapGate(const std::shared_ptr<ButtonLayer>& button) {
        // A failed ASSERT leaves only this helper. The calling test runs on, and its later
        // expectations then fail as well.
        ASSERT_NE(button, nullptr);
        const engine::Vec2 p = test_support::worldCentreOf(*button);
        tap(p.x, p.y);
        stepSeconds(0.35f);
    }
    // Returns a copy, because the tests compare a question with the one that replaces it. Without
    // an open gate the result is empty.
    std::string question() const {
        const grown_ups::Question* q = grown_ups::openQuestion();
        return q ? q->text : std::string();
    }
    // A reference to the opener's own list, so it shows later openings too. It lasts as long as
    // `desktop`, which is until TearDown.
    const std::vector<std::string>& opened() const { return desktop->urlOpener().handedOver(); }

    std::shared_ptr<native::DesktopUtils> desktop;
};

TEST_F(MoreGamesGateTest, AnEntryOpensNothingUntilTheRightAnswer) {
    engine::LogCapture log;
    tapFree(1);
    ASSERT_NE(grown_ups::openGate(), nullptr);
    EXPECT_TRUE(opened().empty());
    const std::string first = question();
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(first.rfind("Tap the answer: ", 0), 0u) << first;
    EXPECT_TRUE(log.contains("grown-ups gate: " + first));

    tapGate(test_support::gateAnswer(false));
    EXPECT_TRUE(opened().empty()) << "a wrong answer opens nothing";
    ASSERT_NE(grown_ups::openGate(), nullptr) << "and asks again";
    // The gate stays up after a wrong answer but with new text, so the same question cannot simply
    // be tapped through.
    const std::string second = question();
    EXPECT_NE(second, first);

    tapGate(test_support::gateClose());
    EXPECT_EQ(grown_ups::openGate(), nullptr);
    EXPECT_TRUE(opened().empty()) << "closing opens nothing";
    EXPECT_TRUE(pageIsUp());

    tapFree(2);
    ASSERT_NE(grown_ups::openGate(), nullptr);
    EXPECT_NE(question(), second) << "every opening asks a new question";
    tapGate(test_support::gateAnswer(true));
    // Only the second entry's address is there: the request of the first one ended when its gate
    // was closed.
    EXPECT_EQ(opened(), std::vector<std::string>{"https://example.org/zebra"});
    EXPECT_EQ(grown_ups::openGate(), nullptr);
    EXPECT_TRUE(pageIsUp()) << "the page stays open";
}

TEST_F(MoreGamesGateTest, ADoubleTapAsksOnce) {
    const engine::Vec2 p = worldCentre(*freeButton(1));
    tap(p.x, p.y);
    // The second tap comes two steps after the first, while the press pulse is still running and
    // before the click has been delivered.
    step(2);
    tap(p.x, p.y);
    stepSeconds(0.6f);
    ASSERT_NE(grown_ups::openGate(), nullptr);
    // A second gate would be a third child of the root.
    EXPECT_EQ(root->getChildrenCount(), 2u) << "the page and one gate";
    tapGate(test_support::gateAnswer(true));
    EXPECT_EQ(opened(), std::vector<std::string>{"https://example.org/lion"});
}

TEST_F(MoreGamesGateTest, ThreeWrongAnswersInARowClose) {
    tapFree(1);
    // The gate must be open before each wrong answer and gone after the last, so closing too early
    // fails inside the loop and closing too late fails behind it.
    for (int wrong = 1; wrong <= grown_ups::kWrongAnswersToClose; ++wrong) {
        SCOPED_TRACE(wrong);
        ASSERT_NE(grown_ups::openGate(), nullptr);
        tapGate(test_support::gateAnswer(false));
    }
    EXPECT_EQ(grown_ups::openGate(), nullptr);
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(pageIsUp());

    // The count starts afresh with the next opening.
    tapFree(1);
    // Two wrong answers stay below the limit only if the earlier ones were forgotten. Had they
    // been carried over, the gate would have closed and the right answer would open nothing.
    tapGate(test_support::gateAnswer(false));
    tapGate(test_support::gateAnswer(false));
    tapGate(test_support::gateAnswer(true));
    EXPECT_EQ(opened(), std::vector<std::string>{"https://example.org/lion"});
}

TEST_F(MoreGamesPageTest, EveryIconFitsItsBoxKeepingItsShape) {
    struct Case {
        engine::Size picture;
        engine::Size shown;
    };
    // The scale is the smaller of 100 / width and 100 / height. For 300 x 200 that is 1/3, giving
    // 100 x 66.67; for 160 x 400 it is 1/4, giving 40 x 100; for 50 x 50 it is 2.
    const Case cases[] = {
        {{300, 200}, {100, 200.0f / 3.0f}},  // wider than the box
        {{160, 400}, {40, 100}},             // taller
        {{100, 100}, {100, 100}},            // the box's own size
        {{50, 50}, {100, 100}},              // smaller: it fills the box
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture.width);
        makeFeed(1, {}, c.picture);
        // Each round shows a further page without closing the one before. open() replaces `list`,
        // so entry(1) belongs to the newest page.
        open();
        auto icon = entry(1)->getChildByTag(screen_tag::moreGamesEntryIcon);
        const engine::Rect box = icon->getBoundingBox();
        EXPECT_NEAR(box.size.width, c.shown.width, 0.01f);
        EXPECT_NEAR(box.size.height, c.shown.height, 0.01f);
        // Centred in the box whose lower-left corner is (20, 25).
        EXPECT_NEAR(box.origin.x + box.size.width / 2, 70.0f, 0.01f);
        EXPECT_NEAR(box.origin.y + box.size.height / 2, 75.0f, 0.01f);
        // The name starts 20 points right of the box and stays inside the entry.
        auto name = entry(1)->getChildByTag(screen_tag::moreGamesEntryName);
        const engine::Rect nameBox = name->getBoundingBox();
        EXPECT_FLOAT_EQ(nameBox.origin.x, 140.0f);
        EXPECT_LE(nameBox.origin.x + nameBox.size.width, entry(1)->getContentSize().width);
        engine::TextureCache::getInstance().removeAllTextures();  // the next icon, same file
    }
}

TEST_F(MoreGamesPageTest, DragOverAnEntryScrollsWithoutPressingItsFreeButton) {
    // Six entries are taller than the view, so the list has room to scroll. It starts at 700 - 996
    // = -296.
    makeFeed(6);
    open();
    engine::LogCapture log;
    const engine::Vec2 p = worldCentre(*freeButton(2));
    const float before = list->getAlongOffset();
    // The touch begins right on the button, so the list has to take over a press that has already
    // started.
    touch(TouchPhase::Began, p.x, p.y);
    for (int i = 1; i <= 5; ++i) {
        touch(TouchPhase::Moved, p.x, p.y + 5.0f * static_cast<float>(i));
    }
    // Five moves of 5 points add up to 25, and the list follows the finger one to one: -296
    // becomes -271.
    EXPECT_FLOAT_EQ(list->getAlongOffset(), before + 25.0f);
    touch(TouchPhase::Ended, p.x, p.y + 25.0f);
    // Waits far longer than a pulse, so a click that was merely delayed would show up in the log.
    stepSeconds(1.0f);
    EXPECT_FALSE(log.contains("button 2 clicked"));
}

TEST_F(MoreGamesPageTest, TapBesideTheFreeButtonOnlyBringsTheEntryIntoView) {
    makeFeed(6);
    open();
    // 6 entries make 996 points of content in a 700-point view; show container y 200 to 900,
    // which cuts off the top of entry 1 (830 to 966) and its margin.
    list->setAlongOffset(-200.0f);
    engine::LogCapture log;
    // 40 points up in entry 1 is container y 870, which is still inside the visible 200 to 900.
    // The point lies on the icon, well away from the button.
    const engine::Vec2 onIcon = entry(1)->convertToWorldSpace({40, 40});
    tap(onIcon.x, onIcon.y);
    stepSeconds(0.15f);
    // The list moves only as far as needed to show the content's top edge: 700 - 996 = -296.
    EXPECT_FLOAT_EQ(list->getAlongOffset(), -296.0f) << "the entry and its margin are in view";
    stepSeconds(1.0f);
    // Matches the click message of any button, not just that of entry 1.
    EXPECT_FALSE(log.contains("clicked"));
}

TEST_F(MoreGamesPageTest, TabletPageUsesTheTabletArtAndListSize) {
    // Set before open() so that the flag already holds while the page is being built.
    G::isIPAD = true;
    makeFeed(2);
    open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContentSize(), (engine::Size{588, 830}));
    EXPECT_EQ(background->getContentSize(), (engine::Size{700, 1010}));
}

// Needs no feed, so open() can be called straight away. The global platform values are set before
// it, since they decide the layout and where the rate button leads.
class RateUsPageTest : public MoreGamesTest {
  protected:
    void open() {
        page = G::showPopup([](G::PopupClose close) { return config_popup::createRateUs(close); },
                            root, false);
        stepSeconds(0.3f);
        background = page->getChildByTag(popup_tag::panel);
    }
    // The tag must exist on the panel, as the node is used without a check.
    engine::Vec2 centreOf(int tag) const {
        auto node = background->getChildByTag(tag);
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2.0f, s.height / 2.0f});
    }
    void answerGate() {
        auto right = test_support::gateAnswer(true);
        ASSERT_NE(right, nullptr);
        tap(test_support::worldCentreOf(*right).x, test_support::worldCentreOf(*right).y);
        stepSeconds(0.35f);
    }
    std::shared_ptr<Layer> page;
    std::shared_ptr<engine::Node> background;
};

TEST_F(RateUsPageTest, RateOpensTheStoreReviewPageAndThePageStays) {
    // This value has to turn up as the id at the end of the review address below.
    G::AppStoreID = "123456789";
    open();
    EXPECT_EQ(background->getChildByTag(popup_tag::close)->getBoundingBox().origin,
              (engine::Vec2{-4, 605}));
    EXPECT_EQ(background->getChildByTag(screen_tag::rateUsRate)->getBoundingBox().origin,
              (engine::Vec2{140, 80}));
    const engine::Vec2 rate = centreOf(screen_tag::rateUsRate);
    tap(rate.x, rate.y);
    stepSeconds(0.45f);
    EXPECT_TRUE(recording->opened.empty()) << "the grown-ups' gate asks first";
    answerGate();
    // The two literals join into one address.
    EXPECT_EQ(recording->opened, std::vector<std::string>{
                                     "itms-apps:///WebObjects/MZStore.woa/wa/"
                                     "viewContentsUserReviews?type=Purple+Software&id=123456789"});
    // Answering the gate takes away the gate alone. The page goes only with its own close button.
    EXPECT_EQ(page->getParent(), root.get());

    const engine::Vec2 close = centreOf(popup_tag::close);
    tap(close.x, close.y);
    stepSeconds(0.35f);
    EXPECT_EQ(page->getParent(), nullptr);
}

TEST_F(RateUsPageTest, AndroidAsksTheBridgeForTheRatingPage) {
    G::isAndroid = true;
    open();
    // The button sits 50 points lower here than in the other layout, at y 30 instead of 80.
    EXPECT_EQ(background->getChildByTag(screen_tag::rateUsRate)->getBoundingBox().origin,
              (engine::Vec2{140, 30}));
    const engine::Vec2 rate = centreOf(screen_tag::rateUsRate);
    tap(rate.x, rate.y);
    stepSeconds(0.5f);
    EXPECT_EQ(recording->rateUsCalls, 0) << "the grown-ups' gate asks first";
    answerGate();
    // The bridge is asked for the rating page as such, so no address is opened from here and
    // `opened` stays empty.
    EXPECT_EQ(recording->rateUsCalls, 1);
    EXPECT_TRUE(recording->opened.empty());
}

}  // namespace
}  // namespace more_games_test

namespace more_games_test {
namespace {

// isWebAddress is what separates links that may be opened or pinged from other schemes, so the
// refusals matter as much as the accepted forms.
TEST(WebAddressTest, OnlyHttpAndHttpsWithAHost) {
    // A query, a port and a missing path are all fine, and the scheme is matched without regard to
    // case.
    for (const char* good :
         {"https://example.org/app?id=1", "http://127.0.0.1:8080/ping", "HTTPS://Example.org"}) {
        EXPECT_TRUE(isWebAddress(good)) << good;
    }
    for (const char* bad : {"", "example.org", "javascript:alert(1)", "file:///etc/passwd",
                            "itms-apps://x/y", "https://", "https:///path",
                            "https://host/with space", "https://host/\nx", "ftp://example.org/"}) {
        EXPECT_FALSE(isWebAddress(bad)) << bad;
    }
}

TEST(WebAddressTest, StoreLinksOfBothStores) {
    // Something must follow the colon, but the two slashes are not required: "itms-apps:x" passes.
    for (const char* good : {"itms-apps://itunes.apple.com/app/id1", "market://details?id=a.b",
                             "MARKET://details?id=a.b", "itms-apps:x"}) {
        EXPECT_TRUE(isStoreLink(good)) << good;
    }
    // The scheme has to match as a whole, so one letter too many at either end is refused, as in
    // "itms-appsx" and "xmarket". A scheme with nothing behind it is refused as well.
    for (const char* bad : {"", "itms-apps:", "market:", "https://example.org/",
                            "market://details?id=a b", "itms-appsx://y", "xmarket://y"}) {
        EXPECT_FALSE(isStoreLink(bad)) << bad;
    }
}

}  // namespace
}  // namespace more_games_test
