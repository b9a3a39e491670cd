#pragma once

// The scene-graph node. Nodes are held by std::shared_ptr (create them with create() or
// std::make_shared); a parent owns its children. Children are ordered by z, then by insertion.
//
// Transform: with position p, anchor A (anchorPoint times contentSize), scale S and clockwise
// rotation R, a local point q maps to p + R*S*(q - A) in the parent. With
// ignoreAnchorPointForPosition the unscaled lower-left corner sits at p instead
// (p + A + R*S*(q - A)): the node is placed by its corner and still scales and rotates about A.
//
// Actions and scheduled calls belong to the node: they run only while the node is running (in
// the running scene) and not paused, and cleanup() (removal with cleanup) drops them. A node
// removed without cleanup keeps them, paused, until it is added again.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_state.h"
#include "engine/math.h"
#include "engine/scheduler.h"

namespace engine {

class Action;
class Scene;
class Scheduler;

class Node : public std::enable_shared_from_this<Node> {
  public:
    static constexpr int INVALID_TAG = -1;
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create();

    // ---- hierarchy ----
    virtual void addChild(const std::shared_ptr<Node>& child);
    virtual void addChild(const std::shared_ptr<Node>& child, int localZOrder);
    virtual void addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag);
    virtual void removeChild(const std::shared_ptr<Node>& child, bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // First child (in child order) with the tag, or null.
    std::shared_ptr<Node> getChildByTag(int tag) const;
    // Children ordered by z, then by insertion.
    const std::vector<std::shared_ptr<Node>>& getChildren() const;
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& getName() const { return _name; }
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }

    // ---- geometry ----
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2{x, _position.y}); }
    void setPositionY(float y) { setPosition(Vec2{_position.x, y}); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, positive clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }

    // ---- colour and opacity (cascade to children by default) ----
    virtual void setOpacity(std::uint8_t opacity) { _opacity = opacity; }
    std::uint8_t getOpacity() const { return _opacity; }
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }
    void setCascadeOpacityEnabled(bool on) { _cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool on) { _cascadeColor = on; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    // Opacity (0..1) and colour as drawn, after the ancestors' cascades.
    float getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // ---- transforms ----
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Like the above, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;

    // ---- life cycle ----
    // Overrides call the base version. onEnter: the node becomes part of the running scene;
    // onEnterTransitionDidFinish: the transition that brought it in has ended;
    // onExitTransitionDidStart: a transition taking it out begins; onExit: it leaves the
    // running scene; cleanup: its actions, timers and input handlers are dropped.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // ---- actions ----
    // Starts the action on this node and returns it. An action already running elsewhere is
    // cloned first. On a node that is not running the action waits until the node enters.
    std::shared_ptr<Action> runAction(const std::shared_ptr<Action>& action);
    template <typename A>
    std::shared_ptr<A> runAction(const std::shared_ptr<A>& action) {
        return std::static_pointer_cast<A>(runAction(std::static_pointer_cast<Action>(action)));
    }
    void stopAction(const std::shared_ptr<Action>& action);
    void stopAction(const Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    std::shared_ptr<Action> getActionByTag(int tag) const;
    // Actions started and not yet finished or stopped.
    int getNumberOfRunningActions() const;

    // ---- scheduling ----
    // Calls fn(dt) every `interval` seconds (every frame when 0), first after `delay` if it is
    // positive (else after one interval), repeat + 1 times in all (REPEAT_FOREVER: until
    // unscheduled). dt is the time since the previous call. Scheduling an existing key replaces
    // that entry.
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void schedule(std::function<void(float)> fn, const std::string& key);
    // One call after `delay` seconds.
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // Pauses / resumes this node's actions and scheduled calls (not its children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return _userPaused; }

    // ---- drawing ----
    // Visits children with z < 0, draws itself, then the rest. Clipping nodes override this.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld,
                       const DrawState& parentState);
    // Draws this node only; Node draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& world, const DrawState& state);
    // The state handed to this node's draw(), from its parent's state.
    DrawState makeDrawState(const DrawState& parentState) const;
    // The state this node hands to its children, from its own draw state.
    DrawState childDrawState(const DrawState& ownState) const;
    // Sorts the children (z, then insertion) if a change made that necessary.
    void sortAllChildren() const;

  private:
    friend class Scheduler;

    struct Timer {
        std::function<void(float)> fn;
        std::string key;
        TimerClock clock;
        bool removed = false;
    };

    void insertChild(const std::shared_ptr<Node>& child, int z, int tag);
    void detachChild(std::size_t index, bool cleanup);
    void markTransformDirty() { _transformDirty = true; }
    bool wantsTicks() const;
    void updateSchedulerRegistration();
    // Called by the Scheduler once per frame while registered.
    void tickScheduled(float dt);
    void tickActions(float dt);
    void tickTimers(float dt);
    // The first (or every) running action with the tag.
    void stopActionsByTag(int tag, bool all);
    void compactActions();
    void compactTimers();
    bool canTick() const { return _running && !_userPaused; }

    Node* _parent = nullptr;
    mutable std::vector<std::shared_ptr<Node>> _children;
    mutable bool _childrenDirty = false;
    std::uint64_t _orderOfArrival = 0;
    int _localZOrder = 0;
    int _tag = INVALID_TAG;
    std::string _name;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    bool _ignoreAnchorPointForPosition = false;
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;

    bool _visible = true;
    std::uint8_t _opacity = 255;
    Color3B _color = Color3B::WHITE;
    bool _cascadeOpacity = true;
    bool _cascadeColor = true;

    bool _running = false;
    bool _transitionFinished = false;
    bool _userPaused = false;

    std::vector<std::shared_ptr<Action>> _actions;
    bool _actionsLocked = false;
    bool _actionsDirty = false;
    std::vector<std::unique_ptr<Timer>> _timers;
    bool _timersLocked = false;
    bool _timersDirty = false;
    bool _updateScheduled = false;
    // Position in the scheduler's list while registered, else -1.
    std::ptrdiff_t _schedulerSlot = -1;
};

}  // namespace engine
