#pragma once

// The full-screen dark backdrop behind popups and story cards: a canvas-sized sprite layer
// holding a black veil at 60 % opacity under whatever is added to it.
//
//   auto popup = createCanvasDarkLayer();
//   popup->addChild(panel, 1);
//
// Its own box is the canvas, which is what the popups lay their pictures out in. The veil and
// the touches it takes reach over the whole visible area, also where the screen is taller than
// the canvas: once it has entered the scene, nothing around the popup can be touched. Popups
// opened one over another darken the screen once: only the last one's veil shows.

#include <memory>

#include "toolkit/sprite_layer.h"

class DarkLayer : public SpriteLayer {
  public:
    static constexpr int kVeilTag = 0x5645;

    static std::shared_ptr<DarkLayer> create();

    // Every point of the visible area.
    bool touchHit(float x, float y) override;
    // Of the dark layers on the stage only the last to come on shows its veil.
    void onEnter() override;
    void onExit() override;

  private:
    // Stretches the veil over the visible area, from where the layer stands now.
    void coverVisibleArea();
};

std::shared_ptr<SpriteLayer> createCanvasDarkLayer();
