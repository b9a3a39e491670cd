#pragma once

// Touches and the handlers that receive them.

#include <functional>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

const char* touchPhaseName(TouchPhase phase);

// One finger, in world (design) points.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    const Vec2& getLocation() const { return location; }
    const Vec2& getPreviousLocation() const { return previousLocation; }
    const Vec2& getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

// One-by-one touch handler bound to a node. A handler whose onBegan returns true claims the
// touch and then receives its moved, ended or cancelled phases. With swallowTouches, a claim
// keeps the touch from handlers behind it.
struct TouchHandler {
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallowTouches = true;
};

}  // namespace engine
