/*
 * Implements the scene tree: child ownership and order, transforms, enter and exit events,
 * actions, timers and drawing. Parents hold children by shared pointer, and children point back
 * with a raw _parent that is cleared on removal and in the destructor. Child order, local
 * transforms and stopped actions or timers are marked dirty and tidied later. A node is registered
 * with the scheduler according to wantsTicks(); tickScheduled() runs actions, update() and timers
 * in that order. visit() walks down the tree, handing world transform and draw state to draw().
 */
#include "engine/node.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine {

namespace {
// Rises with each insertion and z change, across all nodes; it breaks ties between siblings of
// equal z.
std::uint64_t g_arrivalCounter = 0;

// Multiplies two channels as fractions of 255, rounded to nearest: 255 leaves the other value
// unchanged, and 128 x 128 gives (16384 + 127) / 255 = 64.
std::uint8_t mul8(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}
}  // namespace

Node::Node() = default;

// Children and actions may be held elsewhere and outlive this node, so their raw pointers to it
// are cleared here, and the scheduler lets go of it first.
Node::~Node() {
    if (_schedulerSlot >= 0) {
        Director::getInstance().getScheduler().removeNode(this);
    }
    for (auto& child : _children) {
        child->_parent = nullptr;
    }
    for (auto& action : _actions) {
        if (action->_target == this) {
            action->_target = nullptr;
        }
        action->_attached = false;
    }
}

std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

// ---------------------------------------------------------------- hierarchy

void Node::addChild(const std::shared_ptr<Node>& child) {
    if (child) {
        insertChild(child, child->_localZOrder, child->_tag);
    }
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder) {
    if (child) {
        insertChild(child, localZOrder, child->_tag);
    }
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag) {
    insertChild(child, localZOrder, tag);
}

