#pragma once

// Loading: the layer of the loading scene. It shows the studio's loading picture with a
// progress bar, purges the textures nothing uses any more, preloads what the request names,
// may ask for a full-screen advertisement and wait for it, and then fades out and replaces the
// running scene with the next one, which it builds by calling the request's factory.
//
// Timing, from the end of the enter transition (ticks of 0.1 s from its counter):
// - without an advertisement it leaves at the first tick after the preload (about 0.4 s);
// - with one, it leaves at the first tick after the scene's advertising hook has seen
//   "interstitialDidShow" (the game is paused while the advertisement is up);
// - when nothing is reported, each window ends after 31 ticks (3.1 s); the advertisement is
//   asked for once more and the second window ends the same way: it leaves after about 6.2 s.
// Leaving fades the background out over 0.5 s, then builds the next scene once and replaces
// the running scene with it, without a transition.

#include <memory>
#include <optional>
#include <string>

#include "screens/loading_request.h"
#include "toolkit/layer.h"

namespace engine {
class ProgressTimer;
class Scene;
}  // namespace engine

class Counter;
class SpriteLayer;

class Loading : public Layer {
  public:
    static constexpr int kTimeCount = 30;
    static constexpr float kTickStep = 0.1f;

    static std::shared_ptr<Loading> create(const LoadingRequest& request);
    explicit Loading(const LoadingRequest& request);

    std::string studio;
    G::PathList images;
    G::PathList sounds;
    G::PathList musics;
    std::function<std::shared_ptr<engine::Scene>()> nextSceneCreateFunc;
    // "Interstitial" or "CrossPromote"; absent for anything else, and where the advertising
    // service offers no full-screen advertisements.
    std::optional<std::string> adType;
    // Set by the scene's advertising hook when an interstitial has shown.
    bool adHadShown = false;
    bool loadResourcesDone = false;
    // Leaving has started; it happens once.
    bool hadDone = false;
    // The advertisement has been asked for a second time.
    bool hadRetried = false;
    std::shared_ptr<Counter> timeCounter;

    // Pictures chosen at construction.
    std::string backgroundImage;
    std::string progressImage;
    std::string progressBgImage;
    // Lower-left corner of the bar frame, and its scale.
    float progressBg_x = 0.0f;
    float progressBg_y = 0.0f;
    float progressBgScale = 1.0f;
    std::shared_ptr<SpriteLayer> background;
    std::shared_ptr<SpriteLayer> progressBg;
    std::shared_ptr<engine::ProgressTimer> aProgress;

    void initAdType(const std::optional<std::string>& type);
    void initTimeCounter();
    void fetchProgressBgPosition();
    void fetchImageResources();
    void initLayout();
    // Asks for the advertisement of the ad type, 1 s later.
    void showFullScreenAds();
    // Starts leaving (once): hides the bar, fades the background, then replaces the scene.
    void gotoNextScene();
    void setCounterCallback();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // The counter's callbacks.
    void onTick();
    void onTickOver();

  private:
    // Builds the next scene and replaces the running one with it.
    void replaceWithNextScene();
    bool _sceneReplaced = false;
};
