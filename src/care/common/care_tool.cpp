/*
 * Puts a guard in front of the tool layer's touch handling and lets actions receive the tool as a
 * CareTool. The guard is asked once, at touch began, and its answer holds until that touch ends.
 */
#include "care/common/care_tool.h"

namespace {

// Must equal the state createSpaBench sets as spriteStateOnPickUp; otherwise setPickUpPicture
// would fill a state that a held bench tool never enters.
constexpr const char* kPickUpState = "pickup";

ToolLayer::Action asToolAction(CareTool::CareAction action) {
    return [action = std::move(action)](ToolLayer& tool, float x, float y) {
        // The cast relies on the tool layer passing back the tool the action was added to, which
        // here is a CareTool.
        action(static_cast<CareTool&>(tool), x, y);
    };
}

}  // namespace

std::shared_ptr<CareTool> CareTool::create(const SpriteSource& image, const Options& options) {
    auto tool = std::make_shared<CareTool>();
    tool->setUpTool(image, options);
    return tool;
}

void CareTool::addTouchBeganAction(CareAction action) {
    ToolLayer::addTouchBeganAction(asToolAction(std::move(action)));
}

void CareTool::addTouchMovedAction(CareAction action) {
    ToolLayer::addTouchMovedAction(asToolAction(std::move(action)));
}

void CareTool::addTouchEndedAction(CareAction action) {
    ToolLayer::addTouchEndedAction(asToolAction(std::move(action)));
}

void CareTool::setPickUpPicture(const std::string& image) {
    setStateSprite(image, kPickUpState);
    if (getState() == kPickUpState) {
        setState(kPickUpState);
    }
}

bool CareTool::onTouchBegan(float x, float y) {
    // Without a guard no touch is refused.
    _refused = touchGuard && !touchGuard(*this);
    if (_refused) {
        return true;
    }
    return ToolLayer::onTouchBegan(x, y);
}

void CareTool::onTouchMoved(float x, float y) {
    if (!_refused) {
        ToolLayer::onTouchMoved(x, y);
    }
}

void CareTool::onTouchEnded(float x, float y) {
    // The base saw no beginning of a refused touch, so it must not see its end either.
    if (_refused) {
        _refused = false;
        return;
    }
    ToolLayer::onTouchEnded(x, y);
}
