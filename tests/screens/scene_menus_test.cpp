/*
 * Taps the map menu and the care menu and checks what their buttons do and when they accept
 * touches. The map menu's bar folds in and out of a toggle; its other buttons respond only once
 * they have folded out. Taps that no menu button takes reach the root layer, whose counter shows
 * where a touch went. The waits are chosen around three spans: about half a second for a fold, 0.6
 * s between accepted toggle taps, and 0.5 s of rest for Home and the care menu's map button.
 */
#include <gtest/gtest.h>

#include "map_harness.h"
#include "screens/scene_menus.h"
#include "toolkit/spa_menu.h"

namespace map_test {
namespace {

// The map menu on a plain root layer, with handlers that count their calls.
class MapMenuTest : public MapHarnessTest {
  protected:
    void SetUp() override {
        MapHarnessTest::SetUp();
        scene = engine::Scene::create();
        root = Layer::create();
        scene->addChild(root);
        engine::Director::getInstance().runWithScene(scene);
        root->enableTouchDispatching(true);
        root->tapHandler = [this](Layer&) { ++rootTaps; };
    }
    void TearDown() override {
        // Releases the test's own references, innermost first, while the harness is still set up.
        menu.reset();
        root.reset();
        scene.reset();
        MapHarnessTest::TearDown();
    }

