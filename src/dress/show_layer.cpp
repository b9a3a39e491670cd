/*
 * Puts the saved looks on a stage where each can be dragged, with a camera and a map button in
 * front. The root layer holds the two buttons and one show layer, and that inner layer holds what
 * belongs in the photo. Looks are read from their files while the layer is built, and a file that
 * is missing or unreadable leaves its look out. Music, voice and banner wait for the first
 * onEnter(), and the way back runs through the host's callback.
 */
#include "dress/show_layer.h"

#include <filesystem>

#include "core/ads_popup_manager.h"
#include "core/canvas.h"
#include "core/utils.h"
#include "core/value_pickers.h"
#include "dress/scene_popups.h"
#include "dress/scene_show.h"
#include "dress/show_data.h"
#include "engine/audio_engine.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "toolkit/button_layer.h"
#include "toolkit/saved_look.h"
#include "toolkit/sparkle_particles.h"
#include "toolkit/sprite_layer.h"

namespace {

constexpr const char* kBannerKey = "show.banner";
constexpr const char* kInterstitial = "Interstitial";
// The sparkles stand this far below the top of the stage.
constexpr float kSparkleFromTop = 150.0f;

// The corners of the camera and map buttons (lower-left), as on the dress-up bench.
const G::ByClass<engine::Vec2> kCameraCorner{{5, 730}, {5, 911}, {10, 825}};
const G::ByClass<engine::Vec2> kMapCorner{{530, 730}, {530, 911}, {644, 825}};

}  // namespace

// build() takes weak pointers to the layer, so it runs only after make_shared has given it an
// owner.
std::shared_ptr<ShowLayer> ShowLayer::create(LevelHost host) {
    auto layer = std::make_shared<ShowLayer>(std::move(host));
    layer->build();
    return layer;
}

ShowLayer::ShowLayer(LevelHost host) : _host(std::move(host)) {}

void ShowLayer::build() {
    setContentSize(G::canvasSize);
    setPosition(G::canvasOrigin);
    enableTouchDispatching(true);
    enableKeypadHandling(true);
    const engine::Vec2 middle{G::canvasSize.width / 2.0f, G::canvasSize.height / 2.0f};

    // Behind the buttons; a responder that passes every touch on.
    _show = Layer::create();
    _show->setContentSize(G::canvasSize);
    _show->swallowTouch = false;
    addChild(_show, dress_z::show);
    _show->setTouchPriority(kLookPriority);
    // Registered before the looks at the same priority, so it is tried after them: the last one
    // registered comes first.
    addToTouchResponders(_show);

    auto stage = engine::Sprite::create(show_data::kStage.pick());
    stage->setPosition(middle);
    _show->addChild(stage, dress_z::showStage, dress_tag::showStage);

    auto sparkles = engine::ParticleSystem::create(sparkleParticles());
    sparkles->setPosition({middle.x, G::canvasSize.height - kSparkleFromTop});
    _show->addChild(sparkles, dress_z::showSparkle);

    // Canvas-sized, so the looks' centres are screen points.
    auto holder = Layer::create();
    holder->setContentSize(G::canvasSize);
    _show->addChild(holder, dress_z::showHolder);
    addLooks(*holder);

    // The buttons are children of this layer, so their handlers hold it weakly to avoid a cycle.
    std::weak_ptr<ShowLayer> weak = std::static_pointer_cast<ShowLayer>(sharedLayer());
    auto camera = addButton(show_data::kCameraImage, show_data::kCameraSound,
                            kCameraCorner.pick().x, kCameraCorner.pick().y, dress_tag::showCamera);
    camera->clickHandler = [weak](ButtonLayer&) {
        if (auto self = weak.lock()) {
            self->takePhoto();
        }
    };
    auto map = addButton(show_data::kMapImage, show_data::kMapSound, kMapCorner.pick().x,
                         kMapCorner.pick().y, dress_tag::showMap);
    map->clickHandler = [weak](ButtonLayer&) {
        if (auto self = weak.lock()) {
            self->askForMap();
        }
    };
}

