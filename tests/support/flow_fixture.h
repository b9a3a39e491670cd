#pragma once

// Test set-up for the scenes that run through the loading scene (home, popups, minigames): a
// fixed-step director on a device profile, the generated assets, the recording audio backend, a
// writable directory of its own, and scripted doubles of the advertising service and the native
// bridge. Advertising events are routed as start-up routes them: to the running scene's hook, and
// the pausing and resuming events pause and resume the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ads_popup_manager.h"
#include "core/app_state.h"
#include "core/canvas.h"
#include "core/device.h"
#include "core/scene_ad_hook.h"
#include "core/utils.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/key_value_store.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"
#include "screens/journey_progress.h"
#include "screens/scene_loading.h"
#include "support/audio_events.h"
#include "support/null_services.h"
#include "support/temp_dir.h"
#include "toolkit/button_layer.h"
#include "toolkit/game_pass.h"
#include "toolkit/layer.h"
#include "toolkit/scene_services.h"

namespace flow_test {

struct DeviceProfile {
    const char* name;
    engine::Size frame;
    engine::Size design;
    G::Target target = G::Target::DesktopPlayer;
};

inline const DeviceProfile kIphone4{"iphone4", {640, 960}, {640, 960}};
inline const DeviceProfile kIphone5{"iphone5", {640, 1136}, {640, 1136}};
inline const DeviceProfile kIpad{"ipad", {1536, 2048}, {768, 1024}};
inline const DeviceProfile kIphone4Landscape{"iphone4-landscape", {960, 640}, {960, 640}};
inline const DeviceProfile kIphone5Landscape{"iphone5-landscape", {1136, 640}, {1136, 640}};
inline const DeviceProfile kIpadLandscape{"ipad-landscape", {2048, 1536}, {1024, 768}};
// A phone taller than its design: the canvas lies between strips above and below it.
inline const DeviceProfile kIphone4Tall{"iphone4-tall", {640, 1280}, {640, 960}};

// Records every request; shows nothing by itself. `onRequest` lets a test script what the
// network reports when a full-screen advertisement is asked for.
class ScriptedAds : public test_support::NullAds {
  public:
    std::vector<std::string> calls;
    bool banner = false;
    // False plays a release without advertising.
    bool fullScreenAds = true;
    std::function<void(const std::string& request)> onRequest;

    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    void preloadAllAds() override { calls.push_back("preloadAllAds"); }
    void showBannerAd() override {
        calls.push_back("showBannerAd");
        banner = true;
    }
    void hideBannerAd() override {
        calls.push_back("hideBannerAd");
        banner = false;
    }
    bool bannerIsShowing() override { return banner; }
    bool offersFullScreenAds() override { return fullScreenAds; }
    void showInterstitial() override { request("showInterstitial"); }
    void showInterstitialCrossPromote() override { request("showInterstitialCrossPromote"); }
    void showNewsBlast() override { request("showNewsBlast"); }

  private:
    void request(const std::string& name) {
        calls.push_back(name);
        if (onRequest) {
            onRequest(name);
        }
    }
};

// The native bridge: pausing stops the director; dialogs and the album keep their callbacks
// for the test to answer.
class ScriptedUtils : public test_support::NullUtils {
  public:
    struct MessageBox {
        std::string title;
        std::string message;
        std::string button;
        std::function<void()> callback;
    };
    std::vector<MessageBox> messageBoxes;
    std::vector<std::string> albumPaths;
    AnswerCallback albumCallback;

    bool isFileExist(const std::string& path) override {
        return engine::FileUtils::getInstance().isFileExist(path);
    }
    void pauseGame() override { engine::Director::getInstance().pause(); }
    void resumeGame() override { engine::Director::getInstance().resume(); }
    void setColorDim(engine::Node&, bool) override { ++dimCalls; }
    void messageBox(const std::string& title, const std::string& message, const std::string& button,
                    std::function<void()> callback) override {
        messageBoxes.push_back({title, message, button, std::move(callback)});
    }
    void saveToPhotosAlbum(const std::string& path, AnswerCallback callback) override {
        albumPaths.push_back(path);
        albumCallback = std::move(callback);
    }

