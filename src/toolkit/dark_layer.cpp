#include "toolkit/dark_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/canvas.h"
#include "core/device.h"
#include "engine/color_layer.h"
#include "toolkit/config_popup.h"

namespace {
// 60 % of full opacity.
constexpr std::uint8_t kVeilOpacity = 153;
// Below every child the popup adds.
constexpr int kVeilZ = -1000;

engine::Rect visibleArea() {
    return {G::visibleOrigin.x, G::visibleOrigin.y, G::visibleSize.width, G::visibleSize.height};
}

// The dark layers on the stage, in the order they came on it.
std::vector<std::weak_ptr<DarkLayer>>& layersOnStage() {
    static std::vector<std::weak_ptr<DarkLayer>> layers;
    return layers;
}

// Popups opened one over another darken the screen once: the last dark layer to come on the
// stage shows its veil, those under it hide theirs (they still take every touch).
void showTheTopVeilOnly() {
    auto& layers = layersOnStage();
    std::erase_if(layers, [](const std::weak_ptr<DarkLayer>& l) { return l.expired(); });
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (auto veil = layers[i].lock()->getChildByTag(DarkLayer::kVeilTag)) {
            veil->setVisible(i + 1 == layers.size());
        }
    }
}
}  // namespace

std::shared_ptr<DarkLayer> DarkLayer::create() {
    auto layer = std::make_shared<DarkLayer>();
    layer->setContentSize(G::canvasSize);
    layer->addChild(engine::ColorLayer::create({0, 0, 0, kVeilOpacity}, G::canvasSize.width,
                                               G::canvasSize.height),
                    kVeilZ, kVeilTag);
    return layer;
}

bool DarkLayer::touchHit(float x, float y) {
    return isTouchEnabled && isVisible() && visibleArea().containsPoint({x, y});
}

void DarkLayer::onEnter() {
    SpriteLayer::onEnter();
    coverVisibleArea();
    layersOnStage().push_back(std::static_pointer_cast<DarkLayer>(shared_from_this()));
    showTheTopVeilOnly();
}

void DarkLayer::onExit() {
    std::erase_if(layersOnStage(),
                  [this](const std::weak_ptr<DarkLayer>& l) { return l.lock().get() == this; });
    showTheTopVeilOnly();
    SpriteLayer::onExit();
}

void DarkLayer::coverVisibleArea() {
    auto veil = getChildByTag(kVeilTag);
    if (!veil) {
        return;
    }
    const engine::Rect area = visibleArea();
    // Both corners go through the node transform, so the veil fits whatever offset or scale the
    // layer has. With an unscaled layer at (0, 0) and a visible area from (0, -88) to (640, 1048),
    // the veil lands at (0, -88) with size 640 x 1136.
    const engine::Vec2 a = convertToNodeSpace(area.origin);
    const engine::Vec2 b =
        convertToNodeSpace(area.origin + engine::Vec2{area.size.width, area.size.height});
    // min and abs keep the corner and size right when a negative scale swaps the two points.
    veil->setPosition({std::min(a.x, b.x), std::min(a.y, b.y)});
    veil->setContentSize({std::abs(b.x - a.x), std::abs(b.y - a.y)});
}

std::shared_ptr<SpriteLayer> createCanvasDarkLayer() {
    return DarkLayer::create();
}

namespace config_popup {

std::shared_ptr<SpriteLayer> createFullScreenDarkLayer() {
    return createCanvasDarkLayer();
}

}  // namespace config_popup
