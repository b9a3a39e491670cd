#pragma once

// The sister's level on the fixed-step director, with helpers that play each of her tasks the
// way a child would: the comb through the twigs, passes of the dryer, the sponge over the mud,
// the plaster box over the cuts, the tweezers from each insect to the dish.
//
//   TEST_F(SisterTest, Twigs) {
//       enterLevel();
//       knockOutTwigs();
//       stepSeconds(2.5);
//       EXPECT_TRUE(ticked(1));
//   }

#include <memory>
#include <string>

#include "care/common/care_tags.h"
#include "care/common/spa_panels.h"
#include "care/level3/level3_data.h"
#include "care_fixture.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "toolkit/dark_layer.h"
#include "toolkit/sprite_layer.h"

namespace care_test {

inline constexpr int kBroomZ = 50;

class SisterTest : public CareTest {
  protected:
    CareLayer& enterLevel() { return enter(config_treatment_data3()); }

    std::shared_ptr<engine::Node> twig(int i) const { return part(level3_tag::twigBase + i); }
    std::shared_ptr<engine::Node> cut(int i) const { return part(level3_tag::cutBase + i); }
    std::shared_ptr<engine::Node> insect(int i) const { return part(level3_tag::insectBase + i); }
    std::shared_ptr<CareTool> plaster(int i) const {
        return std::dynamic_pointer_cast<CareTool>(part(level3_tag::plasterBase + i));
    }
    std::shared_ptr<engine::Node> hair() const { return part(level3_tag::hair); }
    std::shared_ptr<engine::Node> dish() const {
        return layer->background()->getChildByTag(care_tag::dish);
    }
    // The broom is the model's only child at its z.
    std::shared_ptr<engine::Node> broom() const {
        for (const auto& child : layer->model()->getChildren()) {
            if (child->getLocalZOrder() == kBroomZ) {
                return child;
            }
        }
        return nullptr;
    }

    static bool visible(const std::shared_ptr<engine::Node>& node) {
        return node && node->isVisible();
    }
    static engine::Vec2 centreOf(const std::shared_ptr<engine::Node>& node) {
        return worldCentre(*node);
    }
    // The file the sprite layer shows, as loaded.
    static std::string pictureOf(const std::shared_ptr<engine::Node>& node) {
        auto layer = std::dynamic_pointer_cast<SpriteLayer>(node);
        if (!layer || !layer->getSprite() || !layer->getSprite()->getTexture()) {
            return {};
        }
        return layer->getSprite()->getTexture()->getKey();
    }
    static bool shows(const std::shared_ptr<engine::Node>& node, const std::string& image) {
        return pictureOf(node).ends_with(image);
    }

    // The box above the middle of the hair into which the dryer is passed.
    engine::Rect dryingBox() const {
        const engine::Rect h = areaOf(*hair());
        return {h.getMidX() - 70.0f, h.getMidY() + 50.0f, 140.0f, 100.0f};
    }
    // One pass of the dryer: from beside the box into it and out again.
    void dryerPass() {
        const engine::Rect box = dryingBox();
        const engine::Vec2 outside{box.getMidX(), box.getMinY() - 60.0f};
        dragTool(2, {outside, {box.getMidX(), box.getMidY()}, outside});
    }

    // The comb through every twig; the last one falls for 2.2 s.
    void knockOutTwigs() {
        dragTool(1, {centreOf(twig(1)), centreOf(twig(2)), centreOf(twig(3)), centreOf(twig(4))});
    }
    // The sponge over the mud until it is clean (each stroke ends with a report).
    void scrubMud() {
        auto mud = scratch(level3_tag::scratchMud);
        for (int stroke = 0; stroke < 4 && !ticked(3); ++stroke) {
            dragTool(3, zigZag(areaOf(*mud), 20));
        }
    }
    // A point well inside the dish's catch zone, once the dish has slid in.
    engine::Vec2 intoDish() const {
        auto d = dish();
        const engine::Size size = d->getContentSize();
        return d->convertToWorldSpace({size.width / 2.0f - 50.0f, size.height / 2.0f});
    }
    // Tweezers: take insect i, wait for the dish, drop it in, let go.
    void pickInsect(int i) {
        auto tweezers = tool(5);
        pickUp(*tweezers);
        const engine::Vec2 at = centreOf(insect(i));
        moveFinger(at - workingOffset);
        moveFinger(at - workingOffset);
        stepSeconds(0.6);
        const engine::Vec2 drop = intoDish();
        moveFinger(drop - workingOffset);
        moveFinger(drop - workingOffset);
        letGo(lastFinger);
    }
    // The plaster box over the three cuts; every box that opens is closed (design 1).
    void coverCuts() {
        dragTool(4, {centreOf(cut(1)), centreOf(cut(2)), centreOf(cut(3))});
        while (auto box = popup()) {
            closeSelectBox(box);
        }
    }
    void closeSelectBox(const std::shared_ptr<Layer>& box) {
        auto panel = box->getChildByTag(popup_tag::panel);
        ASSERT_NE(panel, nullptr);
        tap(centreOf(panel->getChildByTag(popup_tag::close)));
        stepSeconds(0.5);
    }
    void chooseDesign(const std::shared_ptr<Layer>& box, int design) {
        auto panel = box->getChildByTag(popup_tag::panel);
        ASSERT_NE(panel, nullptr);
        tap(centreOf(panel->getChildByTag(popup_tag::selectChoiceBase + design)));
        stepSeconds(0.5);
    }
    // A tap on a button of a popup, one frame long.
    void tap(const engine::Vec2& point) {
        send(TouchPhase::Began, point);
        step();
        send(TouchPhase::Ended, point);
    }
    // How many dark veils are drawn over the scene.
    int veilsShown() const {
        int n = 0;
        for (const auto& child : layer->getChildren()) {
            if (auto veil = child->getChildByTag(DarkLayer::kVeilTag)) {
                n += child->isVisible() && veil->isVisible() ? 1 : 0;
            }
        }
        return n;
    }
    int openBoxes() const {
        int n = 0;
        for (const auto& child : layer->getChildren()) {
            n += child->getLocalZOrder() == G::kPopupPriority ? 1 : 0;
        }
        return n;
    }

    void playAllTasks() {
        knockOutTwigs();
        stepSeconds(2.5);
        for (int pass = 0; pass < 6; ++pass) {
            dryerPass();
        }
        scrubMud();
        coverCuts();
        for (int i = 1; i <= 4; ++i) {
            pickInsect(i);
        }
    }
};

}  // namespace care_test
