#pragma once

// CareTool: a tool of the care workbench (or a loose one a level makes, as a plaster): a tool
// layer that also carries the task state the behaviours and recipes share.
//
//   auto tool = ctx.tool(3);                       // bench tool 3
//   tool->addTouchMovedAction(careAction([](CareTool& t, float x, float y) {
//       if (!t.isDone) { ... t.toolPoint ... }
//   }));

#include <functional>
#include <memory>
#include <string>

#include "toolkit/tool_layer.h"

class CareTool : public ToolLayer {
  public:
    using CareAction = std::function<void(CareTool&, float, float)>;

    // As ToolLayer::create.
    static std::shared_ptr<CareTool> create(const SpriteSource& image = {},
                                            const Options& options = {});

    // The tool's task is complete.
    bool isDone = false;
    // Entries into the area counted by countStrokesInArea.
    int availimes = 0;
    // The tweezers hold an insect.
    bool hasWorm = false;
    // A plaster's dish is out.
    bool isShow = false;
    // The carrot is at the mouth.
    bool touchMouth = false;
    // A looping area sound is playing, and its effect handle.
    bool playingSoundInside = false;
    unsigned loopSoundHandle = 0;
    // Handle of the pick-up sound (playSoundOnPickup).
    unsigned soundOnPickupHandle = 0;

    // The actions of the three phases, as the tool layer runs them; they receive the tool as a
    // CareTool.
    void addTouchBeganAction(CareAction action);
    void addTouchMovedAction(CareAction action);
    void addTouchEndedAction(CareAction action);

    // Replaces the picture the tool shows while held; a held tool shows the new one at once.
    void setPickUpPicture(const std::string& image);

    // Decides, at each touch began, whether the tool works for this touch; a refused touch is
    // still claimed but does nothing else. Set by config_spa::remindUsingAnotherTool.
    std::function<bool(CareTool&)> touchGuard;

    bool onTouchBegan(float x, float y) override;
    void onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

  private:
    // The current touch was refused by the guard.
    bool _refused = false;
};
