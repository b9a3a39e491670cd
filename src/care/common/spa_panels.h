#pragma once

// What the care levels share beside the story card (toolkit/story_panel.h, same namespace):
// the selection box (plaster designs), the reminder that blocks a tool until another tool's
// task is done, the numbered small things on the character (insects, twigs, vines, cuts), and
// the dish they are dropped into.
//
//   G::showPopup([&](G::PopupClose close) {
//       return config_spa::createSelectBox(close, [](int design) { ... }, box, true);
//   }, ctx.root(), true);
//   config_spa::remindUsingAnotherTool(ctx.tool(2), ctx.tool(1));
//   config_spa::newDropThings(insects, ctx.model());
//   config_spa::moveDish(dish, offScreen, onScreen, false, {});

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "toolkit/scene_services.h"
#include "toolkit/story_panel.h"
#include "toolkit/toolkit_tags.h"

namespace engine {
class Node;
struct SpriteFrame;
class Texture;
}  // namespace engine

class CareTool;
class Layer;

namespace config_spa {

// --- Selection box ---

struct SelectChoice {
    std::string image;
    float x = 0.0f;  // lower-left corner in the box
    float y = 0.0f;
    int z = 0;
};

struct SelectBoxData {
    std::string bgImage;
    struct {
        std::string image;
        float x = 0.0f;
        float y = 0.0f;
    } closeBtn;
    // Choice i (from 1) is entry i - 1 and carries tag popup_tag::selectChoiceBase + i.
    std::vector<SelectChoice> data;
    float scale = 0.0f;  // applied when greater than 0
};

// The box inside the popup's dark layer is popup_tag::panel, its close button
// popup_tag::close, choice i popup_tag::selectChoiceBase + i (toolkit/toolkit_tags.h).

// The popup (for G::showPopup, which supplies close): a grid of pictures over a dark layer.
// A choice calls onSelect(i), then closes; the close button calls onSelect(1) first when
// closePicksFirst.
std::shared_ptr<Layer> createSelectBox(const G::PopupClose& close,
                                       const std::function<void(int)>& onSelect,
                                       const SelectBoxData& data, bool closePicksFirst);

// --- Reminder ---

// Until prerequisite->isDone, a touch on the tool only bounces the prerequisite (a jump of 30
// points over 0.5 s, its touch off meanwhile) and is claimed without doing anything else.
// Wraps the tool's current touch handlers; call it after the tool's own set-up.
void remindUsingAnotherTool(const std::shared_ptr<CareTool>& tool,
                            const std::shared_ptr<CareTool>& prerequisite);

// --- Drop things ---

struct DropThingsSpec {
    int baseTag = 0;  // thing i has tag baseTag + i in its parent
    int count = 0;    // number of things
    int z = 0;
    // Lower-left corner of thing i (entry i - 1) in the parent's coordinates.
    std::vector<engine::Vec2> xy;
    // Exactly one picture source: endless frame animations (0.5 s a frame), an atlas frame-name
    // format or a file-path format (each with one "%d" for i).
    std::vector<std::vector<std::string>> animateImages{};
    std::string imageList{};
    std::string pathName{};
};

inline constexpr float kDropThingFrameSeconds = 0.5f;

// Makes (or shows again, fully opaque) things 1 ... count on the parent and places them.
void newDropThings(const DropThingsSpec& spec, const std::shared_ptr<engine::Node>& parent);
// The parent's existing things, in number order.
std::vector<std::shared_ptr<engine::Node>> getDropThings(
    const DropThingsSpec& spec, const std::shared_ptr<engine::Node>& parent);

// --- Dish ---

// The dish's two places at height y: wholly beyond the right edge, and flush with it.
engine::Vec2 dishOffScreen(const engine::Node& dish, float y);
engine::Vec2 dishOnScreen(const engine::Node& dish, float y);

// When the scene point lies in the dish's catch zone (origin (50, 0), size (width - 200,
// height + 30) in the dish): onCatch, then a picture of the thing (the texture, else the
// sprite frame) falls from the point to dropY inside the dish in 0.5 s, then onEnd. Returns whether
// the point was inside. An absent thing gives false.
bool catchDropThing(const std::shared_ptr<engine::Node>& dish,
                    const std::shared_ptr<engine::Node>& thing, const engine::Vec2& point,
                    float dropY, std::function<void()> onEnd, const std::function<void()>& onCatch,
                    const std::shared_ptr<engine::Texture>& texture,
                    const std::shared_ptr<engine::SpriteFrame>& frame);

// Shows the dish and moves it from `from` to `to` in 0.5 s; then, when hideAtEnd, empties and
// hides it, and calls onEnd. A dish already at to's x does not move (only empties when
// hideAtEnd) and onEnd is not called.
void moveDish(const std::shared_ptr<engine::Node>& dish, const engine::Vec2& from,
              const engine::Vec2& to, bool hideAtEnd, std::function<void()> onEnd);

}  // namespace config_spa
