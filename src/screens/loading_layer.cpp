/*
 * Runs the loading scene as a small state machine driven by a repeating counter. Entering hides
 * the banner and asks for the advertisement; the end of the transition starts the counter, the
 * delayed preload and the bar. Each tick checks whether the preload is done and no advertisement
 * is still awaited, while the end of a counting window is the fallback when none is reported. Both
 * paths meet in gotoNextScene, whose flag lets leaving start only once.
 */
#include "screens/loading_layer.h"

#include "core/ads_popup_manager.h"
#include "core/device.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/framed_bar.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "screens/loading_art.h"
#include "screens/screen_tags.h"
#include "toolkit/counter.h"
#include "toolkit/sprite_layer.h"

namespace {

constexpr float kAdDelay = 1.0f;
constexpr float kPreloadDelay = 0.3f;
constexpr float kBarDuration = 1.0f;
constexpr float kFadeDuration = 0.5f;

constexpr const char* kShowAdsKey = "loading.showFullScreenAds";
constexpr const char* kPreloadKey = "loading.preload";

}  // namespace

// Layout and counter are set up here and not in the constructor, because setCounterCallback calls
// shared_from_this(), which needs a shared_ptr that already owns the layer.
std::shared_ptr<Loading> Loading::create(const LoadingRequest& request) {
    auto layer = std::make_shared<Loading>(request);
    layer->initLayout();
    layer->initTimeCounter();
    return layer;
}

Loading::Loading(const LoadingRequest& request)
    : studio(request.studio),
      images(request.images),
      sounds(request.sounds),
      musics(request.musics),
      nextSceneCreateFunc(request.nextScene) {
    // Replaced before anything looks up art, so initLayout finds pictures and a bar position for a
    // code it knows.
    if (!isKnownLoadingStudio(studio)) {
        engine::log("loading: unknown studio \"%s\", using the ZEP art", studio.c_str());
        studio = "ZEP";
    }
    initAdType(request.adType);
    adHadShown = false;
    loadResourcesDone = false;
}

// The match is exact and case-sensitive. An absent adType is what lets onTick leave without
// waiting, so any other text means no advertisement and no delay.
void Loading::initAdType(const std::optional<std::string>& type) {
    // Where no advertisement can come there is nothing to wait for.
    if (type && (*type == "Interstitial" || *type == "CrossPromote") &&
        AdsPopupManager::sharedManager().offersFullScreenAds()) {
        adType = type;
    } else {
        adType.reset();
    }
}

void Loading::fetchImageResources() {
    const LoadingArt art = loadingArtFor(studio, G::isOrientationLandscape);
    backgroundImage = art.background;
    progressBgImage = art.barFrame;
    progressImage = art.barFill;
}

void Loading::fetchProgressBgPosition() {
    const engine::Vec2 place = loadingBarPositionFor(studio, G::isOrientationLandscape);
    progressBg_x = place.x;
    progressBg_y = place.y;
    progressBgScale = 1.0f;
}

void Loading::initLayout() {
    // Both fetches must come before layout(), which takes the picture names and the bar's place
    // from the fields they fill.
    fetchImageResources();
    fetchProgressBgPosition();
    layout({
        {.cls = layoutClass<SpriteLayer>,
         .image = backgroundImage,
         .x = 0,
         .y = 0,
         .z = screen_z::loadingBackground,
         .tag = screen_tag::loadingBackground,
         .touch = -1},
        {.cls = layoutClass<SpriteLayer>,
         .image = progressBgImage,
         .x = progressBg_x,
         .y = progressBg_y,
         .z = screen_z::loadingBarFrame,
         .tag = screen_tag::loadingBarFrame,
         .touch = -1,
         .scale = progressBgScale},
    });
    background =
        std::dynamic_pointer_cast<SpriteLayer>(getChildByTag(screen_tag::loadingBackground));
    progressBg = std::dynamic_pointer_cast<SpriteLayer>(getChildByTag(screen_tag::loadingBarFrame));
    // Without a frame there is nothing to attach the bar to; aProgress stays null and the code
    // that animates it skips it.
    if (!progressBg) {
        return;
    }
    aProgress =
        engine::addBarToFrame(*progressBg, {.image = progressImage, .tag = screen_tag::loadingBar});
}

// The counter is only created and wired here; it starts counting when the enter transition has
// finished.
void Loading::initTimeCounter() {
    timeCounter = Counter::create({.timeCount = kTimeCount, .tickStep = kTickStep});
    addChild(timeCounter);
    setCounterCallback();
}

