// Per-frame updates must not allocate once running: this binary counts every operator new.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/actions.h"
#include "engine/color_layer.h"
#include "engine/particle_system.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine_fixture.h"

namespace {
// Atomic because any thread may allocate; relaxed order is enough, as only the total is read.
std::atomic<long> g_allocations{0};
}

// Replaces the global operator for the whole program, so allocations made inside the engine and
// the standard containers count too. Direct calls to malloc do not.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Goes through the single-object form, so an array is counted once.
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    // Memory comes from malloc above, so each form of delete has to give it back with free.
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

using SteadyState = EngineTest;

TEST_F(SteadyState, FramesDoNotAllocate) {
    using namespace engine;
    std::vector<std::shared_ptr<Node>> nodes;
    int callbacks = 0;
    for (int i = 0; i < 100; ++i) {
        auto n = addNode();
        // One round lasts 1.2 s: 0.3 + 0.2 + 0.1 + 0.25, then 0.2 for the longer half of the Spawn
        // and 3 x 0.05 for the Repeat. The two moves cancel out.
        n->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.3f, {10, 0}), FadeOut::create(0.2f),
                             FadeIn::create(0.1f), CallFunc::create([&callbacks] { ++callbacks; }),
                             EaseElasticInOut::create(MoveBy::create(0.25f, {-10, 0}), 0.3f),
                             Spawn::create(ScaleBy::create(0.1f, 1.1f), RotateBy::create(0.2f, 10)),
                             Repeat::create(JumpBy::create(0.05f, {0, 0}, 5, 1), 3))));
        n->schedule([&callbacks](float) { ++callbacks; }, 0.1f, "tick");
        nodes.push_back(n);
    }
    GlobalTimer global =
        director().getScheduler().scheduleGlobal([&callbacks](float) { ++callbacks; }, 0.5f);
    // The warm-up must outlast a full round, so that every action has started and the buffers have
    // grown before counting begins.
    director().stepFrames(120);  // warm up
    long before = g_allocations.load();
    director().stepFrames(600);
    EXPECT_EQ(g_allocations.load() - before, 0);
    // Guards against an empty success: without running timers and actions there would be nothing
    // to allocate.
    EXPECT_GT(callbacks, 1000);
}

// Drawing a frame of sprites (plain, flipped, turned, in a clipped subtree), solid layers and
// live particles reuses the renderer's draw list and the uploaded textures.
TEST_F(SteadyState, DrawingFramesDoesNotAllocate) {
    using namespace engine;
    auto renderer = Renderer::createHeadless(320, 240);
    ASSERT_NE(renderer, nullptr);
    Image image(16, 16);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        // The cast keeps the low 8 bits, so the values wrap: i = 37 gives 259, stored as 3.
        image.pixels[i] = static_cast<std::uint8_t>(i * 7);
    }
    auto texture = Texture::create(std::move(image), "alloc-test");
    // Order -1 puts the layer behind the sprites, which use 0 to 2.
    scene->addChild(ColorLayer::create(Color4B(20, 40, 60, 255), 320, 240), -1);
    for (int i = 0; i < 60; ++i) {
        auto sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(Vec2{static_cast<float>(i * 5), static_cast<float>(i * 3)});
        sprite->setFlippedX(i % 2 == 0);
        sprite->setRotation(static_cast<float>(i * 15));
        sprite->setOpacity(static_cast<std::uint8_t>(100 + i));
        sprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
        // Spreads the sprites over three orders, so the draw order differs from the order of
        // adding.
        scene->addChild(sprite, i % 3);
    }
    ParticleConfig config;
    config.maxParticles = 50;
    config.life = 0.5f;
    config.speed = 40;
    config.angleVar = 180;
    config.startSize = 6;
    config.texture = texture;
    auto particles = ParticleSystem::createWithConfig(config);
    particles->setPosition(Vec2{160, 120});
    scene->addChild(particles);
    // Steps and draws together, so the count covers the update as well as the rendering.
    auto warm = [&] {
        director().stepFrames(1);
        renderer->renderScene(director());
    };
    // Particles live 0.5 s, so the warm-up spans several lifetimes and lets their number settle.
    for (int i = 0; i < 120; ++i) {
        warm();
    }
    ASSERT_GT(particles->getParticleCount(), 0);
    // The sprites alone account for 60 quads; more than that shows that other content was drawn
    // too.
    ASSERT_GT(renderer->getLastQuadCount(), 60);
    long before = g_allocations.load();
    for (int i = 0; i < 300; ++i) {
        warm();
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
}

// Painting into a render texture, by hand or by drawing a node, reuses the texture's pixels.
TEST_F(SteadyState, RenderTextureCommitsDoNotAllocate) {
    using namespace engine;
    auto target = RenderTexture::create(64, 48);
    ASSERT_NE(target, nullptr);
    Image dab(8, 8);
    std::fill(dab.pixels.begin(), dab.pixels.end(), std::uint8_t{200});
    auto brush = Sprite::createWithTexture(Texture::create(std::move(dab), "brush"));
    auto paint = [&](int i) {
        auto pixels = target->editCanvasPixels();
        // Four bytes a pixel with alpha last: i = 5 writes byte 5 x 4 + 3 = 23, the alpha of pixel
        // (5, 0).
        pixels[static_cast<std::size_t>(i % 64) * 4 + 3] = 255;
        target->commitCanvas();
        brush->setPosition(Vec2{static_cast<float>(i % 64), 20});
        target->begin();
        target->drawNode(*brush);
        target->end();
    };
    for (int i = 0; i < 10; ++i) {
        paint(i);
    }
    long before = g_allocations.load();
    // 200 rounds pass through all 64 columns, so the brush also meets the canvas edges.
    for (int i = 0; i < 200; ++i) {
        paint(i);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    // Shows that the hand-made edits reached the texture, so the zero count is not that of idle
    // commits.
    EXPECT_EQ(target->getTexture()->getImage().alphaAt(5, 0), 255);
}
