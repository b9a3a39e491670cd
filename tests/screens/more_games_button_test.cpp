/*
 * Drives the button with simulated time and taps while the tests set the state of its feed by
 * hand. The fixture creates the feed, a test writes fields such as _isReady, _hasError and
 * jsonTable, and the button notices them at its next periodic check, so the tests step about 3
 * seconds before they look at the picture. Results are read from the button's sprites, the
 * captured log, the recorded requests and message boxes, and the children of the root layer.
 */
#include "screens/more_games_button.h"

#include <gtest/gtest.h>

#include "engine/label.h"
#include "engine/sprite.h"
#include "more_games_fixture.h"
#include "screens/more_games_page.h"

namespace more_games_test {
namespace {

using nlohmann::json;

// Counts the log lines equal to text as a whole; a line that merely contains it adds nothing.
int countLines(const engine::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& line : log.lines()) {
        n += line == text;
    }
    return n;
}

class MoreGamesButtonTest : public MoreGamesTest {
  protected:
    void SetUp() override {
        MoreGamesTest::SetUp();
        feed = MoreGamesData::create("http://127.0.0.1:9/feed?id=1&format=json");
    }

    // Makes the feed ready with apps whose icons are w x h pictures in the cache.
    void makeReady(const std::vector<std::pair<int, int>>& iconSizes) {
        json apps = json::array();
        // Numbering starts again at icon1.png with each call, so a second call in one test would
        // write over the first call's files.
        int n = 0;
        for (auto [w, h] : iconSizes) {
            const fs::path file = writable / ("icon" + std::to_string(++n) + ".png");
            std::ofstream(file, std::ios::binary) << pngBytes(w, h);
            apps.push_back({{"name", "App " + std::to_string(n)}, {"icon_file", file.string()}});
        }
        feed->jsonTable = json{{"apps", apps}};
        // Setting the fields directly skips refresh(), so no request goes out and the button
        // learns of the change at its next check.
        feed->_isReady = true;
    }

    // The button is added twice on purpose: as a child and as a touch responder of its parent. A
    // nested parent has to be a responder of root as well. The position (60, 55) is the point the
    // tests tap.
    std::shared_ptr<MoreGamesButton> addButton(const std::shared_ptr<Layer>& parent) {
        auto button = MoreGamesUI::createButton(feed, false);
        button->setPosition({60, 55});
        button->setTouchPriority(200);
        parent->addChild(button);
        parent->addToTouchResponders(button);
        return button;
    }

    // The popup the button presented on the root layer, if any.
    std::shared_ptr<Layer> popup() const {
        // Only direct children of root are searched, so a page put on a nested layer is not found
        // and the result is null.
        for (const auto& child : root->getChildren()) {
            if (child->getLocalZOrder() == G::kPopupPriority) {
                return std::dynamic_pointer_cast<Layer>(child);
            }
        }
        return nullptr;
    }

