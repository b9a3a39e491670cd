#pragma once
// The app shell: owns the renderer, turns window events into the game's input (the mouse is
// the finger, Escape the back key, minimising or leaving the window sends the application to
// the background and back) and runs the frame loop, on the wall clock in a window or on a
// fixed step headless.

#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/touch.h"

namespace engine {
class Renderer;
}

namespace native {

// One input as the game received it, reported to an observer (the session recorder).
struct ShellInput {
    enum class Kind { Touch, Back, Background, Foreground };
    Kind kind = Kind::Touch;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vec2 point;  // design points
};

struct WindowOptions {
    std::string title = "Safari Road Trip";
    engine::Size frame{640, 960};  // emulated device frame in pixels
    float zoom = 0;                // window pixels per frame pixel; 0: fit the screen
    bool fullscreen = false;
};

class AppShell {
  public:
    using InputObserver = std::function<void(double seconds, const ShellInput&)>;

    // A window showing the frame; null (logged) when no window can be opened.
    static std::unique_ptr<AppShell> createWindowed(const WindowOptions& options);
    // Off-screen rendering of the frame; needs no display.
    static std::unique_ptr<AppShell> createHeadless(const engine::Size& frame);
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    engine::Renderer& renderer() { return *renderer_; }
    float zoom() const { return zoom_; }
    // Game time the shell has stepped so far.
    double sessionTime() const { return sessionTime_; }
    void setInputObserver(InputObserver observer) { observer_ = std::move(observer); }

    // Input entry points shared by the window and the replay driver.
    void touch(engine::TouchPhase phase, const engine::Vec2& designPoint);
    void backKey();
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }

    // Advances the game one frame of dt seconds (tasks, scene changes, updates).
    void step(float dt);
    // Draws the running scene into the frame (shown in a window).
    void draw();

    // Runs the window's loop until it is closed or the game asks to end; returns 0. In the
    // browser the loop is the page's frame callback and this does not return.
    int runWindowed();

  private:
    AppShell() = default;
    void handleEvent(const void* sdlEvent);
    void report(const ShellInput& input);
    void setView();
    // One frame of the window's loop: its events, a step on the wall clock, a drawing.
    void runFrame(float dt);
    int runInBrowser();  // web_shell_loop.cpp

    std::unique_ptr<engine::Renderer> renderer_;
    InputObserver observer_;
    float zoom_ = 1;
    double sessionTime_ = 0;
    bool background_ = false;
    bool mouseDown_ = false;
    bool quit_ = false;
    bool ownsSdl_ = false;
};

}  // namespace native
