// Per-frame updates must not allocate once running: this binary counts every operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/actions.h"
#include "engine_fixture.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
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
    director().stepFrames(120);  // warm up
    long before = g_allocations.load();
    director().stepFrames(600);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(callbacks, 1000);
}
