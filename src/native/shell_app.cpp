/*
 * Hosts the game in an SDL window or on an off-screen renderer. Each frame turns pending SDL
 * events into touches, keys and background changes for the Director, advances it by dt, then
 * draws. Positions pass between window, screen, frame and design coordinates through the renderer,
 * viewport_ and the Director, so drawing and input have to agree on the viewport that setView()
 * computes. Inputs are reported to the observer before the game handles them, stamped with the
 * session time. background_ and mouseDown_ keep paired events balanced.
 */
#include "native/shell_app.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "core/device.h"
#include "engine/audio_engine.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "native/shell_hooks.h"
#include "native/shell_keys.h"
#include "native/shell_zoom.h"

namespace native {
namespace {

constexpr Uint32 kFrameMs = 16;
// A resized window stays large enough to tap in.
constexpr int kMinWindowSide = 120;

// A positive zoom in the options wins; zero or less means fitting the frame to the first display's
// usable area, which leaves out task bars and docks.
float chooseZoom(const WindowOptions& options) {
    if (options.zoom > 0) {
        return options.zoom;
    }
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        engine::log("shell: screen size unknown (%s); window at zoom 1", SDL_GetError());
        return 1.0f;
    }
    return zoomToFit(options.frame, usable.w, usable.h);
}

}  // namespace

