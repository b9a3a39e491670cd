/*
 * Builds the world that a toolkit test runs in and tears it down again. SetUp installs recording
 * doubles behind Utils and AdsPopupManager, then puts a root layer in a running scene; TearDown
 * clears the same process-wide state so that nothing carries over to the next test. A test drives
 * the code through the touch and step helpers, which go through the Director singleton, and then
 * reads what the doubles recorded. Time moves only as far as a test steps it through these
 * helpers.
 */
#pragma once

// Shared test set-up: a fixed-step director running one scene whose root layer receives the
// engine's touches, and scripted doubles of the native bridge and the advertising service.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ads_popup_manager.h"
#include "core/app_state.h"
#include "core/device.h"
#include "core/utils.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "support/null_services.h"
#include "toolkit/layer.h"

namespace toolkit_test {

class FakeUtils : public test_support::NullUtils {
  public:
    struct DimCall {
        // Not owned: compare it for identity, since the node may be gone by the time the record is
        // read.
        const engine::Node* node;
        bool on;
    };
    std::vector<DimCall> dimCalls;
    // Answers transparentHitTest; records the points it was asked about.
    std::function<bool(const engine::Vec2&)> transparentAt = [](const engine::Vec2&) {
        return false;
    };
    std::vector<engine::Vec2> transparentQueries;
    std::vector<std::string> alertMessages;
    // The double never answers an alert itself. A test invokes this to play the user's choice; it
    // is empty until the first alert, and each later alert replaces it.
    AnswerCallback lastAlertCallback;

    bool transparentHitTest(const engine::Node&, const engine::Vec2& local) override {
        transparentQueries.push_back(local);
        return transparentAt(local);
    }
    // Only records the request, in call order; the node's colour is left alone.
    void setColorDim(engine::Node& node, bool on) override { dimCalls.push_back({&node, on}); }
    void startAlertView(const std::string&, const std::string& message, const std::string&,
                        const std::string&, AnswerCallback callback) override {
        alertMessages.push_back(message);
        lastAlertCallback = std::move(callback);
    }
};

class FakeAds : public test_support::NullAds {
  public:
    bool showing = false;
    int showCalls = 0;
    int hideCalls = 0;

    void showBannerAd() override {
        // Counts calls, not changes of state, so showing a banner twice in a row gives 2.
        ++showCalls;
        showing = true;
    }
    void hideBannerAd() override {
        ++hideCalls;
        showing = false;
    }
    bool bannerIsShowing() override { return showing; }
};

inline constexpr float kFrame = 1.0f / 60.0f;

// A running scene of the design size 640 x 960 with a root layer that dispatches touches.
class ToolkitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::resetInstance();
        auto& director = engine::Director::getInstance();
        // Frame and design sizes match, so ShowAll has nothing to scale or letterbox.
        director.setFrameSize({640.0f, 960.0f});
        director.setDesignResolutionSize(640.0f, 960.0f, engine::ResolutionPolicy::ShowAll);
        G::resetGlobals();
        G::isBackground = false;
        Layer::setGlobalTouchIntercepted(false);
        utils = std::make_shared<FakeUtils>();
        Utils::install(utils);
        ads = std::make_shared<FakeAds>();
        AdsPopupManager::install(ads);

        scene = engine::Scene::create();
        root = Layer::create();
        scene->addChild(root);
        director.runWithScene(scene);
        root->enableTouchDispatching(true);
    }

    void TearDown() override {
        // The scene goes while the doubles are still installed, so code that runs as nodes are
        // destroyed can still reach them.
        root.reset();
        scene.reset();
        engine::Director::resetInstance();
        Utils::install(nullptr);
        AdsPopupManager::install(nullptr);
        G::resetGlobals();
        G::isBackground = false;
        Layer::setGlobalTouchIntercepted(false);
    }

    // Touches through the engine's entry point, at world (design) points.
    bool touch(TouchPhase phase, float x, float y) {
        return engine::Director::getInstance().dispatchTouch(phase, {x, y});
    }
    bool down(float x, float y) { return touch(TouchPhase::Began, x, y); }
    void move(float x, float y) { touch(TouchPhase::Moved, x, y); }
    void up(float x, float y) { touch(TouchPhase::Ended, x, y); }
    void tap(float x, float y) {
        // No frame is stepped between press and release.
        down(x, y);
        up(x, y);
    }

    void step(int frames) { engine::Director::getInstance().stepFrames(frames, kFrame); }
    // Adding 0.5 rounds to the nearest frame: 0.33 s gives 19.8 + 0.5 = 20.3, so 20 frames, where
    // plain truncation would give 19.
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A touchable layer of the given box, in root coordinates, added to `dispatcher`.
    std::shared_ptr<Layer> addResponder(const std::shared_ptr<Layer>& dispatcher, float x, float y,
                                        float w, float h, int priority = 0) {
        auto layer = Layer::create();
        layer->setContentSize({w, h});
        layer->setPosition({x, y});
        layer->setTouchPriority(priority);
        dispatcher->addChild(layer);
        // Being a child and being a responder are registered separately; the priority is already
        // set by this point.
        dispatcher->addToTouchResponders(layer);
        return layer;
    }

    std::shared_ptr<FakeUtils> utils;
    std::shared_ptr<FakeAds> ads;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<Layer> root;
};

}  // namespace toolkit_test