    int dimCalls = 0;
};

inline constexpr double kFrame = 1.0 / 60.0;

class FlowTest : public ::testing::Test {
  protected:
    void SetUp() override { useDevice(kIphone4); }

    void TearDown() override {
        engine::Director::resetInstance();
        Utils::install(nullptr);
        AdsPopupManager::install(nullptr);
        engine::AudioEngine::getInstance().reset();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::resetInstance();
        engine::KeyValueStore::resetInstance();
        G::resetGlobals();
        Layer::setGlobalTouchIntercepted(false);
        std::error_code ec;
        std::filesystem::remove_all(writable, ec);
    }

    // A fresh director, globals and services for the device.
    void useDevice(const DeviceProfile& device) {
        engine::Director::resetInstance();
        auto& director = engine::Director::getInstance();
        director.setFrameSize(device.frame);
        director.setDesignResolutionSize(device.design.width, device.design.height,
                                         engine::ResolutionPolicy::FixedWidth);
        G::resetGlobals();
        G::loadDeviceGlobals(G::displayEnvironmentFromDirector(device.target));
        G::setDesignResolutionSize(device.design.width, device.design.height);
        Layer::setGlobalTouchIntercepted(false);

        engine::FileUtils::resetInstance();
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(SAFARI_RESOURCE_ROOT);
        files.addSearchPath("assets/iPhone");
        if (writable.empty()) {
            writable = test_support::uniqueTempDir("flow-test");
        }
        files.setWritablePath(writable.string() + "/");
        engine::KeyValueStore::resetInstance();

        engine::AudioEngine::getInstance().reset();
        engine::TextureCache::getInstance().removeAllTextures();

        utils = std::make_shared<ScriptedUtils>();
        Utils::install(utils);
        ads = std::make_shared<ScriptedAds>();
        AdsPopupManager::install(ads);
        ads->registerScriptCallback(
            [](const std::string& event, const std::string&) { routeAdEvent(event); });
        scene_loading::studio = "ZEP";
        elapsed = 0;
    }

    // What start-up's advertising handler does with an event.
    static void routeAdEvent(const std::string& event) {
        auto& director = engine::Director::getInstance();
        if (event == "interstitialDidShow" || event == "interstitialDidDismiss" ||
            event == "rewardedVideoDidDismiss") {
            if (auto scene = director.getRunningScene()) {
                if (auto hook = G::adEventHandler(*scene)) {
                    hook(event);
                }
            }
        }
        if (event == "interstitialDidShow" || event == "newsblastDidShow") {
            Utils::sharedUtils().pauseGame();
        } else if (event == "interstitialDidDismiss" || event == "newsblastDidClickOK") {
            Utils::sharedUtils().resumeGame();
        }
    }

