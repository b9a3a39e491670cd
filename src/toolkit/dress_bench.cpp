/*
 * Finds the bench's strips by tag on every call and keeps the chosen category in the visibility of
 * the frames alone: showSelection writes it, selectedCategory reads it back.
 */
#include "toolkit/dress_bench.h"

#include "engine/actions.h"
#include "toolkit/scroll_layer.h"

std::shared_ptr<DressBench> DressBench::create() {
    return std::make_shared<DressBench>();
}

std::shared_ptr<ScrollLayer> DressBench::itemStrip() const {
    return std::dynamic_pointer_cast<ScrollLayer>(getChildByTag(kItemStripTag));
}

std::shared_ptr<ScrollLayer> DressBench::categoryStrip() const {
    return std::dynamic_pointer_cast<ScrollLayer>(getChildByTag(kCategoryStripTag));
}

void DressBench::showSelection(int category) {
    auto strip = categoryStrip();
    if (!strip || !strip->container) {
        return;
    }
    for (const auto& child : strip->container->getChildren()) {
        const int n = child->getTag() - kSelectionTagBase;
        // The buttons live in the same container: button 3 has tag 1003, so n is -997 and it is
        // skipped, while frame 3 has tag 2003 and n is 3.
        if (n > 0 && n < kItemTagBase) {
            child->setVisible(n == category);
        }
    }
}

int DressBench::selectedCategory() const {
    auto strip = categoryStrip();
    if (!strip || !strip->container) {
        return 0;
    }
    for (const auto& child : strip->container->getChildren()) {
        const int n = child->getTag() - kSelectionTagBase;
        if (n > 0 && n < kItemTagBase && child->isVisible()) {
            return n;
        }
    }
    return 0;
}

void DressBench::lockFor(float seconds) {
    // The delay only measures time; runActionSafe does the locking. A 1 s lock replaced after 0.2
    // s by a 0.3 s one ends at 0.5 s.
    runActionSafe(engine::DelayTime::create(seconds));
}
