/*
 * Keeps one banner per root layer, found again by its tag, so no pointer to it is held here.
 * Showing reuses a banner already on the layer before making one; hiding only turns its visibility
 * off, which is what lets a later show find it.
 */
#include "native/banner.h"

#include <limits>

#include "core/banner_strip.h"
#include "core/canvas.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/scene.h"

namespace native {

namespace {

// The canvas, or the visible area before the design size is set.
engine::Rect canvasRect() {
    if (G::designResolutionSize) {
        return {G::canvasOrigin, G::canvasSize};
    }
    auto& d = engine::Director::getInstance();
    return {d.getVisibleOrigin(), d.getVisibleSize()};
}

std::shared_ptr<engine::Node> rootLayer() {
    auto scene = engine::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildrenCount() != 1) {
        return nullptr;
    }
    return scene->getChildren().front();
}

}  // namespace

std::shared_ptr<engine::Node> showBannerOnRootLayer(const engine::Color4B& color,
                                                    const std::string& caption) {
    auto root = rootLayer();
    if (!root) {
        return nullptr;
    }
    // A reused banner keeps its first colour, caption and size; the arguments of this call are
    // ignored.
    if (auto existing = root->getChildByTag(kBannerTag)) {
        existing->setVisible(true);
        return existing;
    }
    const engine::Rect canvas = canvasRect();
    const float height = G::bannerHeight();
    auto banner = engine::ColorLayer::create(color, canvas.size.width, height);
    // The canvas is in world coordinates but a child is placed in its parent's space. With a
    // canvas top at 768 and a height of 100, the world y is 668.
    banner->setPosition(
        root->convertToNodeSpace(engine::Vec2{canvas.getMinX(), canvas.getMaxY() - height}));
    if (!caption.empty()) {
        // The caption keeps its own colour.
        banner->setCascadeColorEnabled(false);
        auto label = engine::Label::create(caption, "Helvetica", height * 0.36f);
        label->setPosition(canvas.size.width / 2, height / 2);
        banner->addChild(label);
    }
    root->addChild(banner, std::numeric_limits<int>::max(), kBannerTag);
    return banner;
}

std::shared_ptr<engine::Node> bannerOnRunningScene() {
    auto scene = engine::Director::getInstance().getRunningScene();
    if (!scene) {
        return nullptr;
    }
    // Looks through all children, unlike rootLayer(), so a banner is still found once the scene
    // has gained a second child.
    for (const auto& child : scene->getChildren()) {
        if (auto banner = child->getChildByTag(kBannerTag)) {
            return banner;
        }
    }
    return nullptr;
}

void hideBannerOnRunningScene() {
    if (auto banner = bannerOnRunningScene()) {
        banner->setVisible(false);
    }
}

}  // namespace native
