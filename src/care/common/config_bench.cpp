/*
 * Turns a workbench record into a bench with its picture, tools and hints. Each tool gets its
 * touch actions, priority, tag, pictures and position from its record, and its number from its
 * place in the list. A hint is a child of the bench, not of its tool, so it stays in place while
 * the tool is dragged; the tool's actions only grow and shrink it.
 */
#include "care/common/config_bench.h"

#include "care/common/care_tool.h"
#include "core/value_pickers.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/sprite.h"
#include "toolkit/spa_bench.h"
#include "toolkit/sprite_layer.h"

namespace config_bench {
namespace {

constexpr const char* kPickUpState = "pickup";
constexpr float kHintSeconds = 0.5f;
constexpr float kHintScale = 0.8f;

// Where the hints show: beside the bench, near the top of the screen.
engine::Vec2 hintCentre(const WorkbenchRecord& toolsData) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "LV3/a.png" puts the hint at x 270, "LV1/a.png" at 230.
    const bool sisterBench = toolsData.bgImage.rfind("LV3/", 0) == 0;
    return {sisterBench ? 270.0f : 230.0f, G::pick<float>({800, 910, 850})};
}

std::shared_ptr<CareTool> makeTool(const ToolRecord& item) {
    const ToolOptions& options = item.toolOptions;
    // The options are captured by reference, so this function must run while the record is still
    // alive.
    return CareTool::create(item.image, [&options](ToolLayer& tool) {
        tool.canPickUp = options.canPickUp;
        tool.moveOnTouchAutoCenter = options.moveOnTouchAutoCenter;
        tool.moveOnTouchCenterOffset = options.moveOnTouchCenterOffset;
        // An absent working point leaves the tool's own value untouched.
        if (options.toolPointLocal) {
            tool.toolPointLocal = *options.toolPointLocal;
        }
        tool.moveBounds = options.moveBounds;
    });
}

}  // namespace

std::shared_ptr<SpaBench> createSpaBench(const WorkbenchRecord& toolsData,
                                         const std::vector<std::string>& clickSounds) {
    // This is class-wide state, so it is set before the first tool is made and cleared before
    // returning; buttons made afterwards would otherwise inherit it.
    ButtonLayer::defaultTouchSound = kToolBeganSound;
    auto bench = SpaBench::create();
    bench->touchThroughTransparent = true;
    bench->layout({{.cls = layoutClass<SpriteLayer>,
                    .image = toolsData.bgImage,
                    .x = toolsData.bgXY.x,
                    .y = toolsData.bgXY.y,
                    .z = 0,
                    .tag = kBenchPictureTag,
                    .touch = -1}});

    for (std::size_t i = 0; i < toolsData.items.size(); ++i) {
        const ToolRecord& item = toolsData.items[i];
        const int n = static_cast<int>(i) + 1;

        std::shared_ptr<engine::Sprite> hint;
        if (!item.tip.empty()) {
            hint = engine::Sprite::create(item.tip);
            hint->setPosition(hintCentre(toolsData));
            hint->setVisible(false);
            bench->addChild(hint, kHintZ);
        }

        auto tool = makeTool(item);
        tool->minClickInterval = kToolRetouchInterval;
        // The sound list may be shorter than the tool list: with two sounds, tool 3 reads index 2,
        // finds none and stays silent.
        const std::string voice = i < clickSounds.size() ? clickSounds[i] : std::string();
        // Without a tip this pointer is empty, and both actions below skip their hint part.
        std::weak_ptr<engine::Sprite> weakHint = hint;
        tool->addTouchBeganAction([voice, weakHint](CareTool&, float, float) {
            if (!voice.empty()) {
                engine::AudioEngine::getInstance().playEffect(voice);
            }
            if (auto h = weakHint.lock()) {
                // A shrink from the last release may still be running and would work against the
                // new growth. The hint restarts from 0 on each touch.
                h->stopAllActions();
                h->setScale(0.0f);
                h->setVisible(true);
                h->runAction(engine::ScaleTo::create(kHintSeconds, kHintScale));
            }
        });
        tool->addTouchEndedAction([weakHint](CareTool&, float, float) {
            if (auto h = weakHint.lock()) {
                h->stopAllActions();
                // Shrinks from whatever scale the growth had reached, so a quick release does not
                // make the hint jump.
                h->runAction(engine::ScaleTo::create(kHintSeconds, 0.0f));
            }
            engine::AudioEngine::getInstance().playEffect(kToolEndSound);
        });

        tool->setTouchPriority(1);
        bench->addChild(tool, item.z, SpaBench::kToolTagBase + n);
        tool->setVisible(item.visible);
        // Visibility and touch are separate: a record can show a tool that is not yet among the
        // responders.
        if (item.touchEnable) {
            bench->addToTouchResponders(tool);
        }
        if (!item.pickupStateImage.empty()) {
            tool->setStateSprite(item.pickupStateImage, kPickUpState);
            tool->spriteStateOnPickUp = kPickUpState;
        }
        if (item.scale > 0.0f) {
            tool->setScale(item.scale);
        }
        const engine::Size size = tool->getContentSize();
        // The record gives the lower-left corner, the position is the centre: x 100 with a width
        // of 60 gives 130.
        tool->setPosition({item.x + size.width / 2.0f, item.y + size.height / 2.0f});
    }
    ButtonLayer::defaultTouchSound.clear();
    return bench;
}

}  // namespace config_bench
