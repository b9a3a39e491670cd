/*
 * Checks when a button clicks, what it shows and plays while pressed, and how it gets its size
 * from pictures, states and layout records. Most tests make a button through the fixture's helper,
 * send it touches, step the frames and compare the click count. With the press animation on, the
 * click normally waits for the end of a short pulse, so the number of frames stepped before each
 * check is part of what is tested. The other modes click at the press or at the end of the touch.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio_engine.h"
#include "picture_helpers.h"
#include "support/audio_events.h"
#include "toolkit/button_layer.h"
#include "toolkit_fixture.h"

namespace toolkit_test {
namespace {

using test_support::playedEffects;

class ButtonLayerTest : public ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        engine::AudioEngine::getInstance().clearEvents();
        // The default sound is static and shared by all buttons, so it is cleared before and after
        // each test to keep one test's sound out of the next.
        ButtonLayer::defaultTouchSound.clear();
    }
    void TearDown() override {
        ButtonLayer::defaultTouchSound.clear();
        ToolkitTest::TearDown();
    }

    // A 100 x 100 button centred at (200, 200) that counts its clicks.
    std::shared_ptr<ButtonLayer> button(const SpriteSource& normal = {}) {
        auto b = ButtonLayer::create(normal);
        // Without a picture there is nothing to take a size from, so the button gets one by hand;
        // a given picture decides the size itself.
        if (normal.empty()) {
            b->setContentSize({100, 100});
        }
        b->setPosition({200, 200});
        b->clickHandler = [this](ButtonLayer&) { ++clicks; };
        root->addChild(b);
        root->addToTouchResponders(b);
        return b;
    }

    int clicks = 0;
};

// The pulse lasts 0.2 s, 12 frames at 60 a second. It peaks after 6, and the click comes at its
// end, between the checks at frames 11 and 13. Moving and lifting the finger far outside changes
// nothing, since the press alone started it.
TEST_F(ButtonLayerTest, PressPulsesAndClicksAtItsEndWhereverTheFingerGoes) {
    auto b = button();
    down(200, 200);
    move(600, 900);
    up(600, 900);
    step(6);
    EXPECT_GT(b->getScaleX(), 1.1f);  // at the top of the pulse
    EXPECT_EQ(clicks, 0);
    step(5);  // 11 frames: just before 0.2 s
    EXPECT_EQ(clicks, 0);
    step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);
    EXPECT_FALSE(b->isPressAnimationRunning());
}

TEST_F(ButtonLayerTest, PulseGrowsFromTheCurrentScale) {
    auto b = button();
    b->setScale(0.5f);
    tap(200, 200);
    step(6);
    // The peak is 1.2 times the scale at the press, here 0.5 * 1.2 = 0.6, and the pulse returns to
    // 0.5, not to 1.
    EXPECT_NEAR(b->getScaleX(), 0.6f, 0.01f);
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.5f);
}

// The press at frame 3 clicks at once and leaves the running pulse alone, which still brings its
// own click by frame 13. Two presses give two clicks, and the further 0.5 s shows that no second
// pulse was waiting behind the first.
TEST_F(ButtonLayerTest, SecondPressDuringThePulseClicksAtOnceWithoutASecondPulse) {
    auto b = button();
    tap(200, 200);
    step(3);
    tap(200, 200);
    EXPECT_EQ(clicks, 1);
    step(10);  // the first pulse ends at 0.2 s
    EXPECT_EQ(clicks, 2);
    stepSeconds(0.5f);
    EXPECT_EQ(clicks, 2);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);
}

TEST_F(ButtonLayerTest, PulseStoppedFromOutsideDoesNotTurnLaterPressesIntoInstantClicks) {
    auto b = button();
    tap(200, 200);
    step(3);
    // This also drops the click due at the pulse's end and leaves the scale where it was, so the
    // test puts it back to 1. The button has to notice that the pulse is gone: if it still counted
    // as running, the next tap would click at once.
    b->stopAllActions();  // a screen stops whatever the button was doing
    b->setScale(1.0f);
    EXPECT_FALSE(b->isPressAnimationRunning());
    EXPECT_EQ(clicks, 0);
    tap(200, 200);
    EXPECT_EQ(clicks, 0);  // a fresh pulse, not a click at the press
    EXPECT_TRUE(b->isPressAnimationRunning());
    step(6);
    EXPECT_GT(b->getScaleX(), 1.1f);
    stepSeconds(0.2f);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isPressAnimationRunning());
}

TEST_F(ButtonLayerTest, ClickWithoutAnimationComesAtThePress) {
    auto b = button();
    b->enableOnTouchAnimation = false;
    down(200, 200);
    EXPECT_EQ(clicks, 1);
    up(200, 200);
    stepSeconds(0.5f);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);
}

TEST_F(ButtonLayerTest, ClickOnEndedFiresOncePerSequenceHoweverItEnds) {
    struct Case {
        const char* name;
        float endX, endY;
        TouchPhase end;
    };
    const Case cases[] = {
        {"lifted on the button", 200, 200, TouchPhase::Ended},
        {"slid off", 600, 900, TouchPhase::Ended},
        {"cancelled", 200, 200, TouchPhase::Cancelled},
    };
    for (const Case& c : cases) {
        clicks = 0;
        auto b = button();
        b->doClickHandlerOnTouchEnded = true;
        down(200, 200);
        stepSeconds(0.3f);  // the pulse does not click
        EXPECT_EQ(clicks, 0) << c.name;
        move(c.endX, c.endY);
        touch(c.end, c.endX, c.endY);
        EXPECT_EQ(clicks, 1) << c.name;
        stepSeconds(0.3f);
        EXPECT_EQ(clicks, 1) << c.name;
        // The next case puts its button on the same spot, so this one has to leave both the
        // responders and the tree or it could take the touches.
        root->removeFromTouchResponders(b);
        b->removeFromParent();
    }
}

TEST_F(ButtonLayerTest, MinClickIntervalLetsTouchesPassByForThatLong) {
    auto b = button();
    b->minClickInterval = 1.0f;
    b->enableOnTouchAnimation = false;
    int rootTaps = 0;
    root->tapHandler = [&](Layer&) { ++rootTaps; };

    tap(200, 200);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isTouchEnabled);
    // 50 frames are about 0.83 s, still inside the interval; the 11 more below make 61, about 1.02
    // s, just past it.
    step(50);
    tap(200, 200);  // within the second: reaches what lies below
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rootTaps, 1);
    step(11);  // 61 frames after the first sequence
    EXPECT_TRUE(b->isTouchEnabled);
    tap(200, 200);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonLayerTest, DimmedFromPressToEnd) {
    auto b = button();
    down(200, 200);
    ASSERT_EQ(utils->dimCalls.size(), 1u);
    EXPECT_EQ(utils->dimCalls[0].node, b.get());
    EXPECT_TRUE(utils->dimCalls[0].on);
    move(600, 600);
    up(600, 600);
    ASSERT_EQ(utils->dimCalls.size(), 2u);
    EXPECT_FALSE(utils->dimCalls[1].on);

    // The count staying at 2 shows that this switch drops both calls, the one at the press and the
    // one at the end.
    b->dimOnPress = false;
    stepSeconds(0.3f);
    tap(200, 200);
    EXPECT_EQ(utils->dimCalls.size(), 2u);
}

TEST_F(ButtonLayerTest, TouchSoundWinsOverTheDefaultCopiedAtCreation) {
    ButtonLayer::defaultTouchSound = "sfx/common/menu-item-click.mp3";
    auto first = ButtonLayer::create();
    ButtonLayer::defaultTouchSound.clear();
    auto second = ButtonLayer::create();
    EXPECT_EQ(first->getDefaultTouchSound(), "sfx/common/menu-item-click.mp3");
    EXPECT_EQ(second->getDefaultTouchSound(), "");

    for (auto& b : {first, second}) {
        b->setContentSize({100, 100});
        b->setPosition({200, 200});
        root->addChild(b);
    }
    // Both buttons lie on the same spot, so only one is a responder at a time. The first keeps the
    // default it copied although the static has been cleared since, until its own touchSound takes
    // over.
    root->addToTouchResponders(first);
    tap(200, 200);
    first->touchSound = "sfx/common/arrow.mp3";
    stepSeconds(0.3f);
    tap(200, 200);
    root->removeFromTouchResponders(first);
    root->addToTouchResponders(second);
    stepSeconds(0.3f);
    tap(200, 200);  // no sound at all
    EXPECT_EQ(playedEffects(),
              (std::vector<std::string>{"sfx/common/menu-item-click.mp3", "sfx/common/arrow.mp3"}));
}

// A damaged picture (a PNG whose chunk claims 2 GB) is drawn as a placeholder: the button is
// still there and a tap on it clicks.
TEST_F(ButtonLayerTest, AButtonWithADamagedPictureCanStillBeTapped) {
    TempDir dir;
    const std::string file = dir.path() + "damaged.png";
    const unsigned char bytes[] = {0x89, 'P',  'N',  'G', '\r', '\n', 0x1A, '\n', 0x7F,
                                   0xFF, 0xFF, 0xFF, 'b', 'K',  'G',  'D',  0,    1};
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    auto b = button(file);
    // The helper sets a size only for an empty source, so this one comes from the placeholder;
    // with a width of 0 there would be nothing to tap.
    EXPECT_GT(b->getContentSize().width, 0.0f);
    tap(200, 200);
    stepSeconds(0.5f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonLayerTest, StatesShowOneSpriteAndTakeItsSize) {
    auto normal = picture(40, 20);
    auto selected = picture(50, 30);
    auto b = ButtonLayer::create(normal, selected);
    EXPECT_EQ(b->getState(), "normal");
    EXPECT_EQ(b->getContentSize(), (engine::Size{40, 20}));
    EXPECT_EQ(b->getSprite(), normal);
    EXPECT_EQ(b->getStateSprite("normal"), normal);
    EXPECT_EQ(b->getStateSprite("selected"), selected);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());  // a state seen for the first time is hidden
    EXPECT_EQ(b->_states, (std::set<std::string>{"normal", "selected"}));

    b->setState("selected");
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(selected->isVisible());
    EXPECT_EQ(b->getContentSize(), (engine::Size{50, 30}));
    // The shown sprite is centred in the new size: half of 50 x 30.
    EXPECT_EQ(selected->getPosition(), (engine::Vec2{25, 15}));

    b->setState("disabled");  // no sprite: nothing changes
    EXPECT_EQ(b->getState(), "selected");
    EXPECT_TRUE(selected->isVisible());
    EXPECT_EQ(b->getContentSize(), (engine::Size{50, 30}));

    // A replaced state keeps the old sprite's visibility.
    auto selected2 = picture(60, 60);
    b->setStateSprite(selected2, "selected");
    EXPECT_TRUE(selected2->isVisible());
    EXPECT_EQ(selected->getParent(), nullptr);
    auto normal2 = picture(10, 10);
    b->setStateSprite(normal2, "normal");
    EXPECT_FALSE(normal2->isVisible());
    // getSprite() gives the normal state's sprite even now, while the selected one is on show.
    EXPECT_EQ(b->getSprite(), normal2);
    EXPECT_EQ(normal->getParent(), nullptr);

    b->setState("normal");
    EXPECT_EQ(b->getContentSize(), (engine::Size{10, 10}));
    EXPECT_TRUE(normal2->isVisible());
    EXPECT_FALSE(selected2->isVisible());
}

TEST_F(ButtonLayerTest, AutoStateShowsSelectedWhilePressed) {
    auto b = button(picture(100, 100));
    b->setStateSprite(picture(100, 100), "selected");
    b->enableAutoState = true;
    down(200, 200);
    EXPECT_EQ(b->getState(), "selected");
    up(200, 200);
    EXPECT_EQ(b->getState(), "normal");
}

TEST_F(ButtonLayerTest, LayoutRecordsMakeSpriteAndButtonLayersFromImages) {
    TempDir dir;
    const std::string image = dir.writePng("box.png", 60, 40);
    // A record's x and y name the lower left corner, while the position is the centre: the sprite
    // of 60 x 40 at (10, 20) ends up at (10 + 30, 20 + 20) = (40, 40). A width and height in the
    // record replace the image's size, so the third lands at 300 + 20 / 2 = 310 both ways.
    root->layout({
        {.cls = layoutClass<SpriteLayer>,
         .image = image,
         .x = 10,
         .y = 20,
         .z = 1,
         .tag = 1,
         .touch = -1},
        {.cls = layoutClass<ButtonLayer>,
         .image = image,
         .x = 100,
         .y = 100,
         .z = 2,
         .tag = 2,
         .touch = 3},
        {.cls = layoutClass<ButtonLayer>,
         .image = image,
         .x = 300,
         .y = 300,
         .width = 20,
         .height = 20,
         .z = 2,
         .tag = 3,
         .touch = 3},
    });
    auto sprite = std::dynamic_pointer_cast<SpriteLayer>(root->getChildByTag(1));
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getSprite(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{60, 40}));
    EXPECT_EQ(sprite->getPosition(), (engine::Vec2{40, 40}));
    EXPECT_EQ(sprite->getBoundingBox().origin, (engine::Vec2{10, 20}));

    auto b = std::dynamic_pointer_cast<ButtonLayer>(root->getChildByTag(2));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getState(), "normal");
    EXPECT_NE(b->getStateSprite("normal"), nullptr);
    EXPECT_EQ(b->getPosition(), (engine::Vec2{130, 120}));
    EXPECT_EQ(b->getTouchPriority(), 3);

    auto sized = std::dynamic_pointer_cast<ButtonLayer>(root->getChildByTag(3));
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->getContentSize(), (engine::Size{20, 20}));
    EXPECT_EQ(sized->getPosition(), (engine::Vec2{310, 310}));
}

}  // namespace
}  // namespace toolkit_test
