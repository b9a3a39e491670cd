/*
 * Assembles the care scene in two stages. build creates the background, model, menu, bench and
 * checklist, hooks them together and fills the shared CareContext; beforeStory adds the brushes
 * and scratch layers and then passes that context to the level's configTools. The hooks hold the
 * layer by weak pointer, so the parts it owns do not keep it alive in return. When the checklist
 * reports all tasks done, the pass popup is scheduled; touches on the layer itself move the pupils
 * if the record asks for it.
 */
#include "care/common/care_layer.h"

#include <algorithm>
#include <cmath>

#include "care/common/care_tags.h"
#include "care/common/config_bench.h"
#include "care/common/config_tools.h"
#include "care/common/level_ending.h"
#include "care/common/model_layer.h"
#include "core/canvas.h"
#include "core/value_pickers.h"
#include "engine/audio_engine.h"
#include "engine/framed_bar.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "toolkit/checklist.h"
#include "toolkit/saved_look.h"
#include "toolkit/scratch_layer.h"
#include "toolkit/spa_bench.h"
#include "toolkit/spa_menu.h"
#include "toolkit/sparkle_particles.h"
#include "toolkit/sprite_layer.h"

namespace {

constexpr float kDefaultEndingDelay = 1.0f;
constexpr const char* kProgressFrameImage = "spa/ProgressBarBg.png";
constexpr const char* kProgressBarImage = "spa/ProgressBar.png";
constexpr const char* kDefaultEndingKey = "care.defaultEnding";

}  // namespace

// Building is a separate step because build calls sharedLayer, and a shared pointer to the object
// exists only once make_shared has returned.
std::shared_ptr<CareLayer> CareLayer::create(const CareRecord& record, const LevelHost& host) {
    auto layer = std::make_shared<CareLayer>(record, host);
    layer->build();
    return layer;
}

// Keeps a reference to the record, not a copy, so the record has to outlive the layer.
CareLayer::CareLayer(const CareRecord& record, LevelHost host)
    : LevelLayer("care", record.opening, Narration::outlivesEarlyClose, std::move(host)),
      _record(record) {}

void CareLayer::build() {
    enableTouchDispatching(true);
    enableKeypadHandling(true);

    // Background: picture, progress bar (hidden), model.
    _background = Layer::create();
    _background->touchThroughTransparent = true;
    _background->setTouchPriority(kBackgroundZ);
    _background->layout({
        {.cls = layoutClass<SpriteLayer>,
         .image = _record.bgImage,
         .x = 0,
         .y = 0,
         .z = kPictureZ,
         .tag = kPictureTag,
         .touch = -1},
        {.cls = layoutClass<SpriteLayer>,
         .image = kProgressFrameImage,
         .x = G::iOSValue2(180.0f, 250.0f),
         .y = G::iOSValue(10.0f, 10.0f, 5.0f),
         .z = kProgressFrameZ,
         .tag = kProgressFrameTag,
         .touch = -1,
         .visible = false},
    });
    addChild(_background, kBackgroundZ);
    addToTouchResponders(_background);

    _progressFrame =
        std::dynamic_pointer_cast<SpriteLayer>(_background->getChildByTag(kProgressFrameTag));
    if (_progressFrame) {
        _progressBar = engine::addBarToFrame(
            *_progressFrame,
            {.image = kProgressBarImage, .z = kProgressBarZ, .tag = kProgressBarTag});
    }

    _model = ModelLayer::create();
    _model->layout(_record.modelData);
    const ModelProperty& placement = _record.modelProperty;
    _model->setPosition(
        {G::canvasCenter.x + placement.offset.x, G::canvasCenter.y + placement.offset.y});
    _model->setScale(placement.scale);
    _background->addChild(_model, kModelZ);

    _menu = config_menu::createSpaMenu(_record.menuButtonData);
    _menu->setTouchPriority(kMenuZ);
    addChild(_menu, kMenuZ);
    addToTouchResponders(_menu);

    _bench = config_bench::createSpaBench(_record.toolsData, _record.clickSounds);
    _bench->setPosition({0.0f, 0.0f});
    _bench->setTouchPriority(kBenchZ);
    addChild(_bench, kBenchZ);
    addToTouchResponders(_bench);

    _checkList = CheckList::create(_record.checkListData);
    _checkList->soundData = _record.toolUseDoneSound;
    _checkList->setTouchPriority(kCheckListZ);
    addChild(_checkList, kCheckListZ);
    addToTouchResponders(_checkList);

    _finishEmitter = engine::ParticleSystem::create(sparkleParticles());
    if (_finishEmitter) {
        _finishEmitter->setPositionType(engine::ParticleSystem::PositionType::Free);
        // Half the content size is the model's middle in its own coordinates, which apply because
        // the emitter is added as its child.
        const engine::Size area = _model->getContentSize();
        _finishEmitter->setPosition({area.width / 2.0f, area.height / 2.0f});
        _finishEmitter->stopSystem();
        _model->addChild(_finishEmitter, kFinishEmitterZ);
    }

    // Hooks.
    std::weak_ptr<CareLayer> weak = std::static_pointer_cast<CareLayer>(sharedLayer());
    // The layer owns the menu through _menu, so a shared pointer captured here would form a cycle
    // and neither would be freed.
    _menu->nextSceneCallBack = [weak] {
        if (auto self = weak.lock()) {
            self->leaveThroughMenu();
        }
    };
    _model->saveModel = [weak] {
        if (auto self = weak.lock()) {
            self->saveLook();
        }
    };

    _context.layerRoot = sharedLayer();
    _context.layerBackground = _background;
    _context.layerModel = _model;
    _context.layerBench = _bench;
    _context.layerCheckList = _checkList;
    _context.finishEmitter = _finishEmitter;
    _context.showProgressBar = [weak](bool visible, float fraction) {
        if (auto self = weak.lock()) {
            self->showProgressBar(visible, fraction);
        }
    };
    _context.host = host();

    // Copied after the fields above are set, so the closure sees the finished parts. The brushes
    // are not in this copy, because beforeStory assigns them later.
    const CareContext context = _context;
    _checkList->allDoneCallBack = [weak, context] {
        engine::log("all done call back");
        if (auto self = weak.lock()) {
            // The popup waits 1 second, and the context is captured by value so that it is still
            // there when the timer fires.
            self->scheduleOnce([context](float) { care::showPassPopup(context); },
                               kDefaultEndingDelay, kDefaultEndingKey);
        }
    };
}

