// Frame time of the headless renderer: a full-screen background and 60 sprites of 256 x 256
// points with soft round edges, scattered and half of them faded, on a 640 x 960 frame.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;

namespace {

Image pattern(int w, int h, std::uint8_t seed) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x + seed);
            p[1] = static_cast<std::uint8_t>(y * 2);
            p[2] = seed;
            // A round picture: transparent corners, a soft edge.
            const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
            const float r = std::sqrt(dx * dx + dy * dy);
            p[3] = r > 1 ? 0 : (r > 0.9f ? static_cast<std::uint8_t>((1 - r) * 2550) : 255);
        }
    }
    return img;
}

struct Scene {
    std::shared_ptr<Node> root = Node::create();
    std::vector<std::shared_ptr<Texture>> textures;
    explicit Scene(bool turned) {
        auto background = Texture::create(pattern(640, 960, 7), "background");
        Image opaque = background->getImage();
        for (size_t i = 3; i < opaque.pixels.size(); i += 4)
            opaque.pixels[i] = 255;
        background->setImage(std::move(opaque));
        auto bg = Sprite::createWithTexture(background);
        bg->setPosition(320, 480);
        root->addChild(bg);
        for (int k = 0; k < 4; ++k)
            textures.push_back(
                Texture::create(pattern(256, 256, static_cast<std::uint8_t>(40 * k)), "sprite"));
        for (int i = 0; i < 60; ++i) {
            auto s = Sprite::createWithTexture(textures[static_cast<size_t>(i % 4)]);
            s->setPosition(40.0f + static_cast<float>((i * 97) % 560),
                           40.0f + static_cast<float>((i * 151) % 880));
            if (turned)
                s->setRotation(static_cast<float>(i * 13 % 360));
            if (i % 2)
                s->setOpacity(128);
            root->addChild(s);
        }
    }
};

// Argument 0: upright sprites (most of the game's pictures); 1: every sprite turned.
void BM_RenderFrame(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    auto renderer = Renderer::createHeadless(640, 960);
    for (auto _ : state) {
        renderer->beginFrame();
        scene.root->visit(*renderer, AffineTransform::identity(), DrawState{});
        renderer->endFrame();
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = renderer->getLastQuadCount();
    state.counters["draw_calls"] = renderer->getLastBatchCount();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->ArgName("turned")->Unit(benchmark::kMillisecond);

// The traversal and draw list alone, without SDL's rasterisation (what a GPU frame costs the CPU).
void BM_BuildDrawList(benchmark::State& state) {
    Scene scene(true);
    auto renderer = Renderer::createHeadless(640, 960);
    for (auto _ : state) {
        renderer->begin();
        scene.root->visit(*renderer, AffineTransform::identity(), DrawState{});
        benchmark::DoNotOptimize(renderer.get());
    }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