    // Puts a fresh menu in `menu`, the fixture's only handle to it. The root still holds an
    // earlier one as child and responder, so a test that builds twice must detach the old menu
    // first.
    MenuLayer& build() {
        menu = config_menu::createMapMenu();
        menu->onHome = [this](MenuLayer&) { ++homes; };
        menu->onReset = [this](MenuLayer&) { ++resets; };
        root->addChild(menu, 10);
        menu->setTouchPriority(100);
        root->addToTouchResponders(menu);
        step(1);
        return *menu;
    }
    std::shared_ptr<MenuButton> button(int type) { return menu->getButton(type); }
    // Where the button is now, which changes as the bar folds. Its position is in the menu's
    // space, while taps need world coordinates.
    engine::Vec2 at(int type) { return menu->convertToWorldSpace(button(type)->getPosition()); }
    // Does not depend on the fold, so it can also aim at a spot the button has not reached yet.
    engine::Vec2 openedAt(int type) {
        return menu->convertToWorldSpace(button(type)->expandedPosition);
    }
    // A tap where the button rests when the bar is open; the tap fires when the finger lifts.
    void tapOpened(int type) { tap(openedAt(type)); }
    // Expects a folded bar, since the same tap on an open one folds it in. The 0.65 s outlast both
    // the fold and the toggle's 0.6 s interval, so the next toggle tap is accepted.
    void openBar() {
        tap(at(MenuLayer::typeMenu));
        stepSeconds(0.65f);
    }

    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<Layer> root;
    std::shared_ptr<MenuLayer> menu;
    int homes = 0;
    int resets = 0;
    int rootTaps = 0;
};

TEST_F(MapMenuTest, TheBarFoldsOutOfTheToggleInTheTopRightCorner) {
    auto& m = build();
    const engine::Size screen = m.getContentSize();
    auto toggle = button(MenuLayer::typeMenu);
    const engine::Rect box = toggle->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMaxX(), screen.width - 4);
    EXPECT_FLOAT_EQ(box.getMaxY(), screen.height - 11);
    EXPECT_EQ(m.vButtonTags,
              (std::vector<int>{MenuLayer::typeHome, MenuLayer::typeSound, MenuLayer::typeRateUs}));
    EXPECT_EQ(m.hButtonTags, std::vector<int>{MenuLayer::typeReset});
    // Folded in, every bar button hides under the toggle.
    for (int type :
         {MenuLayer::typeHome, MenuLayer::typeSound, MenuLayer::typeRateUs, MenuLayer::typeReset}) {
        // The position is the button's middle, so adding half its width gives the right edge,
        // which must line up with the toggle's.
        EXPECT_EQ(button(type)->getPosition().x + button(type)->getContentSize().width / 2,
                  screen.width - 4)
            << type;
        EXPECT_LT(button(type)->getLocalZOrder(), 0) << type;
    }
    const float h = button(MenuLayer::typeHome)->getContentSize().height;
    // The vertical buttons step down by their height plus a gap of 9. With a screen height of 960
    // and h = 80, `top` is 909 and they rest at 820, 731 and 642.
    const float top = screen.height - 11 - h / 2;
    EXPECT_FLOAT_EQ(button(MenuLayer::typeHome)->expandedPosition.y, top - (h + 9));
    EXPECT_FLOAT_EQ(button(MenuLayer::typeSound)->expandedPosition.y, top - 2 * (h + 9));
    EXPECT_FLOAT_EQ(button(MenuLayer::typeRateUs)->expandedPosition.y, top - 3 * (h + 9));
    // Reset steps leftwards by the same rule: with a screen width of 640 and w = 80, its middle
    // rests at 640 - 4 - 40 - 89 = 507.
    const float w = button(MenuLayer::typeReset)->getContentSize().width;
    EXPECT_FLOAT_EQ(button(MenuLayer::typeReset)->expandedPosition.x,
                    screen.width - 4 - w / 2 - (w + 9));
}

TEST_F(MapMenuTest, OnlyTheToggleRespondsUntilTheBarHasFoldedOut) {
    auto& m = build();
    tapOpened(MenuLayer::typeHome);  // nothing there yet: the touch reaches the root
    step(2);
    EXPECT_EQ(homes, 0);
    EXPECT_EQ(rootTaps, 1);

    tap(at(MenuLayer::typeMenu));
    EXPECT_TRUE(m.isExpanded);
    EXPECT_EQ(button(MenuLayer::typeMenu)->getState(), "selected");
    stepSeconds(0.25f);  // half way out
    EXPECT_FALSE(button(MenuLayer::typeHome)->isTouchEnabled);
    tapOpened(MenuLayer::typeHome);
    EXPECT_EQ(homes, 0);
    // Now 0.55 s after the toggle tap, so the bar is fully out.
    stepSeconds(0.3f);
    EXPECT_TRUE(button(MenuLayer::typeHome)->isTouchEnabled);
    tapOpened(MenuLayer::typeHome);
    EXPECT_EQ(homes, 1);
}

TEST_F(MapMenuTest, TwoTapsOnTheToggleWithinItsIntervalActOnce) {
    auto& m = build();
    tap(at(MenuLayer::typeMenu));
    stepSeconds(0.3f);
    tap(at(MenuLayer::typeMenu));  // within 0.6 s: passes the toggle by
    EXPECT_TRUE(m.isExpanded);
    // 0.65 s after the first tap but only 0.35 s after the ignored one, so the next tap also shows
    // that an ignored tap does not restart the interval.
    stepSeconds(0.35f);
    tap(at(MenuLayer::typeMenu));
    EXPECT_FALSE(m.isExpanded);
    // The toggle looks closed once the fold-in is over.
    EXPECT_EQ(button(MenuLayer::typeMenu)->getState(), "selected");
    stepSeconds(0.55f);
    EXPECT_EQ(button(MenuLayer::typeMenu)->getState(), "normal");
}

TEST_F(MapMenuTest, HomeLeavesTheBarOpenAndRestsForHalfASecond) {
    auto& m = build();
    openBar();
    tapOpened(MenuLayer::typeHome);
    EXPECT_EQ(homes, 1);
    EXPECT_TRUE(m.isExpanded);
    stepSeconds(0.3f);
    tapOpened(MenuLayer::typeHome);
    EXPECT_EQ(homes, 1);
    // 0.55 s after the first Home tap and 0.25 s after the ignored one: an ignored tap does not
    // prolong the rest.
    stepSeconds(0.25f);
    tapOpened(MenuLayer::typeHome);
    EXPECT_EQ(homes, 2);
}

TEST_F(MapMenuTest, AButtonRestingUnderTheToggleNeverTakesItsTouches) {
    auto& m = build();
    openBar();
    tapOpened(MenuLayer::typeHome);  // its rest ends 0.5 s from now
    tap(at(MenuLayer::typeMenu));    // fold in at once
    EXPECT_FALSE(m.isExpanded);
    // Long enough for Home's rest to run out while it is folded in, and for the toggle to accept
    // again. If the end of the rest made Home touchable, it could take the next tap and raise
    // `homes` to 2.
    stepSeconds(0.7f);
    // Home sits under the toggle now; a tap there is the toggle's.
    tap(at(MenuLayer::typeMenu));
    EXPECT_TRUE(m.isExpanded);
    EXPECT_EQ(homes, 1);
}

TEST_F(MapMenuTest, SoundResetAndRateUsFoldTheBarBackAfterTheirAction) {
    struct Case {
        int type;
        // How many onReset calls the tap on this button must cause.
        int resets;
    };
    for (const Case& c : {Case{MenuLayer::typeSound, 0}, Case{MenuLayer::typeReset, 1},
                          Case{MenuLayer::typeRateUs, 0}}) {
        SCOPED_TRACE(c.type);
        // The fixture's counter carries over from one pass of the loop to the next.
        resets = 0;
        auto& m = build();
        openBar();
        tapOpened(c.type);
        EXPECT_EQ(resets, c.resets);
        EXPECT_FALSE(m.isExpanded);
        // No frame is stepped after the tap: touches must be off as soon as the fold starts, not
        // when it ends.
        for (int other : m.vButtonTags) {
            EXPECT_FALSE(button(other)->isTouchEnabled);
        }
        stepSeconds(0.6f);
        EXPECT_EQ(button(c.type)->getPosition(), button(c.type)->closedPosition);
        root->removeFromTouchResponders(menu);
        menu->removeFromParent();
        // The Sound pass leaves the game muted; without this the next menu would be built with
        // sound off.
        G::soundMute(false);
    }
}

TEST_F(MapMenuTest, SoundTogglesTheMuteAndItsPicture) {
    build();
    openBar();
    tapOpened(MenuLayer::typeSound);
    EXPECT_TRUE(G::isSoundMute);
    EXPECT_EQ(button(MenuLayer::typeSound)->getState(), "selected");
    // The Sound tap also folds the bar, which must be back in before openBar can open it again.
    stepSeconds(0.6f);
    openBar();
    tapOpened(MenuLayer::typeSound);
    EXPECT_FALSE(G::isSoundMute);
    EXPECT_EQ(button(MenuLayer::typeSound)->getState(), "normal");
}

// The player's M key does what the Sound button does, the bar folded or not; with no menu in
// the scene it turns the sound alone off and on.
TEST_F(MapMenuTest, TheSoundKeyTogglesLikeTheSoundButton) {
    build();
    toggleSoundFromKey(*scene);
    EXPECT_TRUE(G::isSoundMute);
    EXPECT_EQ(button(MenuLayer::typeSound)->getState(), "selected");
    toggleSoundFromKey(*scene);
    EXPECT_FALSE(G::isSoundMute);
    EXPECT_EQ(button(MenuLayer::typeSound)->getState(), "normal");

    // This scene is not the running one: the key acts on the scene it is handed.
    auto bare = engine::Scene::create();
    bare->addChild(Layer::create());
    toggleSoundFromKey(*bare);
    EXPECT_TRUE(G::isSoundMute);
    toggleSoundFromKey(*bare);
    EXPECT_FALSE(G::isSoundMute);
}

TEST_F(MapMenuTest, AMenuBuiltWhileMutedShowsTheSoundButtonSelected) {
    // Muted before the build and with no tap after it, so the picture can only come from the state
    // found at creation.
    G::soundMute(true);
    build();
    EXPECT_EQ(button(MenuLayer::typeSound)->getState(), "selected");
}

TEST_F(MapMenuTest, RateUsPresentsThePageOnceThereIsOne) {
    build();
    openBar();
    tapOpened(MenuLayer::typeRateUs);  // no page yet: nothing opens
    // The one child is the menu itself; below, the page makes it two.
    EXPECT_EQ(root->getChildren().size(), 1u);
    int opened = 0;
    // Set on the class rather than on the instance, so the menu built above picks it up at its
    // next tap.
    MenuLayer::rateUsPage = [&opened](G::PopupClose) {
        ++opened;
        return Layer::create();
    };
    stepSeconds(0.6f);
    openBar();
    tapOpened(MenuLayer::typeRateUs);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(root->getChildren().size(), 2u);
}

TEST_F(MapMenuTest, ButtonsPlayTheirClickSounds) {
    build();
    // Drops whatever was recorded up to here, leaving one toggle sound and one Home click, in the
    // order of the taps.
    engine::AudioEngine::getInstance().clearEvents();
    openBar();
    tapOpened(MenuLayer::typeHome);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"sfx/common/menu toggle.mp3",
                                                         "sfx/common/menu-item-click.mp3"}));
}

