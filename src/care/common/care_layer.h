#pragma once

// The root layer of the care scene. It builds the scene from a level record, and on entering
// (before the level frame's story card) makes the brushes and the scratch layers, calls the
// level's configuration, starts blinking and eye following. Its own touches (those no responder
// takes) move the pupils. The story voice outlives a card closed before it started.
//
// Inside the root, back to front: background layer (z 10: picture, progress bar, model at z 15,
// the level's dish), care menu (z 20), workbench (z 50), checklist (z 100). Each part's touch
// priority is its z: what is drawn in front is asked first.

#include <memory>
#include <vector>

#include "care/common/care_context.h"
#include "care/common/care_record.h"
#include "care/common/care_tags.h"
#include "engine/math.h"
#include "toolkit/level_layer.h"

namespace engine {
class ParticleSystem;
class ProgressTimer;
class Sprite;
}  // namespace engine

class CheckList;
class ModelLayer;
class ScratchLayer;
class SpaBench;
class SpaMenu;
class SpriteLayer;

class CareLayer : public LevelLayer {
  public:
    static constexpr int kBackgroundZ = 10;
    static constexpr int kMenuZ = 20;
    static constexpr int kBenchZ = 50;
    static constexpr int kCheckListZ = 100;
    static constexpr int kModelZ = 15;
    static constexpr int kPictureTag = care_tag::backgroundPicture;
    static constexpr int kProgressFrameTag = care_tag::progressFrame;
    static constexpr int kProgressBarTag = care_tag::progressBar;
    static constexpr int kPictureZ = 0;  // the background picture, under the progress frame
    static constexpr int kProgressFrameZ = 20;
    static constexpr int kProgressBarZ = 15;
    static constexpr int kFinishEmitterZ = 2000;
    static constexpr const char* kBrushLarge = "dot-large.png";
    static constexpr const char* kBrushMedium = "dot-medium.png";
    static constexpr const char* kBrushSmall = "dot-small.png";

    static std::shared_ptr<CareLayer> create(const CareRecord& record, const LevelHost& host);
    CareLayer(const CareRecord& record, LevelHost host);

    const CareRecord& record() const { return _record; }
    // The context handed to configTools (valid after the build).
    const CareContext& context() const { return _context; }

    std::shared_ptr<Layer> background() const { return _background; }
    std::shared_ptr<ModelLayer> model() const { return _model; }
    std::shared_ptr<SpaBench> bench() const { return _bench; }
    std::shared_ptr<SpaMenu> menu() const { return _menu; }
    std::shared_ptr<CheckList> checkList() const { return _checkList; }
    std::shared_ptr<SpriteLayer> progressFrame() const { return _progressFrame; }
    std::shared_ptr<engine::ProgressTimer> progressBar() const { return _progressBar; }
    std::shared_ptr<engine::ParticleSystem> finishEmitter() const { return _finishEmitter; }
    // The scratch layers made on entering, in row order (empty before entering).
    const std::vector<std::weak_ptr<ScratchLayer>>& scratchLayers() const { return _scratch; }

    // Shows or hides the progress bar; shown, it reads fraction x 100 % (clamped).
    void showProgressBar(bool visible, float fraction);
    // Draws the model into the station's saved look (after beforeSaveImage).
    void saveLook() override;
    // The care menu's map button: save first, then ask whether to leave.
    void leaveThroughMenu();

    void onExit() override;

  protected:
    void beforeStory() override;

  private:
    void build();
    void makeScratchLayers();
    void installEyeFollowing();

    const CareRecord& _record;
    CareContext _context;
    std::shared_ptr<Layer> _background;
    std::shared_ptr<ModelLayer> _model;
    std::shared_ptr<SpaBench> _bench;
    std::shared_ptr<SpaMenu> _menu;
    std::shared_ptr<CheckList> _checkList;
    std::shared_ptr<SpriteLayer> _progressFrame;
    std::shared_ptr<engine::ProgressTimer> _progressBar;
    std::shared_ptr<engine::ParticleSystem> _finishEmitter;
    // Held from entering to exiting.
    std::shared_ptr<engine::Sprite> _brushSolid;
    std::shared_ptr<engine::Sprite> _brushSolidMedium;
    std::shared_ptr<engine::Sprite> _brushSolidSmall;
    std::vector<std::weak_ptr<ScratchLayer>> _scratch;
};
