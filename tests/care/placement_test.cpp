// What the care levels show at the screen's right edge, on every device class: the dish, which
// comes in flush with that edge over the checklist button at the lower right, keeps what it
// draws (and the hippo's cup in it) clear of the button, and the zebra's tail stays on the
// screen. Boxes here are the drawn part of a picture: its pixels that are not transparent.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "care/common/care_tags.h"
#include "care/common/spa_panels.h"
#include "care/level1/level1_data.h"
#include "care/level3/level3_data.h"
#include "care/level7/level7_data.h"
#include "care/level9/level9_data.h"
#include "care_fixture.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "toolkit/checklist.h"

namespace care_test {
namespace {

// The drawn part of a picture as it stands in `box` (the picture's world rectangle).
engine::Rect drawnPart(const engine::Texture& texture, const engine::Rect& box) {
    const engine::Image& image = texture.getImage();
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.alphaAt(x, y) > 8) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const float sx = box.size.width / static_cast<float>(image.width);
    const float sy = box.size.height / static_cast<float>(image.height);
    return {box.getMinX() + static_cast<float>(left) * sx,
            box.getMaxY() - static_cast<float>(bottom + 1) * sy,
            static_cast<float>(right + 1 - left) * sx, static_cast<float>(bottom + 1 - top) * sy};
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

struct LevelCase {
    const char* name;
    const CareRecord& (*record)();
    bool carriesCup;
};

struct PlacementCase {
    const flow_test::DeviceProfile* device;
    LevelCase level;
};

class PlacementTest : public CareTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, TheDishOutOnTheScreenKeepsClearOfTheChecklistButton) {
    useDevice(*GetParam().device);
    enter(GetParam().level.record());
    auto dish =
        std::dynamic_pointer_cast<SpriteLayer>(layer->background()->getChildByTag(care_tag::dish));
    ASSERT_NE(dish, nullptr);
    ASSERT_NE(dish->getSprite(), nullptr);
    const engine::Rect button = areaOf(*checkList()->getChildByTag(CheckList::kButtonTag));
    // The heights the levels bring the dish out at.
    for (float y : {100.0f, 150.0f, 200.0f}) {
        SCOPED_TRACE(testing::Message() << "the dish at " << y);
        dish->setVisible(true);
        dish->setPosition(config_spa::dishOnScreen(*dish, y));
        const engine::Rect picture = areaOf(*dish->getSprite());
        EXPECT_NEAR(picture.getMaxX(), G::canvasSize.width, 0.5f) << "flush with the right edge";
        const engine::Rect drawn = drawnPart(*dish->getSprite()->getTexture(), picture);
        EXPECT_FALSE(overlap(drawn, button))
            << "drawn from " << drawn.getMinX() << " to " << drawn.getMaxX() << ", the button from "
            << button.getMinX();
        if (GetParam().level.carriesCup) {
            // The hippo's cup, 110 x 150, stands with its centre at (75, 130) in the dish.
            const engine::Rect cup{picture.getMinX() + 75 - 55, picture.getMinY() + 130 - 75, 110,
                                   150};
            EXPECT_FALSE(overlap(cup, button)) << "the cup reaches " << cup.getMaxX();
        }
    }
}

class ZebraPlacementTest : public CareTest,
                           public ::testing::WithParamInterface<const flow_test::DeviceProfile*> {};

TEST_P(ZebraPlacementTest, TheZebrasTailStaysOnTheScreen) {
    useDevice(*GetParam());
    enter(config_treatment_data1());
    auto tail = part(level1_tag::tail);
    ASSERT_NE(tail, nullptr);
    const engine::Rect box = areaOf(*tail);
    for (int frame = 1; frame <= 4; ++frame) {
        auto texture = engine::TextureCache::getInstance().addImage("model/zebra/tail animation/" +
                                                                    std::to_string(frame) + ".png");
        ASSERT_NE(texture, nullptr);
        const engine::Rect drawn = drawnPart(*texture, box);
        EXPECT_LE(drawn.getMaxX(), G::canvasSize.width) << "frame " << frame;
        EXPECT_GE(drawn.getMinY(), 0.0f) << "frame " << frame;
    }
}

const LevelCase kLevels[] = {
    {"zebra", config_treatment_data1, false},
    {"sister", config_treatment_data3, false},
    {"hippo", config_treatment_data7, true},
    {"lion", config_treatment_data9, false},
};

std::vector<PlacementCase> allCases() {
    std::vector<PlacementCase> cases;
    for (const auto* device : {&flow_test::kIphone4, &flow_test::kIphone5, &flow_test::kIpad}) {
        for (const LevelCase& level : kLevels) {
            cases.push_back({device, level});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, PlacementTest, ::testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<PlacementCase>& param) {
                             return std::string(param.param.device->name) + "_" +
                                    param.param.level.name;
                         });
INSTANTIATE_TEST_SUITE_P(Devices, ZebraPlacementTest,
                         ::testing::Values(&flow_test::kIphone4, &flow_test::kIphone5,
                                           &flow_test::kIpad),
                         [](const testing::TestParamInfo<const flow_test::DeviceProfile*>& param) {
                             return std::string(param.param->name);
                         });

}  // namespace
}  // namespace care_test
