/*
 * Turns layout records into child layers one after another: each child is made, given its picture,
 * size and place, attached under the record's z and tag, and then handed to its own setter and
 * nested records. A record whose child can't be made is logged and skipped, nested records
 * included.
 */
#include "engine/log.h"
#include "toolkit/layer.h"

void Layer::layout(const std::vector<LayoutRecord>& records) {
    for (const LayoutRecord& record : records) {
        const LayoutFactory factory = record.cls;
        std::shared_ptr<Layer> child = factory ? factory(record) : nullptr;
        if (!child) {
            engine::log("layout: could not create the child with tag %d", record.tag.value);
            continue;
        }
        child->applyLayoutImage(record);
        if (record.width && record.height) {
            child->setContentSize({*record.width, *record.height});
        }
        // x, y give the lower-left corner of the unscaled box.
        const engine::Size size = child->getContentSize();
        // Positions name the centre, hence the half size: x 40 with width 100 gives 90.
        child->setPosition({record.x + size.width / 2.0f, record.y + size.height / 2.0f});
        if (record.color) {
            child->setColor(*record.color);
        }
        if (record.visible) {
            child->setVisible(*record.visible);
        }
        if (record.scale) {
            child->setScale(*record.scale);
        }
        addChild(child, record.z, record.tag);
        if (record.touch >= 0) {
            child->setTouchPriority(record.touch);
            addToTouchResponders(child);
        }
        // Runs after touch registration, so a setter can still change isTouchEnabled.
        if (record.attributes) {
            record.attributes(*child);
        }
        if (!record.layout.empty()) {
            child->layout(record.layout);
        }
    }
}
