// One frame of the engine's update for many nodes, each running a move followed by a fade.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/scene.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// A running scene with `count` nodes; make(i) gives node i its action.
template <typename Make>
std::vector<std::shared_ptr<Node>> populate(int count, Make make) {
    Director::resetInstance();
    auto scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    std::vector<std::shared_ptr<Node>> nodes;
    nodes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto n = Node::create();
        n->setPosition(static_cast<float>(i % 640), static_cast<float>(i / 640));
        scene->addChild(n);
        n->runAction(make(i));
        nodes.push_back(n);
    }
    Director::getInstance().stepFrames(2, kFrame);  // settle the scheduler's lists
    return nodes;
}

// Sequences long enough never to finish while measured: the steady per-frame cost.
void BM_UpdateMoveThenFade(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto nodes = populate(count, [](int) {
        return Sequence::create(MoveBy::create(1.0e6f, {100, 50}), FadeOut::create(1.0e6f));
    });
    auto& director = Director::getInstance();
    for (auto _ : state) {
        director.mainLoop(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * count);
    Director::resetInstance();
}
BENCHMARK(BM_UpdateMoveThenFade)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Short rounds repeated for ever: includes finishing and restarting sequences.
void BM_UpdateRepeatedMoveAndFade(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto nodes = populate(count, [](int i) {
        float d = 0.2f + 0.01f * static_cast<float>(i % 10);
        return RepeatForever::create(
            Sequence::create(MoveBy::create(d, {10, 0}), FadeOut::create(d)));
    });
    auto& director = Director::getInstance();
    for (auto _ : state) {
        director.mainLoop(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * count);
    Director::resetInstance();
}
BENCHMARK(BM_UpdateRepeatedMoveAndFade)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