// The addChild() forms end here. The checks come before any change, so a refused child keeps its
// parent, z and tag.
void Node::insertChild(const std::shared_ptr<Node>& child, int z, int tag) {
    if (!child) {
        log("addChild: null child ignored");
        return;
    }
    if (child->_parent != nullptr) {
        log("addChild: node already has a parent, ignored");
        return;
    }
    if (child.get() == this) {
        log("addChild: a node cannot be its own child");
        return;
    }
    // Walking up the parents keeps the tree free of cycles, on which the loops over _parent would
    // never end.
    for (Node* p = _parent; p != nullptr; p = p->_parent) {
        if (p == child.get()) {
            log("addChild: adding an ancestor as a child, ignored");
            return;
        }
    }
    child->_parent = this;
    child->_localZOrder = z;
    child->_tag = tag;
    child->_orderOfArrival = ++g_arrivalCounter;
    if (!_children.empty()) {
        const Node& last = *_children.back();
        // The new child has the latest arrival number, so appending keeps a sorted list sorted
        // unless the last child has a larger z.
        if (last._localZOrder > z) {
            _childrenDirty = true;
        }
    }
    _children.push_back(child);
    if (_running) {
        child->onEnter();
        // onEnter() may have removed the child again, hence the second look at its parent.
        if (_transitionFinished && child->_parent == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::removeChild(const std::shared_ptr<Node>& child, bool cleanup) {
    removeChild(child.get(), cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->_parent != this) {
        return;
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // This copy keeps the child alive while its callbacks run and after it leaves the list.
    std::shared_ptr<Node> child = _children[index];
    if (_running) {
        // The exit events come before cleanup() and while the child is still linked, so handlers
        // can reach the parent.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Callbacks above may have reordered or removed children: find it again.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) {
        _children.erase(it);
    }
    // A callback may have moved the child to another parent, whose link must stay.
    if (child->_parent == this) {
        child->_parent = nullptr;
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    auto child = getChildByTag(tag);
    if (child) {
        removeChild(child.get(), cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<std::shared_ptr<Node>> children;
    // The list is emptied first, so children added by the callbacks below go into the new list and
    // survive.
    children.swap(_children);
    _childrenDirty = false;
    for (auto& child : children) {
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        if (child->_parent == this) {
            child->_parent = nullptr;
        }
    }
}

void Node::removeFromParent(bool cleanup) {
    if (_parent != nullptr) {
        _parent->removeChild(this, cleanup);
    }
}

// Sorted first, so with duplicate tags the match is the child with the lowest z, then the earliest
// arrival.
std::shared_ptr<Node> Node::getChildByTag(int tag) const {
    sortAllChildren();
    for (const auto& child : _children) {
        if (child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

const std::vector<std::shared_ptr<Node>>& Node::getChildren() const {
    sortAllChildren();
    return _children;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent != nullptr) {
        n = n->_parent;
    }
    // Null when the topmost node is no Scene, as in a tree not yet placed in one.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setLocalZOrder(int z) {
    if (z == _localZOrder) {
        return;
    }
    _localZOrder = z;
    // The node counts as newly arrived, so it goes after siblings that already have the new z.
    _orderOfArrival = ++g_arrivalCounter;
    if (_parent != nullptr) {
        _parent->_childrenDirty = true;
    }
}

// Runs lazily from the getters and visit(). Equal z values are ordered by arrival: children with z
// 0, 1, 0 end up as both zeros in arrival order, then the 1.
void Node::sortAllChildren() const {
    if (!_childrenDirty) {
        return;
    }
    _childrenDirty = false;
    // Insertion sort: no allocation, and the list is almost always nearly sorted.
    for (std::size_t i = 1; i < _children.size(); ++i) {
        std::shared_ptr<Node> item = std::move(_children[i]);
        std::size_t j = i;
        while (j > 0) {
            const Node& prev = *_children[j - 1];
            bool after = prev._localZOrder > item->_localZOrder ||
                         (prev._localZOrder == item->_localZOrder &&
                          prev._orderOfArrival > item->_orderOfArrival);
            if (!after) {
                break;
            }
            _children[j] = std::move(_children[j - 1]);
            --j;
        }
        _children[j] = std::move(item);
    }
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(const Vec2& p) {
    _position = p;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    markTransformDirty();
}

void Node::setScale(float s) {
    _scaleX = s;
    _scaleY = s;
    markTransformDirty();
}

void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setScaleX(float sx) {
    _scaleX = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    _scaleY = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

// Product of the node's own opacity and its ancestors', up to the first that does not cascade: 128
// under 128 gives about 0.25.
float Node::getDisplayedOpacity() const {
    float o = _opacity / 255.0f;
    for (const Node* p = _parent; p != nullptr; p = p->_parent) {
        if (!p->_cascadeOpacity) {
            break;
        }
        o *= p->_opacity / 255.0f;
    }
    return o;
}

Color3B Node::getDisplayedColor() const {
    Color3B c = _color;
    for (const Node* p = _parent; p != nullptr; p = p->_parent) {
        if (!p->_cascadeColor) {
            break;
        }
        c = {mul8(c.r, p->_color.r), mul8(c.g, p->_color.g), mul8(c.b, p->_color.b)};
    }
    return c;
}

// Cached until a setter marks it dirty. The offset is chosen so that the anchor lands on
// _position: at position (100, 50), scale 2, no rotation and anchor (10, 10) in points, tx is 100
// - 20 = 80 and ty is 30, and the anchor's x maps to 2 x 10 + 80 = 100.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (_transformDirty) {
        float r = degreesToRadians(_rotation);
        // Zero rotation skips the trigonometry and gives exact factors.
        float cs = _rotation == 0.0f ? 1.0f : std::cos(r);
        float sn = _rotation == 0.0f ? 0.0f : std::sin(r);
        AffineTransform t;
        t.a = cs * _scaleX;
        t.b = -sn * _scaleX;
        t.c = sn * _scaleY;
        t.d = cs * _scaleY;
        Vec2 anchor = getAnchorPointInPoints();
        // With the flag set, an unscaled, unrotated node has its lower left corner at _position
        // instead; scale and rotation still pivot on the anchor.
        Vec2 offset = _ignoreAnchorPointForPosition ? anchor : Vec2{};
        t.tx = _position.x + offset.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = _position.y + offset.y - (t.b * anchor.x + t.d * anchor.y);
        _transform = t;
        _transformDirty = false;
    }
    return _transform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().invert();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each step applies the map built so far first and the next parent's after it; concat() is not
    // commutative, so the order must stay.
    for (const Node* p = _parent; p != nullptr; p = p->_parent) {
        t = t.concat(p->getNodeToParentTransform());
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().invert();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor instead of the lower left corner: subtracted after the inverse map
    // here, added before the forward map in the counterpart below.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// In the parent's coordinates; children lying outside the content size are not included.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(
        Rect{0.0f, 0.0f, _contentSize.width, _contentSize.height});
}

// ---------------------------------------------------------------- life cycle

void Node::onEnter() {
    // Set before the children enter, so a child added by a callback enters at once through
    // insertChild().
    _running = true;
    _transitionFinished = false;
    updateSchedulerRegistration();
    // A copy, since a callback may add or remove children; the test below skips those that left or
    // have already entered.
    auto children = _children;
    for (auto& child : children) {
        if (child->_parent == this && !child->_running) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    _transitionFinished = true;
    auto children = _children;
    for (auto& child : children) {
        if (child->_parent == this && child->_running) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    auto children = _children;
    for (auto& child : children) {
        if (child->_parent == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    // Cleared before the children exit, so children added meanwhile do not enter.
    _running = false;
    _transitionFinished = false;
    updateSchedulerRegistration();
    auto children = _children;
    for (auto& child : children) {
        if (child->_parent == this && child->_running) {
            child->onExit();
        }
    }
}

// Removes what could still call into the subtree: actions, timers, update() and event handlers.
// Removing a child with cleanup false skips this, so its actions and timers are kept for a later
// addChild().
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    Director::getInstance().getEventDispatcher().removeHandlersForNode(this);
    auto children = _children;
    for (auto& child : children) {
        child->cleanup();
    }
}

// ---------------------------------------------------------------- scheduler registration

bool Node::wantsTicks() const {
    return canTick() && (!_actions.empty() || !_timers.empty() || _updateScheduled);
}

// Brings the registration in line with wantsTicks(). A negative _schedulerSlot means not
// registered, so a node is not added twice.
void Node::updateSchedulerRegistration() {
    bool want = wantsTicks();
    if (want && _schedulerSlot < 0) {
        Director::getInstance().getScheduler().addNode(this);
    } else if (!want && _schedulerSlot >= 0) {
        Director::getInstance().getScheduler().removeNode(this);
    }
}

void Node::tickScheduled(float dt) {
    // Callbacks may drop the last reference to this node; keep it alive for the tick.
    std::shared_ptr<Node> keep = weak_from_this().lock();
    if (!_actions.empty()) {
        tickActions(dt);
    }
    // canTick() is asked again, because an action may have changed the node's state.
    if (_updateScheduled && canTick()) {
        update(dt);
    }
    if (!_timers.empty() && canTick()) {
        tickTimers(dt);
    }
    // Work may have run out during the tick, for example when the last action finished.
    if (_schedulerSlot >= 0 && !wantsTicks()) {
        Director::getInstance().getScheduler().removeNode(this);
    }
}

void Node::update(float) {}

void Node::pause() {
    _userPaused = true;
    updateSchedulerRegistration();
}

void Node::resume() {
    _userPaused = false;
    updateSchedulerRegistration();
}

// ---------------------------------------------------------------- actions

std::shared_ptr<Action> Node::runAction(const std::shared_ptr<Action>& action) {
    if (!action) {
        log("runAction: null action ignored");
        return nullptr;
    }
    std::shared_ptr<Action> a = action;
    // An action has a single _target, so one already in use is run as a clone; a caller that wants
    // to stop it later needs the returned pointer.
    if (a->_attached) {
        a = a->clone();
        a->setTag(action->getTag());
    }
    a->_attached = true;
    _actions.push_back(a);
    a->startWithTarget(this);
    updateSchedulerRegistration();
    return a;
}

void Node::tickActions(float dt) {
    // While locked, stopped actions stay in the list, so the indexes below remain right;
    // compactActions() removes them afterwards.
    _actionsLocked = true;
    // Actions added during this tick lie past n and wait for the next one.
    std::size_t n = _actions.size();
    for (std::size_t i = 0; i < n && canTick(); ++i) {
        Action* a = _actions[i].get();
        // An action whose target is no longer this node has been stopped and just awaits removal.
        if (a->_target != this) {
            continue;
        }
        a->step(dt);
        if (a->_target == this && a->isDone()) {
            a->stop();
            _actionsDirty = true;
        }
    }
    _actionsLocked = false;
    compactActions();
}

void Node::compactActions() {
    if (_actionsLocked) {
        _actionsDirty = true;
        return;
    }
    if (!_actionsDirty) {
        return;
    }
    _actionsDirty = false;
    // Clearing _attached lets runAction() use the object again without cloning.
    std::erase_if(_actions, [this](const std::shared_ptr<Action>& a) {
        if (a->_target == this) {
            return false;
        }
        a->_attached = false;
        return true;
    });
}

void Node::stopAction(const std::shared_ptr<Action>& action) {
    stopAction(action.get());
}

void Node::stopAction(const Action* action) {
    if (action == nullptr) {
        return;
    }
    for (auto& a : _actions) {
        if (a.get() == action && a->_target == this) {
            a->stop();
            _actionsDirty = true;
            break;
        }
    }
    compactActions();
    updateSchedulerRegistration();
}

void Node::stopActionByTag(int tag) {
    stopActionsByTag(tag, false);
}

void Node::stopAllActionsByTag(int tag) {
    stopActionsByTag(tag, true);
}

void Node::stopActionsByTag(int tag, bool all) {
    for (auto& a : _actions) {
        if (a->_target == this && a->getTag() == tag) {
            a->stop();
            _actionsDirty = true;
            if (!all) {
                break;
            }
        }
    }
    compactActions();
    updateSchedulerRegistration();
}

void Node::stopAllActions() {
    if (_actions.empty()) {
        return;
    }
    // stop() may run code that adds actions; walk by index.
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        Action* a = _actions[i].get();
        if (a->_target == this) {
            a->stop();
        }
    }
    _actionsDirty = true;
    compactActions();
    updateSchedulerRegistration();
}

std::shared_ptr<Action> Node::getActionByTag(int tag) const {
    for (const auto& a : _actions) {
        if (a->_target == this && a->getTag() == tag) {
            return a;
        }
    }
    return nullptr;
}

int Node::getNumberOfRunningActions() const {
    int n = 0;
    for (const auto& a : _actions) {
        if (a->_target == this) {
            ++n;
        }
    }
    return n;
}

// ---------------------------------------------------------------- timers

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    if (!fn) {
        log("schedule: empty callback for key '%s' ignored", key.c_str());
        return;
    }
    // Scheduling a key again replaces its old timer. The old one is just flagged, as it may be the
    // very timer whose callback is running.
    for (auto& t : _timers) {
        if (!t->removed && t->key == key) {
            t->removed = true;
            _timersDirty = true;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->fn = std::move(fn);
    timer->key = key;
    timer->clock.reset(interval, repeat, delay);
    _timers.push_back(std::move(timer));
    compactTimers();
    updateSchedulerRegistration();
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(std::function<void(float)> fn, const std::string& key) {
    schedule(std::move(fn), 0.0f, REPEAT_FOREVER, 0.0f, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    schedule(std::move(fn), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    for (auto& t : _timers) {
        if (!t->removed && t->key == key) {
            t->removed = true;
            _timersDirty = true;
        }
    }
    compactTimers();
    updateSchedulerRegistration();
}

bool Node::isScheduled(const std::string& key) const {
    for (const auto& t : _timers) {
        if (!t->removed && t->key == key) {
            return true;
        }
    }
    return false;
}

void Node::unscheduleAllCallbacks() {
    if (_timers.empty()) {
        return;
    }
    for (auto& t : _timers) {
        t->removed = true;
    }
    _timersDirty = true;
    compactTimers();
    updateSchedulerRegistration();
}

void Node::scheduleUpdate() {
    _updateScheduled = true;
    updateSchedulerRegistration();
}

void Node::unscheduleUpdate() {
    if (_updateScheduled) {
        _updateScheduled = false;
        updateSchedulerRegistration();
    }
}

void Node::tickTimers(float dt) {
    _timersLocked = true;
    // Timers added by a callback start with the next tick. The vector may grow meanwhile, but t
    // stays valid, since each Timer has its own allocation.
    std::size_t n = _timers.size();
    for (std::size_t i = 0; i < n && canTick(); ++i) {
        Timer* t = _timers[i].get();
        if (t->removed) {
            continue;
        }
        bool more = t->clock.advance(dt, [this, t](float callDt) {
            t->fn(callDt);
            // Tells the clock whether to go on: no, once the callback has unscheduled its own key
            // or the node may not tick.
            return !t->removed && canTick();
        });
        if (!more) {
            t->removed = true;
            _timersDirty = true;
        }
    }
    _timersLocked = false;
    compactTimers();
}

// Does nothing while tickTimers() runs, because erasing could destroy a callback in the middle of
// its call.
void Node::compactTimers() {
    if (_timersLocked || !_timersDirty) {
        return;
    }
    _timersDirty = false;
    std::erase_if(_timers, [](const std::unique_ptr<Timer>& t) { return t->removed; });
}

// ---------------------------------------------------------------- drawing

DrawState Node::makeDrawState(const DrawState& parentState) const {
    DrawState s = parentState;
    s.opacity = parentState.opacity * (_opacity / 255.0f);
    s.color = {mul8(parentState.color.r, _color.r), mul8(parentState.color.g, _color.g),
               mul8(parentState.color.b, _color.b)};
    return s;
}

// Without cascading, the children start from full opacity or white; this node's own draw() still
// gets the unreset state.
DrawState Node::childDrawState(const DrawState& ownState) const {
    DrawState s = ownState;
    if (!_cascadeOpacity) {
        s.opacity = 1.0f;
    }
    if (!_cascadeColor) {
        s.color = Color3B::WHITE;
    }
    return s;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld,
                 const DrawState& parentState) {
    // Returning here hides the children as well.
    if (!_visible) {
        return;
    }
    AffineTransform world = getNodeToParentTransform().concat(parentWorld);
    DrawState own = makeDrawState(parentState);
    sortAllChildren();
    if (_children.empty()) {
        draw(renderer, world, own);
        return;
    }
    DrawState forChildren = childDrawState(own);
    std::size_t i = 0;
    // The sorted order lets one index split the list: negative z is drawn behind this node, zero
    // and above in front. With z -1, 0, 2, one child comes before draw() and two after.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(renderer, world, forChildren);
    }
    draw(renderer, world, own);
    for (; i < _children.size(); ++i) {
        _children[i]->visit(renderer, world, forChildren);
    }
}

void Node::draw(Renderer&, const AffineTransform&, const DrawState&) {}

}  // namespace engine
