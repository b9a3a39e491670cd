// "model-level1.png": the zebra alone on a transparent canvas-sized picture, as the child left
// it (checked pixel by pixel against the level's own pictures).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "care/level1/level1_data.h"
#include "care_fixture.h"
#include "engine/file_utils.h"
#include "engine/image_io.h"
#include "toolkit/spa_menu.h"

namespace care_test {
namespace {

std::optional<engine::Image> readPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return engine::decodeImage(bytes, path.string());
}

std::optional<engine::Image> readAsset(const std::string& name) {
    return readPng(engine::FileUtils::getInstance().fullPathForFilename(name));
}

int distance(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

class SavedLookTest : public CareTest {
  protected:
    // The saved picture's pixel at a model point (the picture is the canvas, rows from the top).
    const std::uint8_t* savedAt(const engine::Image& saved, engine::Vec2 modelPoint) const {
        const engine::Vec2 w = layer->model()->convertToWorldSpace(modelPoint) - G::canvasOrigin;
        const int x = static_cast<int>(std::floor(w.x));
        const int y = saved.height - 1 - static_cast<int>(std::floor(w.y));
        return saved.pixel(std::clamp(x, 0, saved.width - 1), std::clamp(y, 0, saved.height - 1));
    }

    // Of the mud picture's solid pixels (a sample), the share whose colour the saved zebra
    // shows at the same place.
    double mudShownShare(const engine::Image& saved) const {
        auto mud = readAsset("model/zebra/spa/mud.png");
        EXPECT_TRUE(mud.has_value());
        if (!mud) {
            return 0;
        }
        int solid = 0;
        int shown = 0;
        for (int v = 0; v < mud->height; v += 4) {
            for (int u = 0; u < mud->width; u += 4) {
                const std::uint8_t* m = mud->pixel(u, v);
                if (m[3] < 250) {
                    continue;
                }
                ++solid;
                const engine::Vec2 p{139.0f + static_cast<float>(u) + 0.5f,
                                     198.0f + static_cast<float>(mud->height - v) - 0.5f};
                shown += distance(savedAt(saved, p), m) < 40 ? 1 : 0;
            }
        }
        EXPECT_GT(solid, 100);
        return solid ? static_cast<double>(shown) / solid : 0;
    }

    void leaveThroughMenu() {
        tapAt(worldCentre(*layer->menu()->getChildByTag(config_menu::kSpaMapButtonTag)));
        stepSeconds(0.3);
    }
};

TEST_F(SavedLookTest, TheZebraIsSavedAloneOnATransparentCanvasWithItsMud) {
    enter(config_treatment_data1());
    leaveThroughMenu();
    auto saved = readPng(writable / "model-level1.png");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->width, 640);
    EXPECT_EQ(saved->height, 960);
    // Background, bench and menu are not drawn: the corners and the bench strip are clear.
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {0, 959}, {639, 959}, {60, 480}}) {
        EXPECT_EQ(saved->pixel(x, y)[3], 0) << x << "," << y;
    }
    std::size_t clear = 0;
    for (std::size_t i = 3; i < saved->pixels.size(); i += 4) {
        clear += saved->pixels[i] == 0 ? 1 : 0;
    }
    EXPECT_GT(clear, saved->pixels.size() / 4 / 3);
    // The zebra's body is solid, and its mud is on it.
    EXPECT_EQ(savedAt(*saved, {415, 400})[3], 255);
    EXPECT_GT(mudShownShare(*saved), 0.8);
}

TEST_F(SavedLookTest, OnATallScreenTheZebraIsSavedAsItStandsOnTheCanvas) {
    useDevice(flow_test::kIphone4Tall);
    ASSERT_GT(G::canvasOrigin.y, 0.0f);
    enter(config_treatment_data1());
    leaveThroughMenu();
    auto saved = readPng(writable / "model-level1.png");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->height, 960);
    EXPECT_EQ(savedAt(*saved, {415, 400})[3], 255);
    EXPECT_GT(mudShownShare(*saved), 0.8);
}

TEST_F(SavedLookTest, TheSavedZebraIsTheOneAsPlayed) {
    enter(config_treatment_data1());
    // Scrub the mud off and put plaster 6 on, then leave.
    const engine::Rect mud = areaOf(*scratch(level1_tag::scratchMud));
    dragTool(3, zigZag(mud, 30));
    ASSERT_TRUE(ticked(3));
    const engine::Rect bruise = areaOf(*part(level1_tag::hurt));
    dragTool(4, {bruise.origin + engine::Vec2{-80, 0}, {bruise.getMidX(), bruise.getMidY()}});
    stepSeconds(0.2);
    auto box = popup()->getChildByTag(popup_tag::panel);
    tapAt(worldCentre(*box->getChildByTag(popup_tag::selectChoiceBase + 6)));
    stepSeconds(0.5);
    leaveThroughMenu();

    auto saved = readPng(writable / "model-level1.png");
    ASSERT_TRUE(saved.has_value());
    EXPECT_LT(mudShownShare(*saved), 0.05);
    // The plaster: the saved centre of the plaster is the design's own centre pixel.
    auto design = readAsset("model/zebra/spa/bandage/6.png");
    ASSERT_TRUE(design.has_value());
    const std::uint8_t* expected = design->pixel(design->width / 2, design->height / 2);
    const std::uint8_t* shown =
        savedAt(*saved, {468.0f + static_cast<float>(design->width) / 2.0f,
                         288.0f + static_cast<float>(design->height) / 2.0f});
    EXPECT_LT(distance(shown, expected), 30);
    EXPECT_EQ(shown[3], 255);
}

}  // namespace
}  // namespace care_test