// Registers the looks in table order, which decides the touch order because they share one
// priority; the drawing order comes from each entry's z.
void ShowLayer::addLooks(Layer& holder) {
    auto& files = engine::FileUtils::getInstance();
    for (const show_data::Look& entry : show_data::kLooks) {
        const std::string path =
            (std::filesystem::path(files.getWritablePath()) / entry.file).string();
        if (!Utils::sharedUtils().isFileExist(path)) {
            continue;
        }
        // A look saved again since the last visit is read again; one that cannot be read (or is
        // larger than a look of this device) is left out like a missing one.
        auto& textures = engine::TextureCache::getInstance();
        // The cache is keyed by path and a new look is written under the same name, so the earlier
        // picture would come back if it stayed cached.
        textures.removeTextureForKey(path);
        auto texture = textures.tryAddImage(path, G::savedLookBounds(), G::savedLookMaxBytes());
        if (!texture || texture->isEmpty()) {
            engine::log("show: the look %s could not be read", entry.file);
            continue;
        }
        // A look is the canvas of its device, whatever its pixels: shown canvas-sized.
        auto sprite = engine::Sprite::createWithTexture(texture);
        const engine::Size pixels = sprite->getContentSize();
        // Each axis has its own factor: a picture 1280 pixels wide on a canvas 640 wide gets 0.5.
        // An empty texture, turned away above, would make this divide by zero.
        sprite->setScale(G::canvasSize.width / pixels.width, G::canvasSize.height / pixels.height);
        auto look = SpriteLayer::create(G::canvasSize.width, G::canvasSize.height);
        look->autosize = false;
        look->setSprite(sprite);
        look->setPosition(entry.centre.pick());
        look->setScale(entry.scale.pick());
        look->touchThroughTransparentStrict = true;
        look->moveOnTouch = true;
        look->setTouchPriority(kLookPriority);
        look->setName(entry.file);
        holder.addChild(look, entry.z);
        addToTouchResponders(look);
        _looks.push_back(look);
    }
    engine::log("show: %zu looks on the stage", _looks.size());
}

// Null for a look that was left off the stage, so the result needs a check.
std::shared_ptr<SpriteLayer> ShowLayer::look(const std::string& file) const {
    for (const auto& entry : _looks) {
        if (entry->getName() == file) {
            return entry;
        }
    }
    return nullptr;
}

std::shared_ptr<ButtonLayer> ShowLayer::addButton(const char* image, const char* sound, float x,
                                                  float y, int tag) {
    auto button = ButtonLayer::create(image);
    button->touchSound = sound;
    // Acts when the finger is lifted.
    button->doClickHandlerOnTouchEnded = true;
    const engine::Size size = button->getContentSize();
    // The table gives the lower-left corner but a position is a centre: a button 80 wide at x 5
    // stands at x 45.
    button->setPosition({x + size.width / 2.0f, y + size.height / 2.0f});
    button->setTouchPriority(kButtonPriority);
    addChild(button, dress_z::showButton, tag);
    addToTouchResponders(button);
    return button;
}

void ShowLayer::takePhoto() {
    // The buttons hang on the root and not on the show layer, so they stay out of the photo.
    dress_popups::showPhoto(sharedLayer(), *_show);
}

void ShowLayer::askForMap() {
    // The answer comes later, so the layer is held weakly and a "yes" after it has gone does
    // nothing.
    std::weak_ptr<ShowLayer> weak = std::static_pointer_cast<ShowLayer>(sharedLayer());
    dress_popups::askBeforeLeaving(sharedLayer(), [weak] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        if (self->_host.backToMap) {
            self->_host.backToMap(std::string(kInterstitial));
        } else {
            engine::log("show: no way back to the map");
        }
    });
}

void ShowLayer::onEnter() {
    Layer::onEnter();
    // onEnter() can run more than once for a layer; the flag keeps a later entry from restarting
    // the music and voice or scheduling the banner again.
    if (_entered) {
        return;
    }
    _entered = true;
    auto& audio = engine::AudioEngine::getInstance();
    audio.stopBackgroundMusic(true);
    audio.playBackgroundMusic(show_data::kMusic, true);
    audio.playEffect(show_data::kClosingVoice);
    scheduleOnce([](float) { AdsPopupManager::sharedManager().showBannerAd(); },
                 show_data::kBannerDelay, kBannerKey);
}

namespace scene_show {

std::shared_ptr<engine::Scene> create(const LevelHost& host) {
    auto scene = engine::Scene::create();
    // The layer keeps its own copy of the host, so the caller's need not outlive the scene.
    scene->addChild(ShowLayer::create(host));
    return scene;
}

}  // namespace scene_show
