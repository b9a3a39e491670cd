#pragma once

// A modal node kept above whatever scene runs: added to the running scene at the top z-order,
// it is drawn last, takes every touch first (claimed and swallowed, so nothing behind it sees
// them) and swallows the back key. If the scene is replaced while it is up, it moves onto the
// new scene at the start of the next frame.
//
//   auto overlay = std::make_unique<native::Overlay>(panel, [](engine::TouchPhase p,
//                                                              const engine::Vec2& world) {...});
//   overlay.reset();   // takes the node off the scene
//
// Must be created, used and destroyed on the game's thread.

#include <functional>
#include <memory>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/touch.h"

namespace native {

class Overlay {
  public:
    // Above any z-order the game uses (popups use 1000000).
    static constexpr int kZOrder = 1'000'000'000;

    using TouchFn = std::function<void(engine::TouchPhase phase, const engine::Vec2& world)>;

    Overlay(std::shared_ptr<engine::Node> node, TouchFn onTouch, int zOffset = 0);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    engine::Node& node();
    // True while the node is on the running scene.
    bool isAttached() const;

  private:
    struct State;
    static void attach(const std::shared_ptr<State>& state);
    static void keepOnTop(const std::weak_ptr<State>& weak);

    std::shared_ptr<State> _state;
};

}  // namespace native