void CareLayer::showProgressBar(bool visible, float fraction) {
    if (!_progressFrame) {
        return;
    }
    _progressFrame->setVisible(visible);
    if (visible && _progressBar) {
        // A fraction of 0.5 reads 50 %, and 1.2 is held at 100 %. When the bar is being hidden the
        // fraction is ignored and the last reading stays.
        _progressBar->setPercentage(std::clamp(fraction * 100.0f, 0.0f, 100.0f));
    }
}

void CareLayer::saveLook() {
    // Runs before the test below, so a level's hook is called even when its station has no
    // saved-look file.
    if (_record.beforeSaveImage) {
        _record.beforeSaveImage();
    }
    if (host().savedLook.empty() || !_model) {
        return;
    }
    G::saveLookImages(*_model, {host().savedLook});
}

void CareLayer::leaveThroughMenu() {
    askToLeave({}, _record.remindImageData);
}

void CareLayer::beforeStory() {
    // The layer owns the brushes and the context only points to them weakly. Both have to be set
    // before configTools, which may copy the context into its closures.
    _brushSolid = engine::Sprite::create(kBrushLarge);
    _brushSolidMedium = engine::Sprite::create(kBrushMedium);
    _brushSolidSmall = engine::Sprite::create(kBrushSmall);
    _context.brushSolid = _brushSolid;
    _context.brushSolidMedium = _brushSolidMedium;
    _context.brushSolidSmall = _brushSolidSmall;

    makeScratchLayers();
    // A do-nothing default, so the winkEyes(true) call below has something to run when the level
    // installs no blinking of its own. Set after configTools, it would overwrite the level's
    // function.
    _model->winkEyes = [](bool) {};
    if (_record.configTools) {
        _record.configTools(_context);
    }
    _model->winkEyes(true);
    if (_record.modelProperty.isMoveEyes) {
        installEyeFollowing();
    }
}

void CareLayer::onExit() {
    _brushSolid.reset();
    _brushSolidMedium.reset();
    _brushSolidSmall.reset();
    Layer::onExit();
}

void CareLayer::makeScratchLayers() {
    _scratch.clear();
    for (const ScratchRow& row : _record.scratchData) {
        auto layer = ScratchLayer::create();
        layer->scratchOut = row.scratchOut;
        layer->scratchSprite = engine::Sprite::create(row.image);
        layer->setupScratch();
        layer->reset();
        const engine::Size size = layer->getContentSize();
        // Half the size is added to the row's x and y: a row at x 40 with a layer 100 wide is
        // positioned at 90.
        layer->setPosition({row.x + size.width / 2.0f, row.y + size.height / 2.0f});
        // The handler works on the layer it is given instead of capturing it, since a layer
        // holding a closure that owns the layer would never be freed.
        layer->onExitHandler = [](Layer& self) {
            engine::log("cleanup the scratch layer (tag %d) on exit", self.getTag());
            if (auto* scratch = dynamic_cast<ScratchLayer*>(&self)) {
                scratch->scratchSprite.reset();
            }
        };
        _model->addChild(layer, row.z, row.tag);
        _scratch.push_back(layer);
    }
}

void CareLayer::installEyeFollowing() {
    auto pupil = _model->getChildByTag(care_tag::pupilla);
    if (!pupil) {
        engine::log("care: no pupils to follow the touch");
        return;
    }
    // The resting place is read once and each later position is worked out from it, so the pupil
    // does not drift as the finger moves.
    const engine::Vec2 rest = pupil->getPosition();
    std::weak_ptr<engine::Node> weak = pupil;
    auto follow = [weak, rest](float x, float y) {
        if (auto p = weak.lock()) {
            // Only the direction of the touch counts, not its distance: the pupil sits kEyeRadius
            // from rest. A touch straight to the right gives theta 0, so x becomes rest.x +
            // kEyeRadius and y stays at rest.y.
            const float theta = std::atan2(y - rest.y, x - rest.x);
            p->setPosition({rest.x + config_tools::kEyeRadius * std::cos(theta),
                            rest.y + config_tools::kEyeRadius * std::sin(theta)});
        }
    };
    touchBeganHandler = [follow](Layer&, float x, float y) {
        follow(x, y);
        return true;
    };
    touchMovedHandler = [follow](Layer&, float x, float y) { follow(x, y); };
    touchEndedHandler = [weak, rest](Layer&, float, float) {
        if (auto p = weak.lock()) {
            p->setPosition(rest);
        }
    };
}
