/*
 * Advances the game one frame at a time and decides when scenes change hands. A requested scene
 * waits in _nextScene until applyPendingScene, early in a frame, either swaps it in directly or
 * gives both scenes to a transition, which mainLoop advances until finishTransition closes it.
 * While _transition is set, touches, the back key and further scene changes are held off. The
 * resolution setters feed updateResolution, whose results serve the point conversions and the clip
 * in drawScene.
 */
#include "engine/director.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/transition.h"

namespace engine {

namespace {
std::unique_ptr<Director>& instanceSlot() {
    static std::unique_ptr<Director> instance;
    return instance;
}
}  // namespace

Director& Director::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_unique<Director>();
    }
    return *slot;
}

void Director::resetInstance() {
    auto& slot = instanceSlot();
    if (slot) {
        // Runs while the slot still holds this instance: slot.reset() empties the pointer before
        // the destructor runs, so a scene's exit code calling getInstance() from there would
        // create a second Director.
        slot->shutdown();
        slot.reset();
    }
}

void Director::shutdown() {
    _nextScene.reset();
    if (_transition != nullptr) {
        finishTransition();
    }
    if (_runningScene) {
        // Moved to a local first, so getRunningScene() is already null while the exit hooks run,
        // and the scene lives until cleanup returns.
        std::shared_ptr<Scene> scene = std::move(_runningScene);
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
    std::lock_guard<std::mutex> lock(_taskMutex);
    _tasks.clear();
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()), _frameClock(std::make_unique<FixedStepClock>()) {}

Director::~Director() {
    shutdown();
}

// ---------------------------------------------------------------- scenes

void Director::runWithScene(const std::shared_ptr<Scene>& scene) {
    if (!scene) {
        log("runWithScene: null scene ignored");
        return;
    }
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    if (auto* t = dynamic_cast<TransitionScene*>(scene.get())) {
        // Nothing to fade from: show its scene directly.
        if (t->getInScene()) {
            runWithScene(t->getInScene());
        }
        return;
    }
    // Set before the hooks, so code in onEnter already finds the scene through getRunningScene().
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(const std::shared_ptr<Scene>& scene) {
    if (!scene) {
        log("replaceScene: null scene ignored");
        return;
    }
    // Only stored, so a scene can ask for its own replacement from one of its callbacks and stay
    // alive until that callback has returned.
    _nextScene = scene;
}

void Director::applyPendingScene() {
    // A request made during a transition stays in _nextScene and is tried again each frame.
    if (!_nextScene || _transition != nullptr) {
        return;
    }
    std::shared_ptr<Scene> next = std::move(_nextScene);
    _nextScene.reset();
    std::shared_ptr<Scene> out = _runningScene;
    _eventDispatcher.forgetActiveTouch();
    if (auto t = std::dynamic_pointer_cast<TransitionScene>(next)) {
        if (!t->getInScene()) {
            // The request is already used up at this point; the old scene simply keeps running.
            log("replaceScene: transition without a scene ignored");
            return;
        }
        _transition = t;
        // The incoming scene becomes the running one before begin(), so code reached from there
        // sees it. The outgoing scene, null if none was running, is known only through the
        // argument.
        _runningScene = t->getInScene();
        t->begin(out);
        if (t->isFinished()) {
            finishTransition();
        }
        return;
    }
    // The old scene goes through its whole exit before the new one enters, with the local
    // reference holding it meanwhile.
    if (out) {
        out->onExitTransitionDidStart();
        out->onExit();
        out->cleanup();
    }
    _runningScene = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::finishTransition() {
    // Callers make sure a transition is set. It moves to a local so that isInTransition() is
    // already false during finish() while the object stays alive.
    std::shared_ptr<TransitionScene> t = std::move(_transition);
    _transition.reset();
    _runningScene = t->getInScene();
    t->finish();
}

// ---------------------------------------------------------------- loop

void Director::pause() {
    _paused = true;
}

void Director::resume() {
    _paused = false;
}

void Director::stopAnimation() {
    _animationStopped = true;
}

void Director::startAnimation() {
    _animationStopped = false;
}

void Director::mainLoop() {
    mainLoop(_frameClock->nextDelta());
}

void Director::mainLoop(float dt) {
    if (dt < 0.0f) {
        dt = 0.0f;
    }
    // Tasks come before the scene change, so a replaceScene() made by a task takes effect in this
    // same frame.
    drainTasks();
    applyPendingScene();
    ++_totalFrames;
    if (_paused || _animationStopped) {
        _deltaTime = 0.0f;
        // Only a pause cuts the transition short; with just the animation stopped it keeps its
        // progress and goes on after startAnimation().
        if (_paused && _transition != nullptr) {
            finishTransition();
        }
        return;
    }
    _deltaTime = dt;
    _totalTime += static_cast<double>(dt);
    if (_transition != nullptr) {
        _transition->advance(dt);
    }
    _scheduler->tick(dt);
    // Checked after the tick, so the scheduler callbacks of the last transition frame still see
    // isInTransition() as true.
    if (_transition != nullptr && _transition->isFinished()) {
        finishTransition();
    }
}

void Director::stepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        mainLoop(dt);
    }
}

void Director::drawScene(Renderer& renderer) {
    // A design shown whole in a frame of another shape leaves bars beside or above it; nothing
    // is drawn in them, not even what waits beyond the design's edges.
    const bool bars = _viewportOrigin.x >= 0.5f || _viewportOrigin.y >= 0.5f;
    if (bars) {
        renderer.pushClip(AffineTransform::identity(), Rect{_visibleOrigin, _visibleSize});
    }
    if (_transition) {
        _transition->visit(renderer, AffineTransform::identity(), DrawState{});
    } else if (_runningScene) {
        _runningScene->visit(renderer, AffineTransform::identity(), DrawState{});
    }
    if (bars) {
        renderer.popClip();
    }
}

void Director::setFrameClock(std::unique_ptr<FrameClock> clock) {
    // A null clock falls back to the fixed step, since mainLoop() and getFrameClock() dereference
    // the pointer unchecked.
    _frameClock = clock ? std::move(clock) : std::make_unique<FixedStepClock>();
}

void Director::postTask(std::function<void()> fn) {
    if (!fn) {
        return;
    }
    std::lock_guard<std::mutex> lock(_taskMutex);
    _tasks.push_back(std::move(fn));
}

void Director::drainTasks() {
    {
        std::lock_guard<std::mutex> lock(_taskMutex);
        if (_tasks.empty()) {
            return;
        }
        // The queue is taken over under the lock but run outside it: a task calling postTask()
        // would otherwise lock the same non-recursive mutex again.
        _runningTasks.swap(_tasks);
    }
    // Tasks posted by these tasks run next frame.
    while (!_runningTasks.empty()) {
        std::function<void()> fn = std::move(_runningTasks.front());
        _runningTasks.pop_front();
        fn();
    }
}

// ---------------------------------------------------------------- input

bool Director::dispatchTouch(TouchPhase phase, const Vec2& worldPoint, int id) {
    if (!_runningScene || _transition != nullptr) {
        return false;
    }
    // This reference keeps the scene alive if a handler causes _runningScene to change during
    // delivery.
    std::shared_ptr<Scene> keep = _runningScene;
    return _eventDispatcher.dispatchTouch(phase, worldPoint, keep.get(), id);
}

void Director::cancelTouch() {
    // Unlike dispatchTouch, this also goes through during a transition, and passes null when no
    // scene runs.
    std::shared_ptr<Scene> keep = _runningScene;
    _eventDispatcher.cancelActiveTouch(keep.get());
}

bool Director::dispatchBackKey() {
    if (!_runningScene || _transition != nullptr) {
        return false;
    }
    std::shared_ptr<Scene> keep = _runningScene;
    return _eventDispatcher.dispatchBackKey(keep.get());
}

// ---------------------------------------------------------------- resolution

void Director::setFrameSize(const Size& pixels) {
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        log("setFrameSize: invalid size %.0fx%.0f ignored", static_cast<double>(pixels.width),
            static_cast<double>(pixels.height));
        return;
    }
    _frameSize = pixels;
    updateResolution();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) {
        log("setDesignResolutionSize: invalid size %.0fx%.0f ignored", static_cast<double>(width),
            static_cast<double>(height));
        return;
    }
    _requestedDesignSize = {width, height};
    _policy = policy;
    updateResolution();
}

