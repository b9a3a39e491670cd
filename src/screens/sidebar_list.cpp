#include "screens/sidebar_list.h"

#include <cmath>

#include "core/value_pickers.h"
#include "screens/screen_tags.h"

namespace {
// Vertical finger travel over an item beyond which the touch was a scroll, not a tap.
float scrollTravel() {
    return G::iOSValue2(20.0f, 40.0f);
}
}  // namespace

SidebarList::SidebarList(float width, float height, float xOffset, float spacing)
    : _xOffset(xOffset), _spacing(spacing) {
    direction = SCROLL_DIRECTION_VERTICAL;
    setContentSize({width, height});
    setupScroll();
}

namespace config_sidebar {

std::shared_ptr<SidebarList> createSidebar(float width, float height, float xOffset,
                                           float spacing) {
    return std::make_shared<SidebarList>(width, height, xOffset, spacing);
}

}  // namespace config_sidebar

void SidebarList::addSubLayer(const std::shared_ptr<Layer>& item, int tag, TapHandler onTap) {
    if (!item) {
        return;
    }
    const engine::Size listSize = getContentSize();
    const engine::Size itemSize = item->getContentSize();
    _totalHeight += itemSize.height + _spacing;
    container->setContentSize({listSize.width, _totalHeight});
    // Items are positioned by their centres (sprite layers); a plain layer by its corner.
    engine::Vec2 centre{listSize.width / 2.0f + _xOffset,
                        _totalHeight - _spacing - itemSize.height / 2.0f};
    if (item->isIgnoreAnchorPointForPosition()) {
        centre = centre - engine::Vec2{itemSize.width / 2.0f, itemSize.height / 2.0f};
    }
    item->setPosition(centre);
    container->addChild(item, screen_z::sidebarEntry, tag);
    container->addToTouchResponders(item);

    // The vertical travel of the finger over the item, from began to ended.
    auto travel = std::make_shared<float>(0.0f);
    auto last = std::make_shared<float>(0.0f);
    item->touchBeganHandler = [travel, last](Layer&, float, float y) {
        *travel = 0.0f;
        *last = y;
        return true;
    };
    item->touchMovedHandler = [travel, last](Layer&, float, float y) {
        *travel += std::fabs(y - *last);
        *last = y;
    };
    std::weak_ptr<SidebarList> weakList = std::static_pointer_cast<SidebarList>(sharedLayer());
    item->touchEndedHandler = [weakList, travel, last, handler = std::move(onTap)](
                                  Layer& self, float x, float y) {
        *travel += std::fabs(y - *last);
        auto list = weakList.lock();
        if (!list || *travel > scrollTravel()) {
            return;
        }
        list->itemTapped(self, {x, y}, handler);
    };

    setAlongOffset(listSize.height - _totalHeight);
}

void SidebarList::itemTapped(Layer& item, const engine::Vec2& point, const TapHandler& handler) {
    // The item with a margin of one spacing, in container coordinates, against the visible part.
    const engine::Rect box = item.getBoundingBox();
    const float bottom = box.getMinY() - _spacing;
    const float top = box.getMaxY() + _spacing;
    const float offset = getAlongOffset();
    const float visibleBottom = -offset;
    const float visibleTop = -offset + getContentSize().height;
    if (bottom < visibleBottom) {
        scrollAlongTo(offset + (visibleBottom - bottom), kBringIntoViewDuration);
    } else if (top > visibleTop) {
        scrollAlongTo(offset - (top - visibleTop), kBringIntoViewDuration);
    }
    if (handler) {
        handler(item, point);
    }
}