    std::shared_ptr<MoreGamesData> feed;
};

TEST_F(MoreGamesButtonTest, ShowsItsPictureUntilACheckFindsTheFeedReadyThenCyclesIcons) {
    engine::LogCapture log;
    auto button = addButton(root);
    EXPECT_EQ(button->getContentSize(), (engine::Size{110, 110}));
    EXPECT_EQ(button->touchSound, "sfx/common/bottom icon click.mp3");
    EXPECT_FLOAT_EQ(button->minClickInterval, 1.0f);
    EXPECT_TRUE(button->doClickHandlerOnTouchEnded);
    auto ownPicture = button->getSprite();

    // Checks come about 3 seconds apart; the extra 0.05 steps just past the first one, so exactly
    // one line is expected.
    stepSeconds(3.05f);
    EXPECT_EQ(countLines(log, "check More Games data ready -- false"), 1);
    EXPECT_EQ(button->getSprite(), ownPicture);
    EXPECT_EQ(button->frameSprite(), nullptr);

    makeReady({{100, 100}, {50, 25}});
    stepSeconds(3.0f);
    EXPECT_EQ(countLines(log, "check More Games data ready -- true"), 1);
    EXPECT_EQ(button->currAppIdx, 1);
    auto icon = button->getSprite();
    ASSERT_NE(icon, ownPicture);
    EXPECT_EQ(icon->getContentSize(), (engine::Size{100, 100}));
    EXPECT_FLOAT_EQ(icon->getScaleX(), 0.99f);  // 90 % of 110
    EXPECT_FLOAT_EQ(icon->getScaleY(), 0.99f);
    EXPECT_EQ(button->getContentSize(), (engine::Size{110, 110}));
    auto frame = button->frameSprite();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_GT(frame->getLocalZOrder(), icon->getLocalZOrder());
    EXPECT_EQ(frame->getPosition(), (engine::Vec2{55, 55}));
    EXPECT_FLOAT_EQ(frame->getScaleX(), 0.99f);

    stepSeconds(5.0f);
    EXPECT_EQ(button->currAppIdx, 2);
    // Each axis is stretched on its own to 99, which is 90 % of 110, so a 50 x 25 icon gets 99 /
    // 50 = 1.98 across and 99 / 25 = 3.96 up. The frame sprite fetched before the switch takes the
    // same scale.
    EXPECT_FLOAT_EQ(button->getSprite()->getScaleX(), 99.0f / 50.0f);
    EXPECT_FLOAT_EQ(button->getSprite()->getScaleY(), 99.0f / 25.0f);
    EXPECT_FLOAT_EQ(frame->getScaleY(), 99.0f / 25.0f);
    stepSeconds(5.0f);
    EXPECT_EQ(button->currAppIdx, 1) << "back to the first after the last";

    // About 16 seconds have been stepped by now, room for five checks, yet only two were logged.
    EXPECT_EQ(countLines(log, "check More Games data ready -- true"), 1) << "the checks stopped";
    EXPECT_EQ(countLines(log, "check More Games data ready -- false"), 1);
}

TEST_F(MoreGamesButtonTest, EachCheckOfAFailedFeedStartsARefresh) {
    feed->_hasError = true;
    auto button = addButton(root);
    stepSeconds(3.05f);
    ASSERT_EQ(recording->gets.size(), 1u);
    EXPECT_EQ(recording->gets[0], feed->url);
    EXPECT_TRUE(feed->isRefreshing());
    // This covers the second check, which finds the first refresh still running.
    stepSeconds(3.0f);
    EXPECT_EQ(recording->gets.size(), 1u) << "no second refresh while one runs";

    // Off screen: no more checks.
    feed->_isRefreshing = false;
    // Both flags are put back to the state in which the first check started a refresh. Otherwise
    // the unchanged count below would say nothing about removing the button.
    feed->_hasError = true;
    button->removeFromParent();
    stepSeconds(6.0f);
    EXPECT_EQ(recording->gets.size(), 1u);
}

TEST_F(MoreGamesButtonTest, TapBeforeTheFeedIsReadyShowsTheMessageBoxLater) {
    addButton(root);
    tap(60, 55);
    stepSeconds(0.1f);
    EXPECT_TRUE(recording->boxes.empty());
    // The box is due between 0.1 and 0.25 seconds after the tap, not within the tap itself.
    stepSeconds(0.15f);
    ASSERT_EQ(recording->boxes.size(), 1u);
    EXPECT_EQ(recording->boxes[0].title, "More Games");
    EXPECT_EQ(recording->boxes[0].message, "Downloading More Games! Please try again later.");
    EXPECT_EQ(recording->boxes[0].button, "Ok");
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(MoreGamesButtonTest, EmptyFeedKeepsThePictureAndOpensComingSoonOnTheRootLayer) {
    feed->jsonTable = json{{"apps", json::array()}};
    feed->_isReady = true;
    // Inside a nested layer: the page still goes on the scene's root layer.
    auto holder = Layer::create();
    root->addChild(holder);
    root->addToTouchResponders(holder);
    holder->touchThroughTransparent = true;
    auto button = addButton(holder);
    auto ownPicture = button->getSprite();
    stepSeconds(3.05f);
    EXPECT_EQ(button->getSprite(), ownPicture);
    // With no app to show, the frame sprite exists but is hidden; before a check finds the feed
    // ready it is null.
    ASSERT_NE(button->frameSprite(), nullptr);
    EXPECT_FALSE(button->frameSprite()->isVisible());

    tap(60, 55);
    stepSeconds(0.5f);
    auto page = popup();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(recording->boxes.empty());
    EXPECT_EQ(ads->hideCalls, 0) << "the banner stays";
    auto background = page->getChildByTag(popup_tag::panel);
    ASSERT_NE(background, nullptr);
    auto soon = std::dynamic_pointer_cast<engine::Label>(
        background->getChildByTag(screen_tag::moreGamesComingSoon));
    ASSERT_NE(soon, nullptr);
    EXPECT_EQ(soon->getString(), "Coming Soon...");
}

}  // namespace
}  // namespace more_games_test
