#pragma once

// ToolLayer: the draggable tool of the care levels (sponge, brush, tweezers...). A ButtonLayer
// that is picked up when touched, follows the finger, glides back to its place when released,
// and reports at every phase where its working point (bristles, tip) lies in world coordinates.
//
//   auto brush = ToolLayer::create("tools/brush.png", [](ToolLayer& t) {
//       t.moveOnTouchAutoCenter = true;
//       t.rotateOnPickUp = -30;
//       t.toolPointLocal = {20, 10};          // the bristles, in the tool's own points
//   });
//   brush->addTouchMovedAction([](ToolLayer& t, float x, float y) {
//       paintAt(t.toolPoint);                   // already updated for this move
//   });
//   bench->addChild(brush);
//   bench->addToTouchResponders(brush);
//
// Every phase first updates `toolPoint`, then runs that phase's actions in the order added.
// The moved actions run after the tool has followed the finger, so they work up to where it
// now is; the ended actions run before the glide back starts, so an action may clear
// `restoreOnTouchEnded` or change `originalPosition`.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "toolkit/button_layer.h"

// The z-order of a tool while it is held.
inline constexpr int TOOL_MAX_ZORDER = 100860;

class ToolLayer : public ButtonLayer {
  public:
    using Action = std::function<void(ToolLayer&, float, float)>;
    using Options = std::function<void(ToolLayer&)>;

    // Sets the "normal" picture, puts the working point at the centre of the tool's box, then
    // applies `options` (which override the defaults); a tool that can be picked up then
    // follows the finger and glides back when released.
    static std::shared_ptr<ToolLayer> create(const SpriteSource& image = {},
                                             const Options& options = {});
    // Layout rows make tools from their image.
    static std::shared_ptr<ToolLayer> createForLayout(const LayoutRecord& record);

    ToolLayer();

    // The tool can be dragged (sets moveOnTouch and restoreOnTouchEnded at creation).
    bool canPickUp = true;
    // Seconds of the pick-up turn and of the put-down scale and turn.
    float pickUpAnimationDuraton = 0.2f;
    // Degrees (clockwise) the tool turns to while held.
    float rotateOnPickUp = 0.0f;
    // Scale the tool takes while held.
    float scaleOnPickUp = 1.0f;
    // State shown while held ("pickup"); none by default.
    std::optional<std::string> spriteStateOnPickUp;
    // The working point in the tool's own unrotated coordinates.
    engine::Vec2 toolPointLocal{0.0f, 0.0f};
    // The working point in world coordinates, updated at every phase.
    engine::Vec2 toolPoint{0.0f, 0.0f};

    void addTouchBeganAction(Action action);
    void addTouchMovedAction(Action action);
    void addTouchEndedAction(Action action);

    // Recomputes `toolPoint` from the finger at the world point (x, y).
    void updateToolPoint(float x, float y);

    bool onTouchBegan(float x, float y) override;
    void onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

  protected:
    // What create does to a new tool: picture, working point, options, dragging. Subclasses'
    // factories call it.
    void setUpTool(const SpriteSource& image, const Options& options);

  private:
    void runActions(const std::vector<Action>& actions, float x, float y);

    std::vector<Action> _beganActions;
    std::vector<Action> _movedActions;
    std::vector<Action> _endedActions;
    // The z-order the tool had before it was picked up.
    int _zOrderBeforePickUp = 0;
};
