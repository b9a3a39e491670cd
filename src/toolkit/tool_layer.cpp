/*
 * Makes a button into a tool that changes its look while held and tells its listeners where its
 * working point is. Each touch phase adjusts the look or position, recomputes the working point
 * and then runs that phase's actions, so the actions can rely on toolPoint. Set-up runs in a fixed
 * order of picture, default working point, options and drag flags, each step building on the ones
 * before.
 */
#include "toolkit/tool_layer.h"

#include <cmath>
#include <numbers>

#include "engine/actions.h"
#include "toolkit/layout_record.h"

namespace {
const std::string kNormal = "normal";
// Tag of the pick-up turn and of the put-down scale and turn among the tool's actions.
constexpr int kPickUpAnimationTag = 0x7001;
}  // namespace

std::shared_ptr<ToolLayer> ToolLayer::create(const SpriteSource& image, const Options& options) {
    auto tool = std::make_shared<ToolLayer>();
    tool->setUpTool(image, options);
    return tool;
}

void ToolLayer::setUpTool(const SpriteSource& image, const Options& options) {
    if (!image.empty()) {
        setStateSprite(image, kNormal);
        setState(kNormal);
    }
    // Read after the picture is set, since the first sprite may give the tool its size.
    const engine::Size size = getContentSize();
    toolPointLocal = {size.width / 2.0f, size.height / 2.0f};
    if (options) {
        options(*this);
    }
    // Checked after the options, which may turn it off. While it is on, both drag flags are forced
    // on whatever the options chose; changing it later does not touch them.
    if (canPickUp) {
        moveOnTouch = true;
        restoreOnTouchEnded = true;
    }
}

std::shared_ptr<ToolLayer> ToolLayer::createForLayout(const LayoutRecord& record) {
    return create(record.image);
}

ToolLayer::ToolLayer() {
    enableOnTouchAnimation = false;
    enableAutoState = true;
    dimOnPress = false;
}

void ToolLayer::addTouchBeganAction(Action action) {
    _beganActions.push_back(std::move(action));
}

void ToolLayer::addTouchMovedAction(Action action) {
    _movedActions.push_back(std::move(action));
}

void ToolLayer::addTouchEndedAction(Action action) {
    _endedActions.push_back(std::move(action));
}

void ToolLayer::updateToolPoint(float x, float y) {
    // Negated because the engine's degrees run clockwise and the formula's angle runs
    // counter-clockwise. Finger and working point are both turned by the held angle, and their
    // scaled difference is taken off the finger's world point. With 90 degrees, scale 1, the
    // finger at local (50, 50) and world (300, 200), and the working point at (20, 10), the
    // difference is (40, -30) and toolPoint is (260, 230).
    const float theta = -rotateOnPickUp * std::numbers::pi_v<float> / 180.0f;
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    auto rotate = [s, c](const engine::Vec2& p) {
        return engine::Vec2{p.x * c - p.y * s, p.x * s + p.y * c};
    };
    const engine::Vec2 q = rotate(convertToNodeSpace({x, y}));
    const engine::Vec2 t = rotate(toolPointLocal);
    const float dx = (q.x - t.x) * getScaleX();
    const float dy = (q.y - t.y) * getScaleY();
    toolPoint = {x - dx, y - dy};
}

void ToolLayer::runActions(const std::vector<Action>& actions, float x, float y) {
    // By index: an action may add further actions to the list it runs from.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        actions[i](*this, x, y);
    }
}

bool ToolLayer::onTouchBegan(float x, float y) {
    if (spriteStateOnPickUp) {
        setState(*spriteStateOnPickUp);
    }
    // Set before the base class handles the touch, because the centre offset used in auto-centring
    // is multiplied by the current scale.
    if (scaleOnPickUp != 1.0f) {
        setScale(scaleOnPickUp);
    }
    _zOrderBeforePickUp = getLocalZOrder();
    setLocalZOrder(TOOL_MAX_ZORDER);
    const bool claimed = ButtonLayer::onTouchBegan(x, y);
    updateToolPoint(x, y);
    runActions(_beganActions, x, y);
    if (rotateOnPickUp != 0.0f) {
        // A put-down still running from the last release would turn the tool back against this
        // turn.
        stopActionByTag(kPickUpAnimationTag);
        auto turn = engine::RotateTo::create(pickUpAnimationDuraton, rotateOnPickUp);
        turn->setTag(kPickUpAnimationTag);
        runAction(turn);
    }
    return claimed;
}

void ToolLayer::onTouchMoved(float x, float y) {
    // The tool follows the finger first, so that the actions work up to where it now is.
    ButtonLayer::onTouchMoved(x, y);
    updateToolPoint(x, y);
    runActions(_movedActions, x, y);
}

void ToolLayer::onTouchEnded(float x, float y) {
    if (spriteStateOnPickUp && enableAutoState) {
        setState(kNormal);
    }
    // Rest means scale 1 and rotation 0, whatever the tool had before it was picked up.
    if (scaleOnPickUp != 1.0f || rotateOnPickUp != 0.0f) {
        stopActionByTag(kPickUpAnimationTag);
        auto putDown =
            engine::Spawn::create(engine::ScaleTo::create(pickUpAnimationDuraton, 1.0f),
                                  engine::RotateTo::create(pickUpAnimationDuraton, 0.0f));
        putDown->setTag(kPickUpAnimationTag);
        runAction(putDown);
    }
    setLocalZOrder(_zOrderBeforePickUp);
    updateToolPoint(x, y);
    runActions(_endedActions, x, y);
    ButtonLayer::onTouchEnded(x, y);
}
