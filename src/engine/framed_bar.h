#pragma once
// A progress bar laid into its frame: the bar's picture, empty, centred on the frame (moved by
// an offset where the picture sits off the frame's middle) and added as the frame's child. The
// one way the game builds a bar, whether it shows a task's progress, a minigame's time or the
// loading screen's wait.

#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/progress_timer.h"

namespace engine {

enum class BarFill { FromLeft, FromBottom };

struct FramedBar {
    std::string image;
    BarFill fill = BarFill::FromLeft;
    int z = 1;
    int tag = Node::INVALID_TAG;
    Vec2 offset{0, 0};
};

std::shared_ptr<ProgressTimer> addBarToFrame(Node& frame, const FramedBar& bar);

}  // namespace engine
