#pragma once
// The whole game started in this process as the player starts it, headless on a fixed step of
// 1/60 s (or in a window), on a fresh writable directory: what the benchmarks drive. Its log
// lines are dropped; SAFARI_BENCH_LOG=1 shows them.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/touch.h"

namespace engine {
class Node;
class Renderer;
}  // namespace engine
namespace native {
class AppShell;
}
class Layer;

namespace bench {

struct DeviceClass {
    const char* name;    // benchmark label
    const char* device;  // the player's --device
};

// The three device classes, iPhone-4, iPhone-5 and tablet.
const std::array<DeviceClass, 3>& deviceClasses();

class GameSession {
  public:
    static constexpr double kStep = 1.0 / 60.0;

    explicit GameSession(const DeviceClass& device, bool windowed = false);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False when the shell could not be made (no display for a window).
    bool ok() const { return shell_ != nullptr; }
    const DeviceClass& device() const { return device_; }
    native::AppShell& shell() { return *shell_; }
    engine::Renderer& renderer();
    double elapsed() const { return elapsed_; }

    // One fixed step of the game; a number of them.
    void step();
    void stepSeconds(double seconds);
    // Steps until the condition holds or `limit` game seconds have passed; true if it holds.
    bool stepUntil(const std::function<bool()>& condition, double limit);
    // Draws the running scene into the frame.
    void draw();

    // A tap (down, a frame, up) at a design point, or on the middle of a node.
    void tap(const engine::Vec2& point);
    void tapNode(const engine::Node& node);
    // One touch event at a design point, then a step.
    void touch(engine::TouchPhase phase, const engine::Vec2& point);
    // A finger put down at `from`, moved to `to` over a quarter of a second, lifted.
    void drag(const engine::Vec2& from, const engine::Vec2& to);

    // True when a line logged since clearLog() contains `text`.
    bool logged(const std::string& text) const { return quiet_.contains(text); }
    void clearLog() { quiet_.clear(); }

    // The running scene's root layer, as the type asked for (null when it is another).
    template <typename T>
    std::shared_ptr<T> root() const {
        const std::shared_ptr<Layer> layer = rootLayer();
        return std::dynamic_pointer_cast<T>(layer);
    }

    // The topmost popup presented on the running scene's root layer, or null.
    std::shared_ptr<Layer> popup() const;

  private:
    std::shared_ptr<Layer> rootLayer() const;

    DeviceClass device_;
    std::string writable_;
    engine::LogCapture quiet_;
    std::unique_ptr<native::AppShell> shell_;
    double elapsed_ = 0;
};

}  // namespace bench
