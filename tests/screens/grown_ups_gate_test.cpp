// The grown-ups' gate before the rate-us page's store link, on every device class and platform
// and on a tall Android frame: the player's own bridge (its headless link opener keeps what it
// would open) and taps through the director.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "native/desktop_utils.h"
#include "native/settings.h"
#include "native/shell_display.h"
#include "screens/rate_us_page.h"
#include "support/flow_fixture.h"
#include "support/gate_buttons.h"
#include "toolkit/config_popup.h"
#include "toolkit/dark_layer.h"
#include "toolkit/grown_ups_gate.h"

namespace flow_test {
namespace {

// One row of the frame table. The platform string is turned into a target in SetUp, and the name
// becomes part of the gtest name, so it must be unique and use only letters, digits and
// underscores.
struct FrameCase {
    const char* name;
    engine::Size frame;
    const char* platform;
};

// Runs the gate test once per row of kFrames, with the scene built directly on the canvas instead
// of through a game screen. The page is later shown over root, and the layer below it tells
// whether a touch slipped through.
class GateOnEveryFrameTest : public FlowTest, public ::testing::WithParamInterface<FrameCase> {
  protected:
    void SetUp() override {
        const FrameCase& c = GetParam();
        // The result is dereferenced without a check, so every platform name in the table must be
        // one that targetForPlatform knows.
        const G::Target target = *native::targetForPlatform(c.platform, c.frame);
        // The design size depends on both target and frame, so it is computed before the device
        // profile that carries it is put in use.
        const engine::Size design = native::prepareDisplay(target, c.frame);
        useDevice(DeviceProfile{c.name, c.frame, design, target});
        // The test expects the same number in the review address on every platform but Android.
        G::AppStoreID = "123456789";
        native::settings().headless = true;
        desktop = std::make_shared<native::DesktopUtils>();
        Utils::install(desktop);

        // A scene whose root lies at 0, with a responder over the whole visible area that
        // counts the touches getting past the popups.
        scene = engine::Scene::create();
        root = Layer::create();
        root->setContentSize(G::canvasSize);
        scene->addChild(root);
        engine::Director::getInstance().runWithScene(scene);
        root->enableTouchDispatching(true);
        below = Layer::create();
        // The visible area need not start at the canvas origin, so the layer takes its origin as
        // well as its size. Otherwise a tap near a corner could miss the counter and pass
        // unnoticed.
        below->setPosition(G::visibleOrigin);
        below->setContentSize(G::visibleSize);
        below->tapHandler = [this](Layer&) { ++tapsBelow; };
        root->addChild(below);
        root->addToTouchResponders(below);
    }
    // The nodes are released first, then the services they may use. Settings return to their
    // defaults so that headless does not carry over into other tests, and the base class cleans up
    // last.
    void TearDown() override {
        root.reset();
        scene.reset();
        Utils::install(nullptr);
        desktop.reset();
        native::settings() = native::Settings{};
        FlowTest::TearDown();
    }