void Loading::setCounterCallback() {
    // The counter is a child: its callbacks cannot outlive this layer, but the counter's
    // global timer is cancelled only by closeCounter, so guard with a weak reference anyway.
    std::weak_ptr<Loading> weakSelf = std::static_pointer_cast<Loading>(shared_from_this());
    timeCounter->setTickCallback([weakSelf](Counter&) {
        if (auto self = weakSelf.lock()) {
            self->onTick();
        }
    });
    timeCounter->setTickOverCallback([weakSelf](Counter&) {
        if (auto self = weakSelf.lock()) {
            self->onTickOver();
        }
    });
}

void Loading::showFullScreenAds() {
    if (!adType) {
        return;
    }
    const bool crossPromote = *adType == "CrossPromote";
    // The callback captures just the flag, not the layer. The delay runs from the call, so the
    // first request is timed from onEnter, before the counter opens.
    scheduleOnce(
        [crossPromote](float) {
            auto& ads = AdsPopupManager::sharedManager();
            if (crossPromote) {
                ads.showInterstitialCrossPromote();
            } else {
                ads.showInterstitial();
            }
        },
        kAdDelay, kShowAdsKey);
}

void Loading::onEnter() {
    Layer::onEnter();
    AdsPopupManager::sharedManager().hideBannerAd();
    showFullScreenAds();
}

void Loading::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (timeCounter) {
        timeCounter->openCounter();
    }
    scheduleOnce(
        [this](float) {
            // Atlas frames nothing shows any more hold their textures: dropped first.
            engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
            const int purged = engine::TextureCache::getInstance().removeUnusedTextures();
            engine::log("loading: %d unused textures purged", purged);
            // Loading comes after the purge: freshly preloaded textures are not shown by anything
            // yet and could otherwise be dropped as unused.
            G::loadResources(images, sounds, musics);
            // Set last, since onTick takes it as permission to leave.
            loadResourcesDone = true;
        },
        kPreloadDelay, kPreloadKey);
    // The bar runs on its own clock, 0 to 100 in one second, and does not measure the preload.
    // Without an advertisement the scene can leave at about 0.4 s, before the bar is full.
    if (aProgress) {
        aProgress->runAction(engine::ProgressFromTo::create(kBarDuration, 0.0f, 100.0f));
    }
}

void Loading::onExit() {
    if (timeCounter) {
        // Closing is needed here because the counter's global timer would otherwise keep running
        // after the layer has left.
        timeCounter->closeCounter();
    }
    Layer::onExit();
}

void Loading::onTick() {
    if (!loadResourcesDone) {
        return;
    }
    // With an advertisement wanted, ticks keep passing until adHadShown is set from outside this
    // class; if that never happens, onTickOver ends the wait.
    if (!adType || adHadShown) {
        gotoNextScene();
    }
}

void Loading::onTickOver() {
    if (hadDone) {
        return;
    }
    // The second window to run out leaves whether or not an advertisement was seen, so the wait is
    // bounded.
    if (hadRetried) {
        gotoNextScene();
        return;
    }
    hadRetried = true;
    // The repeated request also waits 1 s, so with a first window of 3.1 s it goes out at about
    // 4.1 s, and the second window ends at about 6.2 s.
    showFullScreenAds();
    timeCounter->openCounter();
}

void Loading::gotoNextScene() {
    if (hadDone) {
        return;
    }
    // Set before the fade because the counter is still open: ticks arriving during the 0.5 s fade
    // would otherwise start it again.
    hadDone = true;
    if (progressBg) {
        progressBg->setVisible(false);
    }
    // The background carries the fade action, so without it the scene is replaced at once.
    if (!background) {
        replaceWithNextScene();
        return;
    }
    std::weak_ptr<Loading> weakSelf = std::static_pointer_cast<Loading>(shared_from_this());
    background->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeDuration),
                                                   engine::CallFunc::create([weakSelf] {
                                                       if (auto self = weakSelf.lock()) {
                                                           self->replaceWithNextScene();
                                                       }
                                                   })));
}

void Loading::replaceWithNextScene() {
    if (_sceneReplaced) {
        return;
    }
    // Set before the factory is called, so the factory runs at most once. If it is empty or
    // returns null, this scene stays and no further attempt is made.
    _sceneReplaced = true;
    std::shared_ptr<engine::Scene> next = nextSceneCreateFunc ? nextSceneCreateFunc() : nullptr;
    if (!next) {
        engine::log("loading: the next scene could not be built, staying");
        return;
    }
    engine::Director::getInstance().replaceScene(next);
}
