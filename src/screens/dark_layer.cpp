#include <cstdint>

#include "core/canvas.h"
#include "engine/color_layer.h"
#include "screens/config_popup.h"
#include "toolkit/sprite_layer.h"

namespace config_popup {

namespace {
// 60 % of full opacity.
constexpr std::uint8_t kVeilOpacity = 153;
constexpr int kVeilZ = -1000;
}  // namespace

std::shared_ptr<SpriteLayer> createFullScreenDarkLayer() {
    auto layer = SpriteLayer::create(G::canvasSize.width, G::canvasSize.height);
    auto veil = engine::ColorLayer::create({0, 0, 0, kVeilOpacity}, G::canvasSize.width,
                                           G::canvasSize.height);
    layer->addChild(veil, kVeilZ);
    return layer;
}

}  // namespace config_popup