    std::shared_ptr<native::DesktopUtils> desktop;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<Layer> root;
    std::shared_ptr<Layer> below;
    int tapsBelow = 0;
};

// Follows one visit: the rate button opens the gate instead of the store, taps beside the answers
// change nothing, and the right answer hands over exactly one link while the page stays open.
TEST_P(GateOnEveryFrameTest, TheStoreLinkWaitsForTheRightAnswerAndTheGateTakesEveryTouch) {
    auto page = G::showPopup([](G::PopupClose close) { return config_popup::createRateUs(close); },
                             root, false);
    stepSeconds(0.3);
    auto background = page->getChildByTag(popup_tag::panel);
    ASSERT_NE(background, nullptr);
    // Both centres are read while the page is free, because the same spots are tapped again once
    // the gate covers them.
    const engine::Vec2 rate = worldCentre(*background->getChildByTag(screen_tag::rateUsRate));
    const engine::Vec2 pageClose = worldCentre(*background->getChildByTag(popup_tag::close));

    tapAt(rate);
    stepSeconds(0.45);
    ASSERT_NE(grown_ups::openGate(), nullptr);
    EXPECT_TRUE(desktop->urlOpener().handedOver().empty());
    // Kept for comparison after each stray tap: a gate that closed and opened again, or drew a new
    // question, would show another text.
    const std::string question = grown_ups::openQuestion()->text;
    // One veil at a time: the gate's own dims the page under it.
    auto pageVeil = page->getChildByTag(DarkLayer::kVeilTag);
    ASSERT_NE(pageVeil, nullptr);
    EXPECT_FALSE(pageVeil->isVisible());

    // The panel lies in the visible area, and nothing around it can be touched: not the
    // corners of the frame, not the page's own buttons under the veil.
    const engine::Rect visible{G::visibleOrigin, G::visibleSize};
    const engine::Rect panel = G::nodeWorldRect(*test_support::gatePanel());
    EXPECT_TRUE(visible.containsPoint(panel.origin));
    EXPECT_TRUE(visible.containsPoint({panel.getMaxX(), panel.getMaxY()}));
    const engine::Vec2 o = G::visibleOrigin;
    const engine::Size s = G::visibleSize;
    // Four points 2 units inside the corners of the visible area, then the page's close and rate
    // buttons. The page's parent is checked after each tap, since a touch reaching the close
    // button would remove the page.
    for (const engine::Vec2& p : {o + engine::Vec2{2, 2}, o + engine::Vec2{s.width - 2, 2},
                                  o + engine::Vec2{2, s.height - 2},
                                  o + engine::Vec2{s.width - 2, s.height - 2}, pageClose, rate}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        tapAt(p);
        // Gives a delayed reaction time to show before the state is checked.
        stepSeconds(0.5);
        EXPECT_EQ(tapsBelow, 0);
        EXPECT_EQ(page->getParent(), root.get());
        // Stops the test here if the gate is gone, because the next line dereferences its
        // question.
        ASSERT_NE(grown_ups::openGate(), nullptr);
        EXPECT_EQ(grown_ups::openQuestion()->text, question) << "a tap beside is no answer";
    }
    EXPECT_TRUE(desktop->urlOpener().handedOver().empty());

    press(test_support::gateAnswer(true));
    stepSeconds(0.15);
    // Android gets a market link built from the package name in the settings; the other targets,
    // desktop included, get the review address for the number set in SetUp.
    const std::string store = G::isAndroid
                                  ? "market://details?id=" + native::settings().storePackage
                                  : config_popup::rateUsReviewAddress("123456789");
    // Comparing the whole list also proves that none of the earlier taps handed over a link of its
    // own.
    EXPECT_EQ(desktop->urlOpener().handedOver(), std::vector<std::string>{store});
    EXPECT_EQ(grown_ups::openGate(), nullptr);
    EXPECT_EQ(page->getParent(), root.get()) << "the page stays";
    EXPECT_TRUE(pageVeil->isVisible()) << "with its veil";
}

// Three portrait sizes on each of the three platforms, plus a tall Android frame and a landscape
// iPad frame: 11 runs.
const FrameCase kFrames[] = {
    {"iphone4_desktop", {640, 960}, "desktop"},  {"iphone4_ios", {640, 960}, "ios"},
    {"iphone4_android", {640, 960}, "android"},  {"iphone5_desktop", {640, 1136}, "desktop"},
    {"iphone5_ios", {640, 1136}, "ios"},         {"iphone5_android", {640, 1136}, "android"},
    {"ipad_desktop", {1536, 2048}, "desktop"},   {"ipad_ios", {1536, 2048}, "ios"},
    {"ipad_android", {1536, 2048}, "android"},   {"tall_android", {1080, 2340}, "android"},
    {"landscape_ipad_ios", {2048, 1536}, "ios"},
};

INSTANTIATE_TEST_SUITE_P(Frames, GateOnEveryFrameTest, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<FrameCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(GrownUpsQuestionTest, AProductInWordsWithItsAnswerAmongSixNumbers) {
    const std::set<std::string> words{"three", "four",  "five", "six",
                                      "seven", "eight", "nine", "two"};
    // A fixed seed makes all 500 draws repeatable, so a failure comes back on the next run.
    std::mt19937 random(7);
    grown_ups::Question previous = grown_ups::drawQuestion(random);
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        // Passing the previous question is what lets the draw avoid repeating it; previous is
        // updated at the end of each round.
        const grown_ups::Question q = grown_ups::drawQuestion(random, &previous);
        SCOPED_TRACE(q.text);
        EXPECT_EQ(q.text, "Tap the answer: " + q.words);
        const auto times = q.words.find(" times ");
        ASSERT_NE(times, std::string::npos);
        EXPECT_TRUE(words.count(q.words.substr(0, times)));
        // The separator is 7 characters long. In "six times seven" it is found at 3, so the second
        // word starts at 10.
        EXPECT_TRUE(words.count(q.words.substr(times + 7)));
        EXPECT_EQ(q.answer, q.left * q.right);
        EXPECT_NE(q.words, previous.words) << "never the same question twice in a row";
        EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1);
        EXPECT_TRUE(std::is_sorted(q.choices.begin(), q.choices.end()));
        // In a sorted list equal numbers stand side by side, so finding no equal neighbours means
        // that all choices differ.
        EXPECT_EQ(std::adjacent_find(q.choices.begin(), q.choices.end()), q.choices.end());
        // The first choice is the smallest because the list is sorted, so this keeps 0, 1 and
        // negative numbers out of all of them.
        EXPECT_GT(q.choices.front(), 1);
        seen.insert(q.words);
        previous = q;
    }
    // Eight words on either side allow at most 64 wordings, and 500 draws must reach more than 20
    // of them.
    EXPECT_GT(seen.size(), 20u) << "questions vary";

    // The same seed asks the same questions.
    std::mt19937 a(42);
    std::mt19937 b(42);
    for (int i = 0; i < 10; ++i) {
        const grown_ups::Question qa = grown_ups::drawQuestion(a);
        const grown_ups::Question qb = grown_ups::drawQuestion(b);
        EXPECT_EQ(qa.text, qb.text);
        // The choices must match as well, so the wrong answers may depend only on the generator
        // passed in.
        EXPECT_EQ(qa.choices, qb.choices);
    }
}

}  // namespace
}  // namespace flow_test