// The care menu's map button.
TEST_F(MapMenuTest, TheCareMenuTakesTouchesOnlyOnItsMapButton) {
    auto spa = config_menu::createSpaMenu();
    int leaves = 0;
    root->addChild(spa);
    spa->setTouchPriority(20);
    root->addToTouchResponders(spa);
    step(1);
    auto mapButton = spa->getChildByTag(config_menu::kSpaMapButtonTag);
    ASSERT_TRUE(mapButton);
    EXPECT_FLOAT_EQ(mapButton->getBoundingBox().getMinX(), 530);
    EXPECT_FLOAT_EQ(mapButton->getBoundingBox().getMinY(), 750);

    // Outside the map button, so the care menu lets the touch through to the root.
    tap({100, 100});
    EXPECT_EQ(rootTaps, 1);
    tap(worldCentre(*mapButton));  // no callback yet: it only animates
    // Lets the rest started by that tap run out, or the next tap would be ignored.
    stepSeconds(0.6f);
    spa->nextSceneCallBack = [&leaves] { ++leaves; };
    tap(worldCentre(*mapButton));
    // The callback is checked 0.25 s after the tap, which also keeps the next tap inside the 0.5 s
    // rest.
    stepSeconds(0.25f);
    EXPECT_EQ(leaves, 1);
    tap(worldCentre(*mapButton));  // within its 0.5 s rest
    stepSeconds(0.25f);
    EXPECT_EQ(leaves, 1);
    // One from the tap at {100, 100} and one from the tap on the resting button, which passes
    // through to the root instead of being swallowed.
    EXPECT_EQ(rootTaps, 2);
}

}  // namespace
}  // namespace map_test
