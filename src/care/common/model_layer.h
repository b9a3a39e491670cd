#pragma once

// ModelLayer: the character of a care level, with its scratch layers and the finish sparkle. A
// sprite layer of the design size, centred at the canvas centre plus the level's offset and
// scaled about that centre. The level hangs its blinking on it; the scene hooks the saving.
//
//   model->winkEyes(true);          // whatever blinking the level defined (none by default)
//   model->saveModel();             // draws the model into the level's saved-look files

#include <functional>
#include <memory>

#include "engine/action.h"
#include "toolkit/sprite_layer.h"

class ModelLayer : public SpriteLayer {
  public:
    static std::shared_ptr<ModelLayer> create();

    // Blinking on or off; the scene installs a do-nothing version before the level's
    // configuration, which may replace it (care::defineWinkEyes).
    std::function<void(bool on)> winkEyes = [](bool) {};
    // Draws the model as it stands into each of the level's saved-look files (see the scene).
    std::function<void()> saveModel = [] {};
    // Called by setFaceExpression after the three faces are set, with the kind: a level with
    // a face-dependent part (the hippo's yellow teeth) sets it.
    std::function<void(int kind)> onFaceExpression;
    // The running blink cycle, so that switching blinking off can stop it.
    std::shared_ptr<engine::Action> winkingAction;
};