// Starts from the requested size, not the last adjusted one, so repeated calls don't build on each
// other. Both setters refuse sizes of zero or less, which keeps the divisions valid.
void Director::updateResolution() {
    const Size& f = _frameSize;
    Size d = _requestedDesignSize;
    float sx = f.width / d.width;
    float sy = f.height / d.height;
    switch (_policy) {
        case ResolutionPolicy::ExactFit:
            break;
        case ResolutionPolicy::NoBorder:
            // A 640x960 design in a 640x1920 frame gets scale 2: the viewport origin x is -320,
            // and the visible part is 320 wide starting at design x 160.
            sx = sy = std::max(sx, sy);
            break;
        case ResolutionPolicy::ShowAll:
            sx = sy = std::min(sx, sy);
            break;
        case ResolutionPolicy::FixedWidth:
            sy = sx;
            // A 640x960 design in a 1280x2272 frame gets scale 2 and a height of 1136.
            d.height = f.height / sx;
            break;
        case ResolutionPolicy::FixedHeight:
            sx = sy;
            d.width = f.width / sy;
            break;
    }
    _designSize = d;
    _scaleX = sx;
    _scaleY = sy;
    _viewportOrigin = {(f.width - d.width * sx) * 0.5f, (f.height - d.height * sy) * 0.5f};
    _visibleSize = {std::min(d.width, f.width / sx), std::min(d.height, f.height / sy)};
    _visibleOrigin = {(d.width - _visibleSize.width) * 0.5f,
                      (d.height - _visibleSize.height) * 0.5f};
}

Vec2 Director::designToFrame(const Vec2& p) const {
    return {_viewportOrigin.x + p.x * _scaleX,
            _frameSize.height - (_viewportOrigin.y + p.y * _scaleY)};
}

// Inverse of designToFrame. Pixels in a bar give points outside the design: with scale 2, frame
// height 2272 and origin y 176, pixel y 0 becomes 1048 in a design 960 high.
Vec2 Director::frameToDesign(const Vec2& px) const {
    return {(px.x - _viewportOrigin.x) / _scaleX,
            (_frameSize.height - px.y - _viewportOrigin.y) / _scaleY};
}

// Must agree with designToFrame: the negative y scale does the flip, and the offset is the pixel
// where design (0, 0) lands.
AffineTransform Director::getDesignToFrameTransform() const {
    return {
        _scaleX, 0.0f, 0.0f, -_scaleY, _viewportOrigin.x, _frameSize.height - _viewportOrigin.y};
}

}  // namespace engine
