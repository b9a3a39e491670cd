#pragma once

// The root layer of the show scene: the show layer (stage, sparkles, the looks) behind the
// camera and map buttons. Each look is a responder of this layer that takes a touch only where
// its picture is opaque, and follows the finger.

#include <memory>
#include <vector>

#include "dress/dress_tags.h"
#include "toolkit/layer.h"
#include "toolkit/level_host.h"

class SpriteLayer;
class ButtonLayer;

class ShowLayer : public Layer {
  public:
    // The buttons take touches before the looks (dress/dress_tags.h has the drawing orders).
    static constexpr int kButtonPriority = dress_z::showButton;
    static constexpr int kLookPriority = 0;

    static std::shared_ptr<ShowLayer> create(LevelHost host);
    explicit ShowLayer(LevelHost host);

    std::shared_ptr<Layer> showLayer() const { return _show; }
    // The looks shown, in registration order (levels 5, 10, 1, 7, 9 as far as they exist).
    const std::vector<std::shared_ptr<SpriteLayer>>& looks() const { return _looks; }
    // The look of a file ("model-level5.png"), or null when it is not on the stage.
    std::shared_ptr<SpriteLayer> look(const std::string& file) const;

    // The camera: the show layer in the photo popup.
    void takePhoto();
    // The map button: asks whether to leave.
    void askForMap();

    void onEnter() override;

  private:
    void build();
    void addLooks(Layer& holder);
    std::shared_ptr<ButtonLayer> addButton(const char* image, const char* sound, float x, float y,
                                           int tag);

    LevelHost _host;
    bool _entered = false;
    std::shared_ptr<Layer> _show;
    std::vector<std::shared_ptr<SpriteLayer>> _looks;
};
