#pragma once

// ScratchLayer: the surface on which dirt is rubbed off and foam is painted on. It holds one
// picture and a drawing surface of the same size that shows the picture, erased or painted in.
// The layer paints nothing itself: the tool working on it paints dabs on `renderTexture` with a
// BrushPainter, once per touch move. It answers one question: how much of it is transparent.
//
//   auto mud = ScratchLayer::create();
//   mud->scratchSprite = engine::Sprite::create("model/zebra/mud.png");
//   mud->setupScratch();                 // size of the picture, surface centred in the layer
//   mud->reset();                        // rub-off: the surface shows the whole picture
//   mud->setPosition({320, 480});        // positioned by its centre
//   model->addChild(mud);
//   float p0 = mud->getPercentageTransparent();   // the picture's own transparent share
//
// With scratchOut false (paint-in) reset() leaves the surface empty (measure 1) and painting in
// brush mode brings the picture out. Scratch layers take no touches.

#include <memory>

#include "core/drawing_surface.h"
#include "toolkit/layer.h"

namespace engine {
class Sprite;
}  // namespace engine

class ScratchLayer : public Layer {
  public:
    static std::shared_ptr<ScratchLayer> create();
    ScratchLayer();

    // Rub-off (true): the picture shows at start and gets erased. Paint-in (false): the surface
    // starts empty and the picture appears where the brush passes.
    bool scratchOut = true;
    // The picture; set before setupScratch. Held by the layer.
    std::shared_ptr<engine::Sprite> scratchSprite;
    // The drawing surface, made by setupScratch; its node is a child of the layer.
    std::shared_ptr<DrawingSurface> renderTexture;

    // Takes the picture's size and, the first time, makes the surface of that size centred in
    // the layer. Calling it again never makes a second surface.
    void setupScratch();
    // Rub-off: the surface shows the whole picture again. Paint-in: the surface is cleared.
    void reset();
    // The share of the surface that is transparent, 0..1; `threshold` is passed to the
    // surface (the coverage at or below which a pixel counts as transparent).
    float getPercentageTransparent(float threshold = 0.1f);
};
