#pragma once

// A care level's scene on the fixed-step director: the loading-scene flow fixture plus the
// desktop painter and drawing surfaces, a host that records the way back to the map and raises
// the stored progress as the journey does, and helpers to drag the bench's tools.
//
//   class ZebraTest : public care_test::CareTest {};
//   TEST_F(ZebraTest, ...) {
//       auto& level = enter(config_treatment_data1());     // scene entered, story card closed
//       dragTool(1, zigZag(areaOf(foam), 40));                 // a scripted stroke
//       EXPECT_TRUE(checkList()->getItem(1)->isDone);
//   }

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/station_table.h"
#include "care/common/care_layer.h"
#include "care/common/care_tool.h"
#include "care/common/model_layer.h"
#include "care/common/scene_treatment.h"
#include "care/level1/level1_data.h"
#include "care/level3/level3_data.h"
#include "care/level7/level7_data.h"
#include "care/level9/level9_data.h"
#include "core/painting_platform.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "native/desktop_painting.h"
#include "support/flow_fixture.h"
#include "toolkit/checklist.h"
#include "toolkit/scene_services.h"
#include "toolkit/scratch_layer.h"
#include "toolkit/spa_bench.h"

namespace care_test {

using flow_test::DeviceProfile;

class CareTest : public flow_test::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        previousPlatform =
            PaintingPlatform::install(std::make_shared<native::DesktopPaintingPlatform>());
    }
    void TearDown() override {
        layer.reset();
        FlowTest::TearDown();
        PaintingPlatform::install(previousPlatform);
    }

    // The host the app's station table gives `station`, with the way back to the map recorded.
    LevelHost host(int station) {
        LevelHost host = app::stationHost(station);
        host.backToMap = [this](std::optional<std::string> adType) { mapCalls.push_back(adType); };
        return host;
    }
    // The station of a shipped care record; a test's own record plays station 1.
    static int stationOf(const CareRecord& record) {
        if (&record == &config_treatment_data3()) {
            return 3;
        }
        if (&record == &config_treatment_data7()) {
            return 7;
        }
        if (&record == &config_treatment_data9()) {
            return 9;
        }
        return 1;
    }

    // Builds the level's scene, runs it and lets the story card close by itself (6 s and the
    // slide-out), so the bench can be played.
    CareLayer& enter(const CareRecord& record, bool closeStory = true) {
        auto scene = scene_treatment::create(record, host(stationOf(record)));
        layer = std::dynamic_pointer_cast<CareLayer>(scene->getChildren().front());
        engine::Director::getInstance().runWithScene(scene);
        step();
        if (closeStory) {
            stepSeconds(8.0);
        }
        return *layer;
    }

    std::shared_ptr<CareTool> tool(int n) const {
        return std::dynamic_pointer_cast<CareTool>(layer->bench()->getTool(1, n));
    }
    std::shared_ptr<CheckList> checkList() const { return layer->checkList(); }
    bool ticked(int n) const { return checkList()->getItem(n)->isDone; }
    std::shared_ptr<engine::Node> part(int tag) const { return layer->model()->getChildByTag(tag); }
    std::shared_ptr<ScratchLayer> scratch(int tag) const {
        return std::dynamic_pointer_cast<ScratchLayer>(part(tag));
    }
    static engine::Rect areaOf(const engine::Node& node) { return G::nodeWorldRect(node); }
    // The file behind a sprite layer's picture (a button's: its normal one); "" when none.
    static std::string pictureOf(const std::shared_ptr<engine::Node>& node) {
        auto picture = std::dynamic_pointer_cast<SpriteLayer>(node);
        auto sprite = picture ? picture->getSprite() : nullptr;
        auto texture = sprite ? sprite->getTexture() : nullptr;
        return texture ? texture->getKey() : std::string();
    }

    // Picks tool n up and moves the finger so that the tool's working point passes through the
    // points in order, then lets go there. One frame between events.
    void dragTool(int n, const std::vector<engine::Vec2>& workingPoints, bool release = true) {
        auto t = tool(n);
        ASSERT_NE(t, nullptr);
        pickUp(*t);
        for (const auto& p : workingPoints) {
            moveFinger(p - workingOffset);
        }
        if (release) {
            letGo(lastFinger);
        }
    }

    // A touch of the helpers above and below; kept in touchLog (game time, phase, point) when a
    // test records its play, for instance to replay it in the player.
    struct LoggedTouch {
        double seconds;
        TouchPhase phase;
        engine::Vec2 point;
    };
    void send(TouchPhase phase, const engine::Vec2& point) {
        if (touchLog) {
            touchLog->push_back({elapsed, phase, point});
        }
        touch(phase, point);
    }
    std::vector<LoggedTouch>* touchLog = nullptr;

    // Touches the tool at its centre and holds it still until it sits under the finger; then
    // measures where its working point lies from the finger (workingOffset). A tool that jumps
    // to the finger may stand against its move bounds there, at the bench's edge, until the
    // finger moves on: its offset is the one it follows the finger with from then on.
    void pickUp(CareTool& t) {
        lastFinger = flow_test::FlowTest::worldCentre(t);
        send(TouchPhase::Began, lastFinger);
        step();
        moveFinger(lastFinger);
        moveFinger(lastFinger);
        workingOffset = t.toolPoint - lastFinger;
        if (t.moveOnTouchAutoCenter) {
            const engine::Vec2 shift{t.moveOnTouchCenterOffset.x * t.getScaleX(),
                                     t.moveOnTouchCenterOffset.y * t.getScaleY()};
            workingOffset = t.toolPoint - flow_test::FlowTest::worldCentre(t) - shift;
        }
    }
    void moveFinger(const engine::Vec2& finger) {
        lastFinger = finger;
        send(TouchPhase::Moved, finger);
        step();
    }
    void letGo(const engine::Vec2& finger) {
        send(TouchPhase::Ended, finger);
        step();
        // The tool glides home and cannot be touched for 0.5 s.
        stepSeconds(0.6);
    }

    // A zig-zag over the rectangle: rows `spacing` apart, from the bottom left, as a finger
    // would rub; only the turning points, so the painter must fill the gaps.
    static std::vector<engine::Vec2> zigZag(const engine::Rect& area, float spacing) {
        std::vector<engine::Vec2> points;
        bool leftToRight = true;
        for (float y = area.getMinY(); y <= area.getMaxY() + spacing / 2.0f; y += spacing) {
            const float row = std::min(y, area.getMaxY());
            points.push_back({leftToRight ? area.getMinX() : area.getMaxX(), row});
            points.push_back({leftToRight ? area.getMaxX() : area.getMinX(), row});
            leftToRight = !leftToRight;
        }
        return points;
    }

    // The topmost popup presented on the root layer, or null.
    std::shared_ptr<Layer> popup() const { return popupOn(*layer); }

    std::shared_ptr<CareLayer> layer;
    std::vector<std::optional<std::string>> mapCalls;
    engine::Vec2 lastFinger{};
    engine::Vec2 workingOffset{};
    std::shared_ptr<PaintingPlatform> previousPlatform;
};

}  // namespace care_test
