#pragma once
// The app shell: owns the renderer, turns window events into the game's input (the mouse is
// the finger, Escape the back key or, where there is none, the quit question, F11 fullscreen,
// M the sound, minimising or leaving the window sends the application to the background and
// back) and runs the frame loop, on the wall clock in a window or on a fixed step headless.
// The game's frame is shown fitted into the shell's surface (the device turned sideways shows
// the upright frame between two bars; a resized window keeps the frame's shape).

#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/touch.h"
#include "native/shell_viewport.h"

namespace engine {
class Renderer;
struct Image;
}  // namespace engine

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
    engine::Size frame{640, 960};  // emulated device screen in pixels
    float zoom = 0;                // window pixels per screen pixel; 0: fit the screen
    bool fullscreen = false;
    // SDL's "dummy" and "offscreen" drivers open no window anyone sees: refused unless set
    // (tests that drive the shell's events without a display).
    bool allowWindowlessDriver = false;
};

// True for the SDL video drivers that show nothing on a screen.
bool isWindowlessVideoDriver(const char* driver);

class AppShell {
  public:
    using InputObserver = std::function<void(double seconds, const ShellInput&)>;

    // A window showing the screen; null (logged) when no window can be opened or the only
    // video driver shows none. The window can be resized; the screen keeps its shape in it.
    static std::unique_ptr<AppShell> createWindowed(const WindowOptions& options);
    // Off-screen rendering of a screen of that size; needs no display.
    static std::unique_ptr<AppShell> createHeadless(const engine::Size& screen);
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    engine::Renderer& renderer() { return *renderer_; }
    float zoom() const { return zoom_; }
    // Game time the shell has stepped so far.
    double sessionTime() const { return sessionTime_; }
    void setInputObserver(InputObserver observer) { observer_ = std::move(observer); }
    // Escape in a window where the back key finds no taker and the platform has no back key
    // (desktop, ios): asks whether to quit.
    void setQuitQuestion(std::function<void()> ask) { quitQuestion_ = std::move(ask); }
    // The M key: turns the sound off or on as the game's sound button does.
    void setSoundToggle(std::function<void()> toggle) { soundToggle_ = std::move(toggle); }
    // The window's picture (an RGBA image, straight alpha); nothing headless.
    void setIcon(const engine::Image& icon);
    bool isFullscreen() const;
    void setFullscreen(bool on);
    // Where the game's frame lies on the shell's screen.
    const Viewport& viewport() const { return viewport_; }
    // A screen pixel (y down) as a design point.
    engine::Vec2 screenToDesign(const engine::Vec2& screenPixel) const;
    // A window position as SDL's mouse events give it as a design point, and back.
    engine::Vec2 windowToDesign(const engine::Vec2& windowPoint) const;
    engine::Vec2 designToWindow(const engine::Vec2& designPoint) const;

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
    void keyDown(int keyCode);
    void report(const ShellInput& input);
    void setView();
    // One frame of the window's loop: its events, a step on the wall clock, a drawing.
    void runFrame(float dt);
    int runInBrowser();  // web_shell_loop.cpp

    std::unique_ptr<engine::Renderer> renderer_;
    InputObserver observer_;
    std::function<void()> quitQuestion_;
    std::function<void()> soundToggle_;
    Viewport viewport_;
    float zoom_ = 1;
    double sessionTime_ = 0;
    bool background_ = false;
    bool mouseDown_ = false;
    bool quit_ = false;
    bool ownsSdl_ = false;
};

}  // namespace native