    void report(const std::string& event) { ads->deliverEvent(event); }
    // As the network does: the event arrives between frames.
    void reportLater(const std::string& event) {
        std::weak_ptr<ScriptedAds> weakAds = ads;
        engine::Director::getInstance().postTask([weakAds, event] {
            if (auto a = weakAds.lock()) {
                a->deliverEvent(event);
            }
        });
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::getInstance().stepFrames(1, static_cast<float>(kFrame));
            elapsed += kFrame;
        }
    }
    void stepSeconds(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5)); }
    // Steps until the condition holds (or the limit passes); returns the time it took.
    double stepUntil(const std::function<bool()>& condition, double limit = 20.0) {
        const double start = elapsed;
        while (!condition() && elapsed - start < limit) {
            step();
        }
        return elapsed - start;
    }

    bool touch(TouchPhase phase, const engine::Vec2& point) {
        return engine::Director::getInstance().dispatchTouch(phase, point);
    }
    void tapAt(const engine::Vec2& point) {
        touch(TouchPhase::Began, point);
        touch(TouchPhase::Ended, point);
    }
    static engine::Vec2 worldCentre(const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    }
    // Presses a button (a tap on its centre) and lets its press pulse end.
    void press(const std::shared_ptr<engine::Node>& button) {
        ASSERT_NE(button, nullptr);
        tapAt(worldCentre(*button));
        stepSeconds(0.25);
    }

    // The topmost popup presented on the layer (z-order of the presenter), or null.
    static std::shared_ptr<Layer> popupOn(const Layer& root) {
        std::shared_ptr<Layer> found;
        for (const auto& child : root.getChildren()) {
            if (child->getLocalZOrder() == G::kPopupPriority) {
                found = std::dynamic_pointer_cast<Layer>(child);
            }
        }
        return found;
    }
    // A button of a popup's panel (popup_tag::panel), by tag; null when the popup,
    // its panel or the button is missing.
    static std::shared_ptr<ButtonLayer> panelButton(const std::shared_ptr<Layer>& popup, int tag) {
        if (!popup) {
            return nullptr;
        }
        auto panel = popup->getChildByTag(popup_tag::panel);
        return panel ? std::dynamic_pointer_cast<ButtonLayer>(panel->getChildByTag(tag)) : nullptr;
    }

    std::shared_ptr<engine::Scene> runningScene() const {
        return engine::Director::getInstance().getRunningScene();
    }

    // Steps until the running scene's root layer is a `Root` (at most `limit` seconds); that
    // layer, or null.
    template <class Root>
    std::shared_ptr<Root> stepUntilRootIs(double limit) {
        std::shared_ptr<Root> root;
        stepUntil(
            [&] {
                auto running = runningScene();
                if (running && !running->getChildren().empty()) {
                    root = std::dynamic_pointer_cast<Root>(running->getChildren().front());
                }
                return root != nullptr;
            },
            limit);
        return root;
    }

    // "STEP_INDEX" as an earlier visit left it: stored and on disk.
    static void storeStepIndex(int value) {
        auto& store = engine::KeyValueStore::getInstance();
        store.setIntegerForKey(journey::kStepIndexKey, value);
        store.flush();
    }
    static int storedStepIndex() {
        return engine::KeyValueStore::getInstance().getIntegerForKey(journey::kStepIndexKey);
    }
    // "STEP_INDEX" as the store file on disk holds it; -1 when absent.
    int stepIndexOnDisk() const {
        std::ifstream in(writable / "keyvalues.json");
        const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
        return stored.is_object() ? stored.value(journey::kStepIndexKey, -1) : -1;
    }

    // How many times the sound effect was played.
    int soundCount(const std::string& path) const {
        return static_cast<int>(
            test_support::audioEvents(engine::AudioEvent::Kind::PlayEffect, path).size());
    }

    std::shared_ptr<ScriptedUtils> utils;
    std::shared_ptr<ScriptedAds> ads;
    std::filesystem::path writable;
    // Game time since useDevice, in seconds.
    double elapsed = 0;
};

// A running scene whose root layer dispatches touches to a responder covering the screen,
// which counts the touches that get past whatever a test puts above it.
class CoveredSceneTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        scene = engine::Scene::create();
        root = Layer::create();
        root->setContentSize(G::canvasSize);
        scene->addChild(root);
        engine::Director::getInstance().runWithScene(scene);
        root->enableTouchDispatching(true);
        below = Layer::create();
        below->setContentSize(G::canvasSize);
        below->tapHandler = [this](Layer&) { ++tapsBelow; };
        root->addChild(below);
        root->addToTouchResponders(below);
    }

    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<Layer> root;
    std::shared_ptr<Layer> below;
    int tapsBelow = 0;
};

}  // namespace flow_test
