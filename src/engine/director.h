#pragma once

// The Director runs the game loop: the running scene, scene changes (at once or through a
// transition), pause and resume, the task queue filled from other threads, the frame clock,
// input delivery and the design resolution.
//
// One frame (mainLoop): run the queued tasks, apply a pending scene change, then, unless
// paused or the animation is stopped, advance a running transition and tick the scheduler. A
// paused frame ends a running transition at once: while it runs no touch is delivered, and what
// paused the game (a full-screen advertisement) must stay closable by a tap. Drawing is
// separate (drawScene), so tests step thousands of frames without a renderer.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/clock.h"
#include "engine/event_dispatcher.h"
#include "engine/math.h"
#include "engine/scheduler.h"
#include "engine/touch.h"

namespace engine {

class Renderer;
class Scene;
class TransitionScene;

// How the design resolution maps onto the frame.
enum class ResolutionPolicy {
    ExactFit,     // stretched to fill, both axes scaled separately
    NoBorder,     // uniform scale filling the frame; parts of the design area may be cut off
    ShowAll,      // uniform scale showing all of the design area; bars where it does not fill
    FixedWidth,   // the design width fills the frame width; the height follows the frame
    FixedHeight,  // the design height fills the frame height; the width follows the frame
};

class Director {
  public:
    static Director& getInstance();
    // Destroys the instance (the running scene exits and is cleaned up); the next
    // getInstance() makes a fresh one. For tests.
    static void resetInstance();

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // ---- scenes ----
    // Runs the first scene at once (onEnter, onEnterTransitionDidFinish).
    void runWithScene(const std::shared_ptr<Scene>& scene);
    // Replaces the running scene at the start of the next frame; a TransitionScene fades
    // between the two. A change requested during a transition waits until it ends; of several
    // requests before the change happens, the last wins.
    void replaceScene(const std::shared_ptr<Scene>& scene);
    // The running scene. During a transition this is already the incoming scene (what
    // scene code adds to lands where it will be seen); getTransition() is the transition.
    std::shared_ptr<Scene> getRunningScene() const { return _runningScene; }
    std::shared_ptr<TransitionScene> getTransition() const { return _transition; }
    bool isInTransition() const { return _transition != nullptr; }
    bool hasPendingScene() const { return _nextScene != nullptr; }

    // ---- loop ----
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    // The shell stops the clock while the application is in the background, apart from the
    // game's own pause (an advertisement may hold that across a visit to the background).
    void stopAnimation();
    void startAnimation();
    // One frame with the frame clock's step.
    void mainLoop();
    // One frame advancing the game by dt seconds.
    void mainLoop(float dt);
    // n frames of dt each (tests).
    void stepFrames(int n, float dt = 1.0f / 60.0f);
    // Draws the running scene (or the transition).
    void drawScene(Renderer& renderer);
    void setFrameClock(std::unique_ptr<FrameClock> clock);
    FrameClock& getFrameClock() { return *_frameClock; }
    // Queues fn to run on the game thread at the start of the next frame (also while paused).
    // Safe from any thread.
    void postTask(std::function<void()> fn);
    // Runs the queued tasks now (the game thread only).
    void drainTasks();
    std::uint64_t getTotalFrames() const { return _totalFrames; }
    // Game time so far (sum of the frame steps taken while neither paused nor stopped).
    double getTotalTime() const { return _totalTime; }
    float getDeltaTime() const { return _deltaTime; }
    // Asks the shell to quit.
    void end() { _endRequested = true; }
    bool isEndRequested() const { return _endRequested; }

    Scheduler& getScheduler() { return *_scheduler; }
    EventDispatcher& getEventDispatcher() { return _eventDispatcher; }

    // ---- input ----
    // A touch at a world (design) point. Delivered to handlers in the running scene only, and
    // not during a transition. Returns the claim for Began.
    bool dispatchTouch(TouchPhase phase, const Vec2& worldPoint, int id = 0);
    // The back key; false if no handler took it.
    bool dispatchBackKey();
    // Cancels the open touch sequence (the application goes to the background).
    void cancelTouch();

    // ---- resolution ----
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // The design size (after FixedWidth / FixedHeight adjustment).
    const Size& getWinSize() const { return _designSize; }
    const Size& getVisibleSize() const { return _visibleSize; }
    const Vec2& getVisibleOrigin() const { return _visibleOrigin; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Design point (y up) to frame pixel (y down), and back.
    Vec2 designToFrame(const Vec2& designPoint) const;
    Vec2 frameToDesign(const Vec2& framePixel) const;
    // The design-to-frame mapping as a transform (frame pixels, y down).
    AffineTransform getDesignToFrameTransform() const;

  private:
    void shutdown();
    void applyPendingScene();
    void finishTransition();
    void updateResolution();

    std::unique_ptr<Scheduler> _scheduler;
    EventDispatcher _eventDispatcher;
    std::unique_ptr<FrameClock> _frameClock;

    std::shared_ptr<Scene> _runningScene;
    std::shared_ptr<Scene> _nextScene;
    std::shared_ptr<TransitionScene> _transition;

    std::mutex _taskMutex;
    std::deque<std::function<void()>> _tasks;
    std::deque<std::function<void()>> _runningTasks;

    bool _paused = false;
    bool _animationStopped = false;
    bool _endRequested = false;
    std::uint64_t _totalFrames = 0;
    double _totalTime = 0.0;
    float _deltaTime = 0.0f;

    Size _frameSize{640.0f, 960.0f};
    Size _requestedDesignSize{640.0f, 960.0f};
    Size _designSize{640.0f, 960.0f};
    Size _visibleSize{640.0f, 960.0f};
    Vec2 _visibleOrigin;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    Vec2 _viewportOrigin;  // frame pixels, y up, where design (0, 0) lands
    ResolutionPolicy _policy = ResolutionPolicy::ShowAll;
};

}  // namespace engine
