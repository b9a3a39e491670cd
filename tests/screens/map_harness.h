#pragma once

// Harness of the screen tests: a fixed-step director on an iPhone-4 class screen, the game's
// generated assets, the key-value store in a temporary writable directory, the silent audio
// engine, the player's own native bridge with its alerts recorded, and a do-nothing
// advertising service.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/ads_popup_manager.h"
#include "core/app_state.h"
#include "core/canvas.h"
#include "core/device.h"
#include "core/utils.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "native/desktop_utils.h"
#include "native/settings.h"
#include "support/audio_events.h"
#include "support/null_services.h"
#include "toolkit/button_layer.h"
#include "toolkit/layer.h"
#include "toolkit/menu_layer.h"
#include "toolkit/scene_services.h"

namespace map_test {

using test_support::playedEffects;

// The desktop player's native bridge (its transparent-pixel test among the rest, headless: links
// are only logged); alerts are recorded and answered by the test.
class FakeUtils : public native::DesktopUtils {
  public:
    struct Alert {
        std::string title, message, button1, button2;
        AnswerCallback callback;
    };
    std::vector<Alert> alerts;

    void startAlertView(const std::string& title, const std::string& message, const std::string& b1,
                        const std::string& b2, AnswerCallback callback) override {
        alerts.push_back({title, message, b1, b2, std::move(callback)});
    }
};

using FakeAds = test_support::NullAds;

inline constexpr float kFrame = 1.0f / 60.0f;

class MapHarnessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        writable_ = std::filesystem::temp_directory_path() /
                    ("screens-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(writable_);

        engine::Director::resetInstance();
        auto& director = engine::Director::getInstance();
        director.setFrameSize({640.0f, 960.0f});
        director.setDesignResolutionSize(640.0f, 960.0f, engine::ResolutionPolicy::ShowAll);
        G::resetGlobals();
        G::loadDeviceGlobals({G::Target::DesktopPlayer, {640, 960}, {640, 960}, {0, 0}});
        G::setDesignResolutionSize(640.0f, 960.0f);
        G::isSoundMute = false;
        Layer::setGlobalTouchIntercepted(false);

        engine::FileUtils::resetInstance();
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(SAFARI_RESOURCE_ROOT);
        files.addSearchPath("assets/iPhone");
        files.setWritablePath(writable_.string() + "/");
        engine::KeyValueStore::resetInstance();
        engine::AudioEngine::getInstance().reset();
        engine::AudioEngine::getInstance().clearEvents();

        native::settings() = native::Settings{};
        native::settings().headless = true;
        utils = std::make_shared<FakeUtils>();
        Utils::install(utils);
        ads = std::make_shared<FakeAds>();
        AdsPopupManager::install(ads);
        ButtonLayer::defaultTouchSound.clear();
    }

    void TearDown() override {
        engine::Director::resetInstance();
        engine::KeyValueStore::resetInstance();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        Utils::install(nullptr);
        utils.reset();
        native::settings() = native::Settings{};
        AdsPopupManager::install(nullptr);
        ButtonLayer::defaultTouchSound.clear();
        MenuLayer::rateUsPage = nullptr;
        G::soundMute(false);
        G::resetGlobals();
        Layer::setGlobalTouchIntercepted(false);
        engine::FileUtils::resetInstance();
        std::error_code ec;
        std::filesystem::remove_all(writable_, ec);
    }

    // --- Clock and touches (world points) ---
    void step(int frames) { engine::Director::getInstance().stepFrames(frames, kFrame); }
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    bool touch(TouchPhase phase, engine::Vec2 p) {
        return engine::Director::getInstance().dispatchTouch(phase, p);
    }
    void tap(engine::Vec2 p) {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }
    // Where a node's centre is on the screen.
    static engine::Vec2 worldCentre(const engine::Node& node) {
        const engine::Size s = node.getContentSize();
        return node.convertToWorldSpace({s.width / 2.0f, s.height / 2.0f});
    }

    // --- The store ---
    // Values as the game sees them, and as they are on disk (what a restart would read).
    static engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
    engine::KeyValueStore onDisk() const {
        return engine::KeyValueStore((writable_ / engine::KeyValueStore::kFileName).string());
    }
    // Progress left by earlier runs.
    void storeProgress(int stepIndex, int carPosition) {
        store().setIntegerForKey("STEP_INDEX", stepIndex);
        store().setIntegerForKey("CAR_POSTITION", carPosition);
        store().flush();
    }
    bool storeFileExists() const {
        return std::filesystem::exists(writable_ / engine::KeyValueStore::kFileName);
    }

    std::shared_ptr<FakeUtils> utils;
    std::shared_ptr<FakeAds> ads;

  private:
    std::filesystem::path writable_;
};

}  // namespace map_test
