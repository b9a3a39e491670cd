/*
 * Checks what a one-second scene fade draws at chosen moments, with and without an overlay. A
 * recording node in each scene appends to one shared list, which therefore holds the order and
 * opacity of the draws. Stepping comes first, then the list is emptied and one frame drawn, so a
 * check sees that frame alone. The overlay factory is a static hook that has to be set before the
 * fade is created.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/transition.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

engine::Renderer& noRenderer() {
    // The scene graph only passes the renderer through to draw().
    static int dummy;
    return *reinterpret_cast<engine::Renderer*>(&dummy);
}

struct Drawn {
    const Node* node;
    float opacity;
};

class Probe : public Node {
  public:
    explicit Probe(std::vector<Drawn>* out) : _out(out) {}
    void draw(Renderer&, const AffineTransform&, const DrawState& state) override {
        _out->push_back({this, state.opacity});
    }

  private:
    // Not owned: the list must outlive every draw of this node.
    std::vector<Drawn>* _out;
};

class TransitionDraw : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        outProbe = std::make_shared<Probe>(&drawn);
        scene->addChild(outProbe);
        incoming = Scene::create();
        inProbe = std::make_shared<Probe>(&drawn);
        incoming->addChild(inProbe);
    }
    void TearDown() override {
        // The factory captures a test's locals by reference, so it must not survive into the next
        // test.
        TransitionFade::overlayFactory = nullptr;
        EngineTest::TearDown();
    }
    // Draws one frame after stepping `frames` into a 1-second fade.
    void drawAt(int frames) {
        // Steps add up over calls: 15, then 30, means 45 frames into the fade.
        director().stepFrames(frames);
        drawn.clear();
        director().drawScene(noRenderer());
    }

    std::vector<Drawn> drawn;
    std::shared_ptr<Probe> outProbe;
    std::shared_ptr<Probe> inProbe;
    std::shared_ptr<Scene> incoming;
};

}  // namespace

TEST_F(TransitionDraw, OverlayCoversTheOutgoingThenUncoversTheIncomingScene) {
    std::shared_ptr<Probe> overlay;
    Color3B madeWith;
    TransitionFade::overlayFactory = [&](const Color3B& color, const Size&) {
        madeWith = color;
        overlay = std::make_shared<Probe>(&drawn);
        return overlay;
    };
    director().replaceScene(TransitionFade::create(1.0f, incoming, {10, 20, 30}));
    drawAt(15);  // a quarter through
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].node, outProbe.get());
    EXPECT_FLOAT_EQ(drawn[0].opacity, 1.0f);
    EXPECT_EQ(drawn[1].node, overlay.get());
    // The overlay becomes opaque over the first half: 0.25 / 0.5 = 0.5.
    EXPECT_NEAR(drawn[1].opacity, 0.5f, 0.01f);
    EXPECT_EQ(madeWith, (Color3B{10, 20, 30}));
    drawAt(30);  // three quarters
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].node, inProbe.get());
    // It clears over the second half: (1 - 0.75) / 0.5 = 0.5.
    EXPECT_NEAR(drawn[1].opacity, 0.5f, 0.01f);
    drawAt(15);  // done: only the incoming scene
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].node, inProbe.get());
}

TEST_F(TransitionDraw, WithoutAnOverlayTheScenesThemselvesFade) {
    director().replaceScene(TransitionFade::create(1.0f, incoming));
    drawAt(15);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].node, outProbe.get());
    EXPECT_NEAR(drawn[0].opacity, 0.5f, 0.01f);
    drawAt(39);  // 0.9 through
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].node, inProbe.get());
    // 15 + 39 = 54 frames is 0.9, so the incoming scene has reached (0.9 - 0.5) / 0.5 = 0.8.
    EXPECT_NEAR(drawn[0].opacity, 0.8f, 0.01f);
}
