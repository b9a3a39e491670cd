// The dress-up bench as the builder makes it, on a covered scene of its own.

#include "dress/dress_level_parts.h"
#include "dress_harness.h"
#include "toolkit/dress_bench_builder.h"

namespace dress_test {
namespace {

// Builds a fresh bench for each call, so one test can compare several variants.
class DressBenchTest : public DressTest {
  protected:
    // The scene has to be running and the bench registered as a touch responder before a press can
    // reach it. The closing step lets the director run one frame before the test looks at the
    // bench.
    std::shared_ptr<DressBench> build(bool showNextButton) {
        auto scene = engine::Scene::create();
        root = Layer::create();
        root->setContentSize(G::canvasSize);
        scene->addChild(root);
        engine::Director::getInstance().runWithScene(scene);
        root->enableTouchDispatching(true);
        auto bench = config_bench::createDressBench(
            dress_parts::typeIcons("LV5/%d.png", "LV5/%d-1.png"),
            {.benchPath = "LV5/", .buttonPath = "", .showNextButton = showNextButton});
        root->addChild(bench);
        root->addToTouchResponders(bench);
        step();
        return bench;
    }
    // Gives null both when no child has the tag and when the child is not a ButtonLayer.
    static std::shared_ptr<ButtonLayer> button(const DressBench& bench, int tag) {
        return std::dynamic_pointer_cast<ButtonLayer>(bench.getChildByTag(tag));
    }

    // Replaced by each build, so it refers to the latest scene only.
    std::shared_ptr<Layer> root;
};

TEST_F(DressBenchTest, OneNextButtonLeadsOnOrGoesStraightToTheMap) {
    for (const bool leadsOn : {true, false}) {
        auto bench = build(leadsOn);
        int nextScene = 0;
        int straight = 0;
        bench->nextSceneHandler = [&] { ++nextScene; };
        bench->directGoMap = [&] { ++straight; };
        int nexts = 0;
        for (const auto& child : bench->getChildren()) {
            // Counts children instead of looking up the tag, since a lookup would hide a second
            // button with the same tag.
            nexts += child->getTag() == DressBench::kNextTag ? 1 : 0;
        }
        EXPECT_EQ(nexts, 1);
        press(button(*bench, DressBench::kNextTag));
        // One press must fire exactly one handler: nextSceneHandler when the bench was built to
        // lead on, directGoMap otherwise.
        EXPECT_EQ(nextScene, leadsOn ? 1 : 0);
        EXPECT_EQ(straight, leadsOn ? 0 : 1);
    }
}

TEST_F(DressBenchTest, ButtonsCarryTheirSoundsAndTheDefaultIsClearedAfterTheBuild) {
    auto bench = build(false);
    // The default sound is shared by the whole ButtonLayer class. Left set, it would pass to
    // buttons created later elsewhere, while the map button below keeps the value it was given
    // during the build.
    EXPECT_TRUE(ButtonLayer::defaultTouchSound.empty());
    auto map = button(*bench, DressBench::kMapTag);
    auto camera = button(*bench, DressBench::kCameraTag);
    ASSERT_TRUE(map && camera);
    EXPECT_EQ(map->getDefaultTouchSound(), config_bench::kDressBenchSound);
    EXPECT_EQ(camera->touchSound, config_bench::kCameraSound);
    // Category buttons sit in the strip's container, not directly on the bench, and their tags
    // count from kItemTagBase + 1.
    auto category = std::dynamic_pointer_cast<ButtonLayer>(
        bench->categoryStrip()->container->getChildByTag(DressBench::kItemTagBase + 2));
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->touchSound, config_bench::kCategorySound);
}

TEST_F(DressBenchTest, OnlyTheChosenCategorysFrameShowsAndTheBenchRestsBriefly) {
    auto bench = build(true);
    EXPECT_EQ(bench->selectedCategory(), 1) << "the first frame at start";
    int popped = 0;
    // Records the tag of the button that reached the handler, which must be the tapped one.
    bench->popHandler = [&](ButtonLayer& b) { popped = b.getTag(); };

    auto third = bench->categoryStrip()->container->getChildByTag(DressBench::kItemTagBase + 3);
    tapAt(worldCentre(*third));
    step();
    EXPECT_TRUE(bench->isLocked()) << "ignores touches once the tap ends";
    // Longer than the 0.2 s rest, so the lock must be over when it is checked below.
    stepSeconds(0.25);
    EXPECT_EQ(popped, DressBench::kItemTagBase + 3);
    EXPECT_EQ(bench->selectedCategory(), 3);
    int framesShown = 0;
    for (const auto& child : bench->categoryStrip()->container->getChildren()) {
        // Turns the tag into a frame number. Only offsets from 1 to just below kItemTagBase count
        // as selection frames, which keeps other children of the container out of the sum.
        const int n = child->getTag() - DressBench::kSelectionTagBase;
        framesShown += n > 0 && n < DressBench::kItemTagBase && child->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(framesShown, 1);
    EXPECT_FALSE(bench->isLocked()) << "for 0.2 s";
}

}  // namespace
}  // namespace dress_test
