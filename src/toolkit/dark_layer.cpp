#include "toolkit/dark_layer.h"

#include <cstdint>

#include "core/canvas.h"
#include "engine/color_layer.h"
#include "toolkit/config_popup.h"

namespace {
// 60 % of full opacity.
constexpr std::uint8_t kVeilOpacity = 153;
// Below every child the popup adds.
constexpr int kVeilZ = -1000;
}  // namespace

std::shared_ptr<SpriteLayer> createCanvasDarkLayer() {
    auto layer = SpriteLayer::create(G::canvasSize.width, G::canvasSize.height);
    layer->addChild(engine::ColorLayer::create({0, 0, 0, kVeilOpacity}, G::canvasSize.width,
                                               G::canvasSize.height),
                    kVeilZ);
    return layer;
}

namespace config_popup {

std::shared_ptr<SpriteLayer> createFullScreenDarkLayer() {
    return createCanvasDarkLayer();
}

}  // namespace config_popup
