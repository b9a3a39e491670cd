#pragma once

// The full-screen dark backdrop behind popups and story cards: a canvas-sized sprite layer
// holding a black veil at 60 % opacity under whatever is added to it.
//
//   auto popup = createCanvasDarkLayer();
//   popup->addChild(panel, 1);

#include <memory>

#include "toolkit/sprite_layer.h"

std::shared_ptr<SpriteLayer> createCanvasDarkLayer();
