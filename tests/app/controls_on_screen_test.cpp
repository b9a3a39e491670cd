// Every control of every scene lies on the screen and outside the banner, on every frame the
// player offers: the game started as the player starts it (device class, frame and platform
// from the command line), each scene built by its factory and run by the director, and the
// touchable controls found by walking the responder lists from the scene's root layer.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/picture_name.h"
#include "app/player.h"
#include "app/player_options.h"
#include "app/station_table.h"
#include "core/canvas.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "native/banner.h"
#include "native/shell_app.h"
#include "screens/scene_home.h"
#include "screens/scene_map.h"
#include "support/temp_dir.h"
#include "toolkit/button_layer.h"
#include "toolkit/layer.h"
#include "toolkit/scene_services.h"
#include "toolkit/scroll_layer.h"
#include "toolkit/sprite_layer.h"

namespace app {
namespace {

struct Frame {
    const char* device;
    const char* platform;
};

std::string frameName(const ::testing::TestParamInfo<Frame>& info) {
    return std::string(info.param.device) + "_" + info.param.platform;
}

// Whether the node and every node above it are shown.
bool shown(const engine::Node& node) {
    for (const engine::Node* n = &node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool inside(const engine::Rect& box, const engine::Rect& area, bool checkX) {
    constexpr float kSlack = 0.5f;
    const bool xInside =
        box.getMinX() >= area.getMinX() - kSlack && box.getMaxX() <= area.getMaxX() + kSlack;
    return (!checkX || xInside) && box.getMinY() >= area.getMinY() - kSlack &&
           box.getMaxY() <= area.getMaxY() + kSlack;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kSlack = 0.5f;
    return a.getMinX() < b.getMaxX() - kSlack && b.getMinX() < a.getMaxX() - kSlack &&
           a.getMinY() < b.getMaxY() - kSlack && b.getMinY() < a.getMaxY() - kSlack;
}

// What the finger can push about without it being a control: the map's drifting clouds, which
// cross the edges as they drift.
bool isScenery(const Layer& layer) {
    const auto* sprite = dynamic_cast<const SpriteLayer*>(&layer);
    return sprite != nullptr && sprite->moveOnTouch &&
           dynamic_cast<const ButtonLayer*>(&layer) == nullptr;
}

std::string describe(const Layer& control, const engine::Rect& box) {
    std::ostringstream out;
    out << typeid(control).name() << " tag " << control.getTag();
    const std::string picture = describePicture(control);
    if (!picture.empty()) {
        out << " (" << picture << ")";
    }
    out << " at (" << box.getMinX() << ", " << box.getMinY() << ") " << box.size.width << "x"
        << box.size.height;
    return out.str();
}

class ControlsOnScreenTest : public ::testing::TestWithParam<Frame> {
  protected:
    void SetUp() override {
        dir = test_support::uniqueTempDir("safari-controls");
        std::filesystem::create_directories(dir);
        const ParsedOptions parsed = parsePlayerOptions({
            "--headless",
            "--device",
            GetParam().device,
            "--platform",
            GetParam().platform,
            "--resources",
            SAFARI_RESOURCE_ROOT,
            "--writable",
            dir.string(),
            "--until",
            "0",
        });
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        shell = startGame(parsed.options);
        ASSERT_NE(shell, nullptr);
    }
    void TearDown() override {
        if (shell) {
            stopGame();
            shell.reset();
        }
        resetGameState();
        std::filesystem::remove_all(dir);
    }

    void stepSeconds(double seconds) {
        auto& director = engine::Director::getInstance();
        for (double t = 0; t < seconds; t += 1.0 / 30.0) {
            director.stepFrames(1, 1.0f / 30.0f);
        }
    }

    // The controls of the running scene that cannot be seen or reached, one line each.
    std::vector<std::string> misplacedControls() const {
        auto& director = engine::Director::getInstance();
        const engine::Rect visible{director.getVisibleOrigin(), director.getVisibleSize()};
        std::optional<engine::Rect> banner;
        if (auto node = native::bannerOnRunningScene(); node && shown(*node)) {
            banner = G::nodeWorldRect(*node);
        }
        std::vector<std::string> found;
        // `strip`: inside a scroll strip, whose items scroll sideways into view.
        std::function<void(const Layer&, bool)> walk = [&](const Layer& layer, bool strip) {
            for (const auto& weak : layer.touchResponders) {
                auto responder = weak.lock();
                if (!responder || !responder->isTouchEnabled || !shown(*responder)) {
                    continue;
                }
                if (auto scroll = std::dynamic_pointer_cast<ScrollLayer>(responder)) {
                    if (scroll->container) {
                        walk(*scroll->container, true);
                    }
                    continue;
                }
                walk(*responder, strip);
                const engine::Rect box = G::nodeWorldRect(*responder);
                const bool coversCanvas = box.size.width >= G::canvasSize.width - 1 &&
                                          box.size.height >= G::canvasSize.height - 1;
                if (!responder->touchResponders.empty() || responder->touchThroughTransparent ||
                    coversCanvas || isScenery(*responder)) {
                    continue;  // a container, a veil or scenery, not a control
                }
                if (!inside(box, visible, !strip)) {
                    found.push_back("off the screen: " + describe(*responder, box));
                } else if (banner && overlaps(box, *banner)) {
                    found.push_back("under the banner: " + describe(*responder, box));
                }
            }
        };
        for (const auto& child : director.getRunningScene()->getChildren()) {
            if (auto root = std::dynamic_pointer_cast<Layer>(child)) {
                walk(*root, false);
            }
        }
        return found;
    }

    std::filesystem::path dir;
    std::unique_ptr<native::AppShell> shell;
};

TEST_P(ControlsOnScreenTest, EveryControlOfEverySceneShowsOutsideTheBanner) {
    struct SceneCase {
        std::string name;
        std::function<std::shared_ptr<engine::Scene>()> build;
    };
    std::vector<SceneCase> scenes{{"home", scene_home::create}, {"map", scene_map::create}};
    for (int station = 1; station <= 10; ++station) {
        scenes.push_back({"station " + std::to_string(station), stationLevel(station)});
    }
    scenes.push_back({"show", stationLevel(0)});

    auto& director = engine::Director::getInstance();
    for (const auto& scene : scenes) {
        ASSERT_TRUE(scene.build) << scene.name;
        director.replaceScene(scene.build());
        // While the story card stands, and once it has gone and the banner is back.
        double now = 0;
        for (double at : {3.0, 9.0}) {
            stepSeconds(at - now);
            now = at;
            for (const auto& fault : misplacedControls()) {
                ADD_FAILURE() << scene.name << " at " << at << " s: " << fault;
            }
        }
    }
}

// The frame shows the whole visible area and nothing beside it: on a frame of another shape than
// the design (Android's tablet and iPhone-4 frames) the design stands centred between black bars.
TEST_P(ControlsOnScreenTest, TheFrameShowsTheVisibleAreaBetweenBlackBars) {
    auto& director = engine::Director::getInstance();
    director.replaceScene(scene_map::create());
    stepSeconds(1.0);
    shell->draw();
    const engine::Image frame = shell->renderer().readPixels();
    const engine::Vec2 low = director.designToFrame(director.getVisibleOrigin());
    const engine::Vec2 high = director.designToFrame(
        director.getVisibleOrigin() +
        engine::Vec2{director.getVisibleSize().width, director.getVisibleSize().height});
    const int left = static_cast<int>(std::lround(low.x));
    const int right = static_cast<int>(std::lround(high.x));
    const int top = static_cast<int>(std::lround(high.y));
    const int bottom = static_cast<int>(std::lround(low.y));
    auto black = [&](int x, int y) {
        const std::uint8_t* p = frame.pixel(x, y);
        return p[0] < 8 && p[1] < 8 && p[2] < 8;
    };
    const int middleY = (top + bottom) / 2;
    const int middleX = (left + right) / 2;
    EXPECT_FALSE(black(left + 2, middleY)) << "the map reaches the left edge of the area";
    EXPECT_FALSE(black(right - 3, middleY)) << "and its right edge";
    EXPECT_FALSE(black(middleX, top + 2));
    EXPECT_FALSE(black(middleX, bottom - 3));
    if (left >= 3) {
        EXPECT_TRUE(black(left - 3, middleY)) << "the left bar";
        EXPECT_TRUE(black(right + 2, middleY)) << "the right bar";
    }
    if (top >= 3) {
        EXPECT_TRUE(black(middleX, top - 3)) << "the bar above";
        EXPECT_TRUE(black(middleX, bottom + 2)) << "the bar below";
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, ControlsOnScreenTest,
                         ::testing::Values(Frame{"iphone4", "desktop"}, Frame{"iphone5", "desktop"},
                                           Frame{"ipad", "desktop"}, Frame{"iphone4", "ios"},
                                           Frame{"iphone5", "ios"}, Frame{"ipad", "ios"},
                                           Frame{"iphone4", "android"}, Frame{"iphone5", "android"},
                                           Frame{"ipad", "android"}),
                         frameName);

}  // namespace
}  // namespace app
