/*
 * Checks the scene graph's Node without drawing any pixels: how children are ordered and owned,
 * how nested transforms convert points, what a visit hands to draw(), and how running state
 * governs callbacks, actions and timers. The tests build small trees and compare positions or
 * recorded sequences with values worked out by hand. Two probe subclasses of Node write to vectors
 * owned by the test, one on drawing and one on life cycle calls. Tests that depend on time or on
 * being in a running tree attach nodes to the fixture's scene and then step frames by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine_fixture.h"

using engine::Node;
using engine::Vec2;

namespace {

// The tolerance absorbs the float rounding that rotations by sine and cosine leave behind. A
// failure on x also prints both y values, so the whole point can be read from one message.
void expectNear(const Vec2& a, const Vec2& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << "y: " << a.y << " vs " << b.y;
    EXPECT_NEAR(a.y, b.y, eps);
}

std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (const auto& c : parent.getChildren()) {
        tags.push_back(c->getTag());
    }
    return tags;
}

// Records what draw() received, in drawing order.
class DrawProbe : public Node {
  public:
    // The probe does not own the vector, so it must outlive any visit that reaches the probe.
    explicit DrawProbe(std::vector<DrawProbe*>* order) : _order(order) {}
    // The renderer stays unnamed because visits in these tests pass a placeholder that draw() must
    // not touch.
    void draw(engine::Renderer&, const engine::AffineTransform& world,
              const engine::DrawState& state) override {
        _order->push_back(this);
        // Overwritten on each draw, so after a second visit only that visit's transform and state
        // remain.
        lastWorld = world;
        lastState = state;
    }
    engine::AffineTransform lastWorld;
    engine::DrawState lastState;

  private:
    std::vector<DrawProbe*>* _order;
};

engine::Renderer& noRenderer() {
    // The scene graph only passes the renderer through to draw().
    static int dummy;
    return *reinterpret_cast<engine::Renderer*>(&dummy);
}

}  // namespace

using NodeTest = EngineTest;

TEST_F(NodeTest, ChildrenOrderedByZThenInsertion) {
    auto parent = Node::create();
    // The tag is the insertion index, so the expected list reads directly: z -1 holds 1 and 4, z 0
    // holds 0 and 3, z 5 holds 2.
    int z[] = {0, -1, 5, 0, -1};
    for (int i = 0; i < 5; ++i) {
        auto c = Node::create();
        parent->addChild(c, z[i], i);
    }
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{1, 4, 0, 3, 2}));
    // Re-setting z moves a child behind the others of its new z.
    parent->getChildByTag(0)->setLocalZOrder(5);
    // Tag 2 was already at z 5, so tag 0 goes after it although it was added to the parent
    // earlier.
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{1, 4, 3, 2, 0}));
}

TEST_F(NodeTest, SharedTagsAndRemoval) {
    auto parent = Node::create();
    auto a = Node::create();
    auto b = Node::create();
    parent->addChild(a, 0, 7);
    parent->addChild(b, -1, 7);
    EXPECT_EQ(parent->getChildByTag(7), b);  // first in child order
    // Removes just the first match, b; a carries the same tag and must still be found afterwards.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(b->getParent(), nullptr);
    a->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
}

TEST_F(NodeTest, AddingANodeWithAParentIsRefused) {
    auto p1 = Node::create();
    auto p2 = Node::create();
    auto c = Node::create();
    p1->addChild(c);
    // Capturing has to begin before the refused addChild, or its message would be missed.
    engine::LogCapture logs;
    p2->addChild(c);
    EXPECT_EQ(c->getParent(), p1.get());
    EXPECT_EQ(p2->getChildrenCount(), 0u);
    EXPECT_TRUE(logs.contains("already has a parent"));
    // p1 has no parent of its own, so the check for an existing parent would let this through; the
    // ancestors of c have to be examined.
    c->addChild(p1);  // a cycle
    EXPECT_EQ(c->getChildrenCount(), 0u);
}

// The cases fill this struct by position, so changing the field order silently changes their
// meaning. The name ends up in the test's name.
struct ConversionCase {
    const char* name;
    Vec2 parentPos;
    float parentScaleX, parentScaleY, parentRotation;
    Vec2 parentAnchor;
    Vec2 childPos;
    float childScale, childRotation;
    Vec2 local;     // a point in the child
    Vec2 expected;  // where it lands in the world
};

class NodeConversion : public EngineTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(NodeConversion, NodeToWorldAndBack) {
    const auto& c = GetParam();
    auto parent = Node::create();
    parent->setContentSize({100, 50});
    parent->setAnchorPoint(c.parentAnchor);
    parent->setPosition(c.parentPos);
    parent->setScale(c.parentScaleX, c.parentScaleY);
    parent->setRotation(c.parentRotation);
    auto child = Node::create();
    // The child's anchor is left at its default, and the expected points rely on that adding no
    // offset: in "plain", 10 + 5 + 1 = 16 and 20 + 5 + 2 = 27.
    child->setContentSize({10, 10});
    child->setPosition(c.childPos);
    child->setScale(c.childScale);
    child->setRotation(c.childRotation);
    parent->addChild(child);
    scene->addChild(parent);

    expectNear(child->convertToWorldSpace(c.local), c.expected);
    // Starts from the expected point, not from the computed one, so an error in one direction
    // cannot cancel out in the other.
    expectNear(child->convertToNodeSpace(c.expected), c.local);
}

// Scale applies before rotation, and a clockwise quarter turn maps (x, y) to (y, -x). In
// "rotated-scaled", (10, 5) scales to (20, 5), turns to (5, -20) and moves by (50, 50) to (55,
// 30). In "both-rotated", (1, 0) becomes (3, 0), then (0, -3), then (10, -3) in the parent, which
// turns to (-3, -10).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeConversion,
    ::testing::Values(
        ConversionCase{"plain", {10, 20}, 1, 1, 0, {0, 0}, {5, 5}, 1, 0, {1, 2}, {16, 27}},
        // Parent scaled 2x about its centre anchor (50, 25) placed at (100, 100).
        ConversionCase{
            "scaled", {100, 100}, 2, 2, 0, {0.5f, 0.5f}, {50, 25}, 1, 0, {1, 0}, {102, 100}},
        // Parent turned 90 degrees clockwise about its origin: child +x points down.
        ConversionCase{"rotated", {0, 0}, 1, 1, 90, {0, 0}, {10, 0}, 1, 0, {0, 0}, {0, -10}},
        ConversionCase{
            "rotated-scaled", {50, 50}, 2, 1, 90, {0, 0}, {10, 5}, 1, 0, {0, 0}, {55, 30}},
        ConversionCase{
            "both-rotated", {0, 0}, 1, 1, 90, {0, 0}, {10, 0}, 3, 90, {1, 0}, {-3, -10}}),
    [](const auto& p) {
        std::string n = p.param.name;
        for (auto& ch : n) {
            // GoogleTest accepts only letters, digits and underscores in parameter names, so
            // "both-rotated" becomes "both_rotated".
            if (ch == '-') {
                ch = '_';
            }
        }
        return n;
    });

TEST_F(NodeTest, IgnoreAnchorPlacesByCornerAndTurnsAboutAnchor) {
    // A layer-like node: positioned by its lower-left corner, scaled about its centre.
    auto layer = Node::create();
    layer->setContentSize({100, 50});
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setIgnoreAnchorPointForPosition(true);
    layer->setPosition({10, 20});
    scene->addChild(layer);
    expectNear(layer->convertToWorldSpace({0, 0}), {10, 20});
    layer->setScale(2);
    expectNear(layer->convertToWorldSpace({50, 25}), {60, 45});  // centre stays
    // The corner lies (50, 25) from the centre, doubled to (100, 50): 60 - 100 = -40 and 45 - 50 =
    // -5.
    expectNear(layer->convertToWorldSpace({0, 0}), {-40, -5});
    auto box = layer->getBoundingBox();
    EXPECT_NEAR(box.size.width, 200, 1e-3);
    EXPECT_NEAR(box.getMidX(), 60, 1e-3);

    // A sprite-like node: positioned by its centre.
    auto sprite = Node::create();
    sprite->setContentSize({20, 10});
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition({100, 100});
    // Half the size is taken off the position: 100 - 10 = 90 and 100 - 5 = 95.
    EXPECT_EQ(sprite->getBoundingBox(), (engine::Rect{90, 95, 20, 10}));
}

TEST_F(NodeTest, VisitDrawsInZOrderWithCascadedOpacityAndColour) {
    std::vector<DrawProbe*> order;
    auto root = std::make_shared<DrawProbe>(&order);
    auto back = std::make_shared<DrawProbe>(&order);
    auto front = std::make_shared<DrawProbe>(&order);
    auto hidden = std::make_shared<DrawProbe>(&order);
    root->addChild(front, 1);
    root->addChild(back, -1);
    root->addChild(hidden, 0);
    hidden->setVisible(false);
    root->setOpacity(128);
    root->setColor({255, 0, 128});
    front->setOpacity(128);
    root->setPosition({5, 6});
    front->setPosition({1, 1});

    root->visit(noRenderer(), engine::AffineTransform::identity(), engine::DrawState{});
    // Must be an ASSERT, since the lines below index the vector and a shorter one would be read
    // past its end. The hidden node accounts for the missing fourth entry.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], back.get());
    // A parent draws between its children of negative z and the rest, so back comes before root.
    EXPECT_EQ(order[1], root.get());
    EXPECT_EQ(order[2], front.get());
    // Opacities multiply down the tree: 128 / 255 is about 0.502, and its square about 0.252.
    EXPECT_NEAR(front->lastState.opacity, 0.25f, 0.01f);
    EXPECT_EQ(front->lastState.color, (engine::Color3B{255, 0, 128}));
    expectNear(front->lastWorld.apply(Vec2{0, 0}), {6, 7});
    EXPECT_NEAR(front->getDisplayedOpacity(), 0.25f, 0.01f);

    // Without cascading the children draw at their own values.
    order.clear();
    root->setCascadeOpacityEnabled(false);
    root->setCascadeColorEnabled(false);
    root->visit(noRenderer(), engine::AffineTransform::identity(), engine::DrawState{});
    // Only front's own 128 counts now, and its colour was never set, so root's tint must not show.
    EXPECT_NEAR(front->lastState.opacity, 0.5f, 0.01f);
    EXPECT_EQ(front->lastState.color, engine::Color3B::WHITE);
}

// ---------------------------------------------------------------- life cycle

namespace {
// Each override logs before calling Node's version, which carries the event on to the children.
// That puts a parent's entry ahead of its child's; leaving out the base call would cut the
// children off.
class LifeProbe : public Node {
  public:
    LifeProbe(std::string name, std::vector<std::string>* log)
        : _name(std::move(name)), _log(log) {}
    void onEnter() override {
        _log->push_back(_name + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        _log->push_back(_name + ".enterDone");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        _log->push_back(_name + ".exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        _log->push_back(_name + ".exit");
        Node::onExit();
    }
    void cleanup() override {
        _log->push_back(_name + ".cleanup");
        Node::cleanup();
    }

  private:
    std::string _name;
    // Not owned. A probe still in the scene when the vector is destroyed would write to it on
    // leaving, so the test removes its probe first.
    std::vector<std::string>* _log;
};
}  // namespace

TEST_F(NodeTest, AddAndRemoveWhileRunningSendLifeCycle) {
    std::vector<std::string> log;
    auto n = std::make_shared<LifeProbe>("n", &log);
    auto child = std::make_shared<LifeProbe>("c", &log);
    n->addChild(child);
    scene->addChild(n);
    EXPECT_TRUE(child->isRunning());
    // Nothing was logged while n was outside the scene. On entry, one phase passes through the
    // whole subtree before the next begins.
    EXPECT_EQ(log, (std::vector<std::string>{"n.enter", "c.enter", "n.enterDone", "c.enterDone"}));
    log.clear();
    n->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"n.exitStart", "c.exitStart", "n.exit", "c.exit",
                                             "n.cleanup", "c.cleanup"}));
}

TEST_F(NodeTest, RemovalWithCleanupDropsActionsAndTimers) {
    auto n = addNode();
    int calls = 0;
    n->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    n->schedule([&](float) { ++calls; }, 0.0f, "tick");
    stepSeconds(0.5f);
    // An interval of 0 fires once per frame, so half a second at 60 frames a second gives 30
    // calls, and the move is at 30 of its 60 points.
    EXPECT_EQ(calls, 30);
    n->removeFromParent();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(n->isScheduled("tick"));
    // The local pointer kept n alive after removal. Adding it again would set going whatever had
    // survived the cleanup, so the count and position must stay put for a further second.
    scene->addChild(n);
    stepSeconds(1.0f);
    EXPECT_EQ(calls, 30);
    EXPECT_NEAR(n->getPositionX(), 30.0f, 1e-3f);
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsThemPausedForReAdding) {
    auto n = addNode();
    int calls = 0;
    n->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    n->schedule([&](float) { ++calls; }, 0.0f, "tick");
    stepSeconds(0.5f);
    // Passing false skips the cleanup, so the half-finished move and the timer stay attached to n
    // and wait.
    n->removeFromParent(false);
    stepSeconds(1.0f);  // nothing runs while it is out of the scene
    EXPECT_EQ(calls, 30);
    EXPECT_NEAR(n->getPositionX(), 30.0f, 1e-3f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    scene->addChild(n);
    // The move resumes where it stopped, and the half second it still needs takes it from 30 to
    // 60, after which it is dropped.
    stepSeconds(0.5f);
    EXPECT_EQ(calls, 60);
    EXPECT_NEAR(n->getPositionX(), 60.0f, 1e-3f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(NodeTest, ActionsOnANodeOutsideTheSceneWaitUntilItEnters) {
    auto n = Node::create();
    n->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    // Time spent outside the scene does not count towards the action, so the full 60 points are
    // still to come after entry.
    stepSeconds(1.0f);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    scene->addChild(n);
    stepSeconds(1.0f);
    EXPECT_NEAR(n->getPositionX(), 60.0f, 1e-3f);
}

TEST_F(NodeTest, PauseStopsOwnActionsAndTimersOnly) {
    auto parent = addNode();
    auto child = Node::create();
    parent->addChild(child);
    int parentCalls = 0;
    int childCalls = 0;
    parent->schedule([&](float) { ++parentCalls; }, "p");
    child->schedule([&](float) { ++childCalls; }, "c");
    parent->pause();
    director().stepFrames(10);
    EXPECT_EQ(parentCalls, 0);
    // Pausing does not reach down the tree: the child's timer fires on all 10 frames.
    EXPECT_EQ(childCalls, 10);
    parent->resume();
    director().stepFrames(10);
    // Only the 10 frames after resuming count; those missed during the pause are not made up.
    EXPECT_EQ(parentCalls, 10);
}

TEST_F(NodeTest, ANodeRemovingItselfInsideItsCallbackIsSafe) {
    auto n = addNode();
    std::weak_ptr<Node> weak = n;
    int after = 0;
    n->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                          engine::RemoveSelf::create(),
                                          engine::CallFunc::create([&] { ++after; })));
    // With this reference gone, the removal inside the sequence releases the node while its own
    // action is being stepped. The weak pointer shows that nothing kept it alive afterwards.
    n.reset();  // only the scene holds it now
    stepSeconds(0.5f);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(after, 0);  // the rest of a removed node's sequence does not run
}