bool isWindowlessVideoDriver(const char* driver) {
    return driver != nullptr &&
           (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

std::unique_ptr<AppShell> AppShell::createWindowed(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log("shell: no display: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<AppShell> shell(new AppShell());
    // Set straight after SDL's video starts, so each early return below shuts it down again
    // through the destructor.
    shell->ownsSdl_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL can fall back to a driver without windows and still report success, so the driver's name
    // is checked as well.
    if (isWindowlessVideoDriver(driver) && !options.allowWindowlessDriver) {
        const char* display = std::getenv("DISPLAY");
        engine::log(
            "shell: no display: only SDL's \"%s\" video driver started, which shows no "
            "window (DISPLAY is %s)",
            driver, display != nullptr && *display != 0 ? display : "not set");
        return nullptr;
    }
    shell->zoom_ = chooseZoom(options);
    const int w = static_cast<int>(options.frame.width);
    const int h = static_cast<int>(options.frame.height);
    shell->renderer_ = engine::Renderer::createWindow(options.title, w, h, shell->zoom_);
    if (!shell->renderer_) {
        return nullptr;
    }
    SDL_Window* window = shell->renderer_->getWindow();
    // The renderer keeps the screen's shape in any window size (bars on two sides) and maps
    // mouse positions to screen pixels.
    SDL_SetWindowResizable(window, SDL_TRUE);
    SDL_SetWindowMinimumSize(window, kMinWindowSide, kMinWindowSide);
    if (options.fullscreen) {
        shell->setFullscreen(true);
    }
    // A still scene is not drawn again: the window keeps showing its last frame; of a moving
    // one only what changed is drawn and shown.
    shell->renderer_->setSkipUnchangedFrames(true);
    shell->renderer_->setPartialRedraw(true);
    engine::log("shell: frame %dx%d in a window at zoom %.2f", w, h,
                static_cast<double>(shell->zoom_));
    shell->setView();
    return shell;
}

// SDL's video is not started here and ownsSdl_ is not set. Methods that need a window test for
// null and do nothing without one.
std::unique_ptr<AppShell> AppShell::createHeadless(const engine::Size& screen) {
    std::unique_ptr<AppShell> shell(new AppShell());
    shell->renderer_ = engine::Renderer::createHeadless(static_cast<int>(screen.width),
                                                        static_cast<int>(screen.height));
    if (!shell->renderer_) {
        return nullptr;
    }
    shell->setView();
    return shell;
}

AppShell::~AppShell() {
    // The renderer goes first, because its window must be destroyed while SDL's video is still
    // running.
    renderer_.reset();
    if (ownsSdl_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Reads the Director's frame size and transform, so those must be set up before a shell is
// created. A default Viewport means that no extra box is needed and the design transform is used
// alone.
void AppShell::setView() {
    auto& director = engine::Director::getInstance();
    const engine::Size frame = director.getFrameSize();
    const engine::Size screen(static_cast<float>(renderer_->getFrameWidth()),
                              static_cast<float>(renderer_->getFrameHeight()));
    viewport_ = fitViewport(screen, frame);
    if (viewport_ == Viewport{}) {
        renderer_->setViewTransform(director.getDesignToFrameTransform());
        return;
    }
    // Design points to frame pixels (bars included where the design is shown whole), then into
    // the frame's box on the screen.
    renderer_->setViewTransform(
        director.getDesignToFrameTransform().concat(frameToSurface(viewport_)));
}

// Undoes the drawing transforms in reverse order: first the box on the screen, then the frame.
engine::Vec2 AppShell::screenToDesign(const engine::Vec2& screenPixel) const {
    return engine::Director::getInstance().frameToDesign(surfaceToFrame(viewport_, screenPixel));
}

engine::Vec2 AppShell::windowToDesign(const engine::Vec2& windowPoint) const {
    return screenToDesign(renderer_->windowToFrame(windowPoint));
}

// The opposite path of windowToDesign: design, frame, screen, window.
engine::Vec2 AppShell::designToWindow(const engine::Vec2& designPoint) const {
    const engine::Vec2 frame = engine::Director::getInstance().designToFrame(designPoint);
    return renderer_->frameToWindow(frameToSurface(viewport_).apply(frame));
}

// SDL's desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so this one test covers
// both fullscreen modes.
bool AppShell::isFullscreen() const {
    SDL_Window* window = renderer_->getWindow();
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void AppShell::setFullscreen(bool on) {
    SDL_Window* window = renderer_->getWindow();
    if (window == nullptr) {
        return;
    }
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::log("shell: fullscreen %s failed: %s", on ? "on" : "off", SDL_GetError());
    }
    // Unchanged frames are skipped, so a still scene would not be redrawn after the switch without
    // this.
    renderer_->invalidate();
}

void AppShell::setIcon(const engine::Image& icon) {
    SDL_Window* window = renderer_->getWindow();
    if (window == nullptr || icon.empty()) {
        return;
    }
    // The surface borrows the icon's pixels instead of copying them, so the icon must outlive it.
    // Pixels are tightly packed at 4 bytes each: a 64-pixel-wide icon has rows of 256 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(icon.pixels.data()), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        engine::log("shell: no window icon (%s)", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

// The fullscreen state goes into the choice because a key's command may depend on it. For Back,
// dispatchBackKey() stands first in the condition, so the game gets the key on every platform
// before the quit question is considered.
void AppShell::keyDown(int keyCode) {
    switch (keyCommand(keyCode, isFullscreen())) {
        case KeyCommand::Back:
            report({ShellInput::Kind::Back, engine::TouchPhase::Began, {}});
            // Only Android has a back key; elsewhere Escape asks whether to quit, unless
            // something on the screen (an open message box) takes the key.
            if (!engine::Director::getInstance().dispatchBackKey() && !G::isAndroid &&
                quitQuestion_) {
                quitQuestion_();
            }
            break;
        case KeyCommand::LeaveFullscreen:
            setFullscreen(false);
            break;
        case KeyCommand::ToggleFullscreen:
            setFullscreen(!isFullscreen());
            break;
        case KeyCommand::ToggleSound:
            if (soundToggle_) {
                soundToggle_();
            }
            break;
        case KeyCommand::None:
            break;
    }
}

// The time is the sum of the dt values given to step(), not wall time. Inputs handled between two
// steps therefore share one time: after three steps of 0.02 s, about 0.06.
void AppShell::report(const ShellInput& input) {
    if (observer_) {
        observer_(sessionTime_, input);
    }
}

void AppShell::touch(engine::TouchPhase phase, const engine::Vec2& designPoint) {
    report({ShellInput::Kind::Touch, phase, designPoint});
    engine::Director::getInstance().dispatchTouch(phase, designPoint);
}

// Unlike the Back command in keyDown(), this does not ask the quit question when nothing takes the
// key.
void AppShell::backKey() {
    report({ShellInput::Kind::Back, engine::TouchPhase::Began, {}});
    engine::Director::getInstance().dispatchBackKey();
}

// Minimizing a window can send both a minimized and a focus-lost event; the flag makes the second
// one do nothing.
void AppShell::enterBackground() {
    if (background_) {
        return;
    }
    background_ = true;
    report({ShellInput::Kind::Background, engine::TouchPhase::Began, {}});
    // A finger on the screen is lost with the window: end its sequence while touches are still
    // taken, or its holder would wait for an end for ever.
    engine::Director::getInstance().cancelTouch();
    // The game's hook runs before the flush below, so values it stores are written too.
    if (G::onApplicationDidEnterBackground) {
        G::onApplicationDidEnterBackground();
    }
    // As a phone's system does: no actions, timers or frame updates while away.
    engine::Director::getInstance().stopAnimation();
    engine::AudioEngine::getInstance().pauseAll();
    // A device may end an application in the background without asking; keep what was stored.
    engine::KeyValueStore::getInstance().flush();
}

// Reverses enterBackground(): the Director and the audio are running again when the game's hook is
// called. Without an earlier enterBackground() it does nothing, such as for the focus event of a
// newly opened window.
void AppShell::enterForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    report({ShellInput::Kind::Foreground, engine::TouchPhase::Began, {}});
    engine::Director::getInstance().startAnimation();
    engine::AudioEngine::getInstance().resumeAll();
    if (G::onApplicationWillEnterForeground) {
        G::onApplicationWillEnterForeground();
    }
}

void AppShell::step(float dt) {
    engine::Director::getInstance().mainLoop(dt);
    // Added after the loop, so input reported while the loop runs carries the time at which the
    // frame began.
    sessionTime_ += static_cast<double>(dt);
}

void AppShell::draw() {
    auto& director = engine::Director::getInstance();
    renderer_->beginFrame();
    if (viewport_ == Viewport{}) {
        director.drawScene(*renderer_);
    } else {
        // What a scene draws beyond the frame's edges stays off the bars.
        const engine::Size frame = director.getFrameSize();
        // Frame y grows downwards and design y upwards, so the frame's bottom-left corner gives
        // the low point. For a 960x640 frame over a 480x320 design, (0,640) becomes (0,0) and
        // (960,0) becomes (480,320), a clip of 480 by 320.
        const engine::Vec2 low = director.frameToDesign({0, frame.height});
        const engine::Vec2 high = director.frameToDesign({frame.width, 0});
        renderer_->pushClip(engine::AffineTransform::identity(),
                            engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y));
        director.drawScene(*renderer_);
        renderer_->popClip();
    }
    renderer_->endFrame();
}

// The pointer must refer to an SDL_Event. The left mouse button plays the part of a single finger,
// and mouseDown_ is true from its press to its release or cancellation.
void AppShell::handleEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    auto& director = engine::Director::getInstance();
    auto designPoint = [&](int x, int y) {
        return windowToDesign(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
    };
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                // Capturing the mouse keeps motion and release events coming when a drag leaves
                // the window, so the touch still gets its end.
                SDL_CaptureMouse(SDL_TRUE);
                touch(engine::TouchPhase::Began, designPoint(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) {
                touch(engine::TouchPhase::Moved, designPoint(e.motion.x, e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose touch was already cancelled by a lost focus is ignored, so the game
            // does not see a second end.
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                SDL_CaptureMouse(SDL_FALSE);
                touch(engine::TouchPhase::Ended, designPoint(e.button.x, e.button.y));
            }
            break;
        case SDL_KEYDOWN:
            // Key repeats are dropped; otherwise holding a toggle key would switch back and forth.
            if (e.key.repeat == 0) {
                keyDown(e.key.keysym.sym);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (mouseDown_) {
                        // The finger cannot stay down while the app is away.
                        mouseDown_ = false;
                        SDL_CaptureMouse(SDL_FALSE);
                        // Window events carry no mouse position, so the touch is cancelled at its
                        // last known place. This comes before enterBackground(), so the observer
                        // sees the cancellation first.
                        touch(engine::TouchPhase::Cancelled,
                              director.getEventDispatcher().getCurrentTouch().location);
                    }
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // What the window showed may be gone: the next frame is drawn in full.
                    renderer_->invalidate();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    // Focus can be reported while the window is still minimized; the game stays in
                    // the background until it is really visible.
                    if ((SDL_GetWindowFlags(renderer_->getWindow()) & SDL_WINDOW_MINIMIZED) == 0) {
                        enterForeground();
                    }
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void AppShell::runFrame(float dt) {
    SDL_Event event;
    // The queue is emptied before the step, so input takes effect in the frame about to be drawn.
    // A quit event does not cut this frame short; runWindowed() notices it afterwards.
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(&event);
    }
    step(dt);
    draw();
}

int AppShell::runWindowed() {
#ifdef __EMSCRIPTEN__
    return runInBrowser();
#endif
    engine::WallFrameClock clock;
    auto& director = engine::Director::getInstance();
    // Clears an earlier quit, so the loop can be run again on the same shell.
    quit_ = false;
    while (!quit_ && !director.isEndRequested()) {
        const Uint32 start = SDL_GetTicks();
        runFrame(clock.nextDelta());
        // Keeps to about 60 frames per second when the display does not pace the loop.
        const Uint32 spent = SDL_GetTicks() - start;
        // A frame that took 5 ms waits 11 more; one of 16 ms or longer goes straight on. The test
        // also keeps the unsigned subtraction from wrapping round to a huge delay.
        if (spent < kFrameMs) {
            SDL_Delay(kFrameMs - spent);
        }
    }
    return 0;
}

}  // namespace native
