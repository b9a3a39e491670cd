#pragma once

// The root layer of the show scene: the show layer (stage, sparkles, the looks) behind the
// camera and map buttons. Each look is a responder of this layer that takes a touch only where
// its picture is opaque, and follows the finger.

#include <memory>
#include <vector>

#include "toolkit/layer.h"
#include "toolkit/level_host.h"

class SpriteLayer;
class ButtonLayer;

class ShowLayer : public Layer {
  public:
    static constexpr int kShowZ = -1000;
    static constexpr int kStageTag = 10;
    static constexpr int kSparkleZ = 8;
    static constexpr int kHolderZ = 1000;
    static constexpr int kButtonZ = 1;
    static constexpr int kButtonPriority = 1;
    static constexpr int kLookPriority = 0;
    static constexpr int kCameraTag = 100;
    static constexpr int kMapTag = 101;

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
