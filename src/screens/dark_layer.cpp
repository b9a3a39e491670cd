/*
 * Hands config_popup's full-screen dark layer over to createCanvasDarkLayer unchanged.
 */
#include "toolkit/dark_layer.h"
#include "screens/config_popup.h"

namespace config_popup {

std::shared_ptr<SpriteLayer> createFullScreenDarkLayer() {
    return createCanvasDarkLayer();
}

}  // namespace config_popup
