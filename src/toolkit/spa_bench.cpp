/*
 * Makes the bench and finds tools by child tag, so tool 3 is 1003.
 */
#include "toolkit/spa_bench.h"

std::shared_ptr<SpaBench> SpaBench::create() {
    return std::make_shared<SpaBench>();
}

std::shared_ptr<Layer> SpaBench::getTool(int /*page*/, int index) const {
    return std::dynamic_pointer_cast<Layer>(getChildByTag(kToolTagBase + index));
}
