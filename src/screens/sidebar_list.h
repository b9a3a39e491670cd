#pragma once

// The vertical list of the more-games page: a scroll layer whose items are stacked upwards, each
// new one above the ones before, and which opens scrolled to its top.
//
//   auto list = config_sidebar::createSidebar(520, 700, 0, 30);
//   list->addSubLayer(entry, tag, [](Layer& item, const engine::Vec2& point) { ... });
//
// A tap on an item (a touch whose vertical travel stays within 20 points on phones, 40 on
// tablets) first brings the whole item, with one spacing above and below, into view, then
// calls its tap handler with the touch point. Items are not scaled when tapped and the list
// plays no sound of its own.

#include <functional>
#include <memory>

#include "engine/math.h"
#include "toolkit/scroll_layer.h"

class SidebarList : public ScrollLayer {
  public:
    using TapHandler = std::function<void(Layer& item, const engine::Vec2& point)>;
    static constexpr float kBringIntoViewDuration = 0.1f;

    SidebarList(float width, float height, float xOffset, float spacing);

    // Puts `item` above the items before it, with `tag`, as a container responder; the list
    // then shows the top of its content.
    void addSubLayer(const std::shared_ptr<Layer>& item, int tag, TapHandler onTap);

    float totalHeight() const { return _totalHeight; }
    float spacing() const { return _spacing; }

  private:
    void itemTapped(Layer& item, const engine::Vec2& point, const TapHandler& handler);

    float _xOffset;
    float _spacing;
    float _totalHeight = 0.0f;
};

namespace config_sidebar {

std::shared_ptr<SidebarList> createSidebar(float width, float height, float xOffset, float spacing);

}  // namespace config_sidebar
