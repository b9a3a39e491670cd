/*
 * Checks a checklist that ticks numbered items, opens a panel showing the ticks and reports
 * completion once. The fixture writes small pictures to disk, puts a tap-counting layer behind the
 * checklist and builds the list with a chosen number of items. Tests drive it through done, show
 * and hide or through taps, step the clock, then read node state, played effects, log lines and
 * the counters of the advertising double. Several checks sample the middle of an animation, so the
 * length and order of the time steps matter as much as the calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "engine/audio_engine.h"
#include "engine/color_layer.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "picture_helpers.h"
#include "support/audio_events.h"
#include "toolkit/checklist.h"
#include "toolkit_fixture.h"

namespace toolkit_test {
namespace {

using test_support::playedEffects;

const std::string kCheckSound = "sfx/common/check_sound.mp3";

// GoogleTest builds a new fixture object for each test, so the counters start at 0 every time. The
// picture files stay on disk until that object is destroyed.
class CheckListTest : public ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        G::canvasOrigin = {0, 0};
        // The expected panel places follow from this canvas. The closed panel waits at x = 960,
        // one canvas width (640) right of the centre (320), so its 400 points span 760 to 1160,
        // wholly off screen.
        G::canvasSize = {640, 960};
        G::canvasCenter = {320, 480};
        // The audio engine is shared by the whole process, so earlier sounds are dropped before
        // this test counts its own.
        engine::AudioEngine::getInstance().clearEvents();
        // Everything behind the checklist: a responder covering the screen.
        behind = addResponder(root, 0, 0, 640, 960, 0);
        behind->tapHandler = [this](Layer&) { ++behindTaps; };
    }

    // The button and close positions are lower-left corners, while the nodes report centres: the
    // 40 x 40 close button at (350, 450) is found at (370, 470) inside the panel. The done picture
    // differs, since its (320, 480) is already its centre.
    CheckListData data(int items) {
        CheckListData d;
        d.btn = {.image = dir.writePng("btn.png", 60, 60), .x = 560, .y = 880};
        d.doneOne = {.image = dir.writePng("flash.png", 100, 100), .x = 320, .y = 480};
        d.popup.bgImage = dir.writePng("panel.png", 400, 500);
        d.popup.checkImage = dir.writePng("tick.png", 30, 30);
        d.popup.closeImage = dir.writePng("close.png", 40, 40);
        d.popup.closeX = 350;
        d.popup.closeY = 450;
        for (int i = 0; i < items; ++i) {
            // Marks run down the panel 70 points apart. Item 2 (i = 1) has its corner at (50,
            // 330), so its 30 x 30 tick is centred at (65, 345).
            d.popup.checkXY.push_back({50, 400 - 70.0f * static_cast<float>(i)});
        }
        return d;
    }

    // A checklist of `items` items over the scene, as the care scene adds it.
    std::shared_ptr<CheckList> checklist(int items = 5) {
        auto c = CheckList::create(data(items));
        c->setTouchPriority(100);
        root->addChild(c, 100);
        root->addToTouchResponders(c);
        // Completion is counted in allDone unless a test sets its own callback on the returned
        // list.
        c->allDoneCallBack = [this] { ++allDone; };
        return c;
    }

    static int count(const std::vector<std::string>& list, const std::string& s) {
        return static_cast<int>(std::count(list.begin(), list.end(), s));
    }

    TempDir dir;
    std::shared_ptr<Layer> behind;
    int behindTaps = 0;
    int allDone = 0;
};

TEST_F(CheckListTest, CreatedClosedWithTheButtonAndAParkedPanel) {
    auto c = checklist();
    EXPECT_EQ(c->checkCount, 5);
    EXPECT_EQ(c->checkDoneCounter, 0);
    EXPECT_TRUE(c->touchThroughTransparent);

    auto button = c->getButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->getLocalZOrder(), 1);
    EXPECT_EQ(button->getPosition(), (engine::Vec2{590, 910}));  // lower-left (560, 880)
    EXPECT_FLOAT_EQ(button->minClickInterval, 1.0f);
    EXPECT_EQ(button->touchSound, "sfx/common/menu-item-click.mp3");

    EXPECT_FALSE(c->getDoneFlash()->isVisible());
    EXPECT_EQ(c->getDoneFlash()->getPosition(), (engine::Vec2{320, 480}));
    EXPECT_EQ(c->getDoneFlash()->getLocalZOrder(), 6);
    EXPECT_FALSE(c->popupBg->isVisible());
    EXPECT_EQ(c->popupBg->getLocalZOrder(), 10);
    EXPECT_EQ(c->popupBg->getOpacity(), 153);
    EXPECT_FALSE(c->popup->isVisible());
    EXPECT_EQ(c->popup->getLocalZOrder(), 11);
    EXPECT_EQ(c->popup->getPosition(), (engine::Vec2{960, 480}));

    auto close =
        std::dynamic_pointer_cast<ButtonLayer>(c->popup->getChildByTag(CheckList::kCloseTag));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPosition(), (engine::Vec2{370, 470}));
    EXPECT_FLOAT_EQ(close->minClickInterval, 2.0f);
    EXPECT_EQ(close->touchSound, "sfx/common/share close.mp3");
    for (int n = 1; n <= 5; ++n) {
        auto item = c->getItem(n);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getTag(), toolkit_tag::checkListItemBase + n);
        EXPECT_FALSE(item->isDone);
    }
    EXPECT_EQ(c->getItem(2)->getPosition(), (engine::Vec2{65, 345}));

    // Closed, touches away from the button reach the scene behind.
    tap(100, 100);
    EXPECT_EQ(behindTaps, 1);
}

TEST_F(CheckListTest, OutOfRangeItemsChangeNothing) {
    auto c = checklist();
    // Items are numbered 1 to 5 here, so these are one below, one above and a negative number.
    // Each is logged and leaves the counter, the sounds and the flash alone.
    for (int n : {0, 6, -1}) {
        engine::LogCapture cap;
        c->done(n);
        EXPECT_TRUE(cap.contains("checklist done: " + std::to_string(n)));
    }
    EXPECT_EQ(c->checkDoneCounter, 0);
    EXPECT_TRUE(playedEffects().empty());
    EXPECT_FALSE(c->getDoneFlash()->isVisible());
}

TEST_F(CheckListTest, ARepeatedItemMakesNoSoundNoFlashAndDoesNotCount) {
    auto c = checklist();
    c->done(2);
    EXPECT_EQ(c->checkDoneCounter, 1);
    EXPECT_TRUE(c->getItem(2)->isDone);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{kCheckSound}));
    // Two seconds let the first flash fade out, so a flash started by the repeat below would show
    // as an opacity above 0.
    stepSeconds(2.0f);
    EXPECT_EQ(c->getDoneFlash()->getOpacity(), 0);

    c->done(2);
    EXPECT_EQ(c->checkDoneCounter, 1);
    EXPECT_EQ(count(playedEffects(), kCheckSound), 1);
    EXPECT_EQ(c->getDoneFlash()->getOpacity(), 0);
}

TEST_F(CheckListTest, EachTickFlashesTheDonePictureAfresh) {
    auto c = checklist();
    auto flash = c->getDoneFlash();
    c->done(1);
    EXPECT_TRUE(flash->isVisible());
    EXPECT_FLOAT_EQ(flash->getScaleX(), 1.2f);
    EXPECT_EQ(flash->getOpacity(), 255);
    // Sampled at 0.75 s and again at 1.75 s: the picture shrinks from 1.2 to 0.2 while it fades
    // from 255 to 0. The first sample falls in mid-animation, hence its loose bounds.
    stepSeconds(0.75f);
    EXPECT_LT(flash->getScaleX(), 1.0f);
    EXPECT_GT(flash->getOpacity(), 50);
    stepSeconds(1.0f);
    EXPECT_NEAR(flash->getScaleX(), 0.2f, 1e-3f);
    EXPECT_EQ(flash->getOpacity(), 0);

    // The next tick shows the flash at full strength again.
    c->done(4);
    EXPECT_FLOAT_EQ(flash->getScaleX(), 1.2f);
    EXPECT_EQ(flash->getOpacity(), 255);
    stepSeconds(0.5f);
    // And a tick during a flash restarts it.
    c->done(5);
    EXPECT_FLOAT_EQ(flash->getScaleX(), 1.2f);
    EXPECT_EQ(flash->getOpacity(), 255);
    stepSeconds(1.6f);
    EXPECT_NEAR(flash->getScaleX(), 0.2f, 1e-3f);
}

TEST_F(CheckListTest, TheFifthDistinctItemCompletesOnce) {
    auto c = checklist();
    int replaced = 0;
    // Five calls but four distinct items, because 3 comes twice, so the list is still one short of
    // complete.
    for (int n : {3, 1, 3, 5, 2}) {
        c->done(n);
    }
    EXPECT_EQ(allDone, 0);
    // The callback set at the moment of completion is the one called.
    c->allDoneCallBack = [&replaced] { ++replaced; };
    c->done(4);
    EXPECT_EQ(c->checkDoneCounter, 5);
    EXPECT_EQ(replaced, 1);
    // With all five items done, repeats must not call the callback a second time.
    for (int n = 1; n <= 5; ++n) {
        c->done(n);
    }
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(allDone, 0);
}

TEST_F(CheckListTest, WithoutItemsItNeverCompletes) {
    auto c = checklist(0);
    EXPECT_EQ(c->checkCount, 0);
    // Zero done out of zero items must not count as complete, and without items even number 1 is
    // out of range.
    c->done(1);
    c->done(0);
    EXPECT_EQ(allDone, 0);
    EXPECT_TRUE(playedEffects().empty());
}

TEST_F(CheckListTest, VoiceLinePlaysASecondAfterTheTickAndGapsPlayNone) {
    auto c = checklist();
    // Item n uses entry n - 1, so item 3 speaks the third line. The checks at 0.9 s and 1.1 s
    // bracket the one second delay. Both lines play although the ticks came together, so a later
    // tick does not cancel an earlier tick's line.
    c->soundData = {"voice/one.mp3", "", "voice/three.mp3"};
    c->done(1);
    c->done(3);
    stepSeconds(0.9f);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{kCheckSound, kCheckSound}));
    stepSeconds(0.2f);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{kCheckSound, kCheckSound, "voice/one.mp3",
                                                         "voice/three.mp3"}));

    engine::AudioEngine::getInstance().clearEvents();
    c->done(2);  // empty entry
    c->done(5);  // no entry
    stepSeconds(2.0f);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{kCheckSound, kCheckSound}));
}

TEST_F(CheckListTest, OpeningRevealsTheDoneMarksOneByOne) {
    auto c = checklist();
    c->done(1);
    c->done(3);
    c->done(4);
    // Lets the ticks' own flashes run out; their sounds are then cleared, so the sounds counted at
    // the end come from the reveal alone.
    stepSeconds(3.0f);
    engine::AudioEngine::getInstance().clearEvents();

    {
        engine::LogCapture cap;
        c->show();
        EXPECT_TRUE(cap.contains("-- show checklist --"));
    }
    EXPECT_FALSE(c->getButton()->isVisible());
    EXPECT_FALSE(c->touchThroughTransparent);
    EXPECT_TRUE(c->popupBg->isVisible());
    EXPECT_TRUE(c->popup->isVisible());
    EXPECT_EQ(ads->hideCalls, 1);
    // Opening hides the marks of done items too, and they come back only after the panel has
    // arrived.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FALSE(c->getItem(n)->isVisible()) << n;
    }
    stepSeconds(1.5f);
    EXPECT_NEAR(c->popup->getPositionX(), 320.0f, 0.5f);
    EXPECT_FLOAT_EQ(c->popup->getPositionY(), 480.0f);

    auto visibleMarks = [&] {
        std::vector<int> out;
        for (int n = 1; n <= 5; ++n) {
            if (c->getItem(n)->isVisible()) {
                out.push_back(n);
            }
        }
        return out;
    };
    // Items 2 and 5 are not done and take no turn: item 3 follows item 1 at the next 0.1 s sample
    // with no gap for item 2. Each revealed mark plays the check sound, which makes three for
    // items 1, 3 and 4.
    stepSeconds(1.25f);  // 2.75 s
    EXPECT_TRUE(visibleMarks().empty());
    stepSeconds(0.1f);  // 2.85 s
    EXPECT_EQ(visibleMarks(), (std::vector<int>{1}));
    stepSeconds(0.1f);  // 2.95 s
    EXPECT_EQ(visibleMarks(), (std::vector<int>{1, 3}));
    stepSeconds(0.1f);  // 3.05 s
    EXPECT_EQ(visibleMarks(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{kCheckSound, kCheckSound, kCheckSound}));
    stepSeconds(2.0f);
    EXPECT_EQ(visibleMarks(), (std::vector<int>{1, 3, 4}));
}

TEST_F(CheckListTest, TestModeShowsEveryMarkAtOnce) {
    auto d = data(3);
    // No item is done and no time passes after show, so the marks are visible because of this flag
    // alone.
    d.test = true;
    auto c = CheckList::create(d);
    root->addChild(c);
    c->show();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(c->getItem(n)->isVisible());
    }
}

TEST_F(CheckListTest, TheButtonOpensAndWhileOpenNothingBehindIsReached) {
    auto c = checklist();
    tap(590, 910);
    EXPECT_FALSE(c->popup->isVisible());  // after the button's pulse
    stepSeconds(0.25f);
    EXPECT_TRUE(c->popup->isVisible());
    stepSeconds(2.0f);
    // One tap beside the panel and one on it: neither may reach the scene, and neither closes the
    // panel.
    tap(100, 100);
    tap(320, 480);  // on the panel
    EXPECT_EQ(behindTaps, 0);
    EXPECT_TRUE(c->popup->isVisible());
}

TEST_F(CheckListTest, TheCloseButtonSlidesThePanelOutAndGivesTouchesBack) {
    auto c = checklist();
    c->show();
    stepSeconds(2.0f);
    // The close button: panel centre (320, 480), its box lower-left at (120, 230) in the
    // scene, the button's centre at (370, 470) inside the panel.
    engine::LogCapture cap;
    tap(120 + 370, 230 + 470);
    stepSeconds(0.25f);
    EXPECT_TRUE(cap.contains("-- close checklist --"));
    EXPECT_TRUE(c->getButton()->isVisible());
    EXPECT_EQ(ads->showCalls, 1);
    EXPECT_FALSE(c->touchThroughTransparent);  // until the slide-out ends
    tap(100, 100);
    EXPECT_EQ(behindTaps, 0);

    // The click came at the end of the press pulse, 0.2 s after the tap.
    stepSeconds(1.4f);  // 1.45 s after closing began
    // The backdrop goes between 1.45 s and 1.75 s, the panel between 1.75 s and 2.05 s, and
    // touches pass through again only once the panel is gone.
    EXPECT_TRUE(c->popupBg->isVisible());
    stepSeconds(0.3f);  // 1.75 s
    EXPECT_FALSE(c->popupBg->isVisible());
    EXPECT_TRUE(c->popup->isVisible());
    stepSeconds(0.3f);  // 2.05 s
    EXPECT_FALSE(c->popup->isVisible());
    EXPECT_TRUE(c->touchThroughTransparent);
    EXPECT_NEAR(c->popup->getPositionX(), 960.0f, 0.5f);
    tap(100, 100);
    EXPECT_EQ(behindTaps, 1);
}

TEST_F(CheckListTest, OpeningDuringTheSlideOutStartsOverFromTheParkedPlace) {
    auto c = checklist();
    c->done(2);
    c->show();
    stepSeconds(2.0f);
    // The closing is one second along when show is called again, so its later steps, hiding the
    // backdrop and then the panel, are still pending. They must be dropped, or they would hide the
    // list that was just reopened.
    c->hide();
    stepSeconds(1.0f);
    c->show();
    EXPECT_EQ(c->popup->getPosition(), (engine::Vec2{960, 480}));
    stepSeconds(1.0f);  // past the first closing's backdrop time
    EXPECT_TRUE(c->popupBg->isVisible());
    stepSeconds(1.0f);  // past the first closing's end
    EXPECT_TRUE(c->popup->isVisible());
    EXPECT_FALSE(c->touchThroughTransparent);
    EXPECT_NEAR(c->popup->getPositionX(), 320.0f, 0.5f);
    // Three seconds after the second show, the reveal has started over as well and reached the one
    // done mark.
    stepSeconds(1.0f);
    EXPECT_TRUE(c->getItem(2)->isVisible());
}

}  // namespace
}  // namespace toolkit_test
