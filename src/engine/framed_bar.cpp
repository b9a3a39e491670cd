/*
 * Builds an empty progress timer, places it in its frame and returns it for later updates.
 */
#include "engine/framed_bar.h"

#include "engine/sprite.h"

namespace engine {

std::shared_ptr<ProgressTimer> addBarToFrame(Node& frame, const FramedBar& bar) {
    auto timer = ProgressTimer::create(Sprite::create(bar.image));
    if (bar.fill == BarFill::FromBottom) {
        timer->setFillFromBottom();
    } else {
        timer->setFillFromLeft();
    }
    timer->setPercentage(0.0f);
    // In a 200 by 40 frame, offset (5, 0) puts the bar at (105, 20).
    const Size size = frame.getContentSize();
    timer->setPosition({size.width / 2.0f + bar.offset.x, size.height / 2.0f + bar.offset.y});
    frame.addChild(timer, bar.z, bar.tag);
    return timer;
}

}  // namespace engine
