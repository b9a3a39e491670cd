#pragma once

// The dress-up and show scenes on the fixed-step director, with a host that records the ways
// out and raises the stored progress as the journey does, and a bridge whose transparent-pixel
// test is the native one.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dress/dress_layer.h"
#include "dress/dress_level.h"
#include "dress/dress_level_parts.h"
#include "dress/scene_dress.h"
#include "dress/scene_show.h"
#include "dress/show_layer.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/image_io.h"
#include "engine/key_value_store.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "native/transparent_hit_test.h"
#include "screens/journey_progress.h"
#include "support/flow_fixture.h"
#include "toolkit/button_layer.h"
#include "toolkit/config_popup.h"
#include "toolkit/dress_bench.h"
#include "toolkit/level_host.h"
#include "toolkit/scroll_layer.h"

namespace dress_test {

using namespace flow_test;  // NOLINT(google-build-using-namespace): test fixture names

// The scripted bridge (the flow fixture's answers "not transparent" everywhere), answering the
// transparent-pixel test from the drawn pictures with the desktop bridge's own test.
class PixelUtils : public ScriptedUtils {
  public:
    bool transparentHitTest(const engine::Node& node, const engine::Vec2& localPoint) override {
        return native::isTransparentAt(node, localPoint);
    }
};

class DressTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        installPixelUtils();
    }

    void useDeviceWithPixels(const DeviceProfile& device) {
        useDevice(device);
        installPixelUtils();
    }

    // The host the app's station table gives `station`: dress-up stations ask for an
    // interstitial on the way to the map.
    LevelHost host(int station = 0) {
        return LevelHost{
            .raiseProgress = [](int number) { journey::raiseStepIndex(number); },
            .backToMap = [this](std::optional<std::string> adType) { mapCalls.push_back(adType); },
            .leaveFor =
                [this](LevelHost::SceneFactory next, std::optional<std::string> adType) {
                    leaveCalls.push_back({std::move(next), std::move(adType)});
                },
            .station = station,
            .mapAd = station == 0 ? MapAd::none : MapAd::interstitial,
            .savedLook = station == 0 ? "" : "model-level" + std::to_string(station) + ".png",
        };
    }

    static int stationOf(const DressLevelRecord& record) {
        return &record == &config_dress_data10() ? 10 : 5;
    }

    // Runs a scene and returns its root layer.
    template <class RootLayer>
    std::shared_ptr<RootLayer> run(const std::shared_ptr<engine::Scene>& scene) {
        engine::Director::getInstance().runWithScene(scene);
        step();
        return std::dynamic_pointer_cast<RootLayer>(scene->getChildren().front());
    }

    // Enters a dress-up level and waits until its story card has closed by itself.
    std::shared_ptr<DressLayer> enterDress(const DressLevelRecord& record) {
        auto layer = run<DressLayer>(scene_dress::create(record, host(stationOf(record))));
        stepSeconds(8.0);
        return layer;
    }

    static std::shared_ptr<engine::Node> itemIcon(const DressLayer& dress, int item) {
        return dress.bench()->itemStrip()->container->getChildByTag(DressBench::kItemTagBase +
                                                                    item);
    }
    static std::shared_ptr<engine::Node> categoryButton(const DressLayer& dress, int category) {
        return dress.bench()->categoryStrip()->container->getChildByTag(DressBench::kItemTagBase +
                                                                        category);
    }

    // A tap on an item, then the flight and the bench lock.
    void putOn(const DressLayer& dress, int item) {
        press(itemIcon(dress, item));
        stepSeconds(0.6);
    }
    void openCategory(const DressLayer& dress, int category) {
        press(categoryButton(dress, category));
        stepSeconds(0.25);
    }

    static std::shared_ptr<SpriteLayer> dressed(const DressLayer& dress, int layerTag) {
        return std::dynamic_pointer_cast<SpriteLayer>(dress.modelLayer()->getChildByTag(layerTag));
    }
    // The file the layer's picture came from, relative to the asset folder.
    static std::string pictureOf(const SpriteLayer& layer) {
        auto sprite = layer.getSprite();
        if (!sprite || !sprite->getTexture()) {
            return {};
        }
        const std::string key = sprite->getTexture()->getKey();
        const auto at = key.find("assets/iPhone/");
        return at == std::string::npos ? key : key.substr(at + 14);
    }

    // Answers the confirmation popup.
    void answerRemind(const Layer& root, bool yes) {
        auto remind = popupOn(root);
        ASSERT_NE(remind, nullptr);
        press(remind->getChildByTag(popup_tag::panel)
                  ->getChildByTag(yes ? popup_tag::yes : popup_tag::no));
        stepSeconds(0.2);
    }

    int voiceLinesPlayed() const {
        int n = 0;
        for (const auto& e : engine::AudioEngine::getInstance().getEvents()) {
            if (e.kind != engine::AudioEvent::Kind::PlayEffect) {
                continue;
            }
            for (const char* line : dress_parts::kVoiceLines) {
                n += e.path.find(line) != std::string::npos ? 1 : 0;
            }
        }
        return n;
    }
    bool played(const std::string& path, engine::AudioEvent::Kind kind) const {
        for (const auto& e : engine::AudioEngine::getInstance().getEvents()) {
            if (e.kind == kind && e.path.find(path) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    static void storeStepIndex(int value) {
        engine::KeyValueStore::getInstance().setIntegerForKey(journey::kStepIndexKey, value);
    }

    std::optional<engine::Image> loadWritten(const std::string& name) const {
        const auto bytes =
            engine::FileUtils::getInstance().getDataFromFile((writable / name).string());
        return engine::decodeImage(bytes, name);
    }

    struct Leave {
        LevelHost::SceneFactory next;
        std::optional<std::string> adType;
    };
    std::vector<std::optional<std::string>> mapCalls;
    std::vector<Leave> leaveCalls;

  private:
    void installPixelUtils() {
        utils = std::make_shared<PixelUtils>();
        Utils::install(utils);
    }
};

}  // namespace dress_test
