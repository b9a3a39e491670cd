// The brush painter and the transparency measure of the care levels, on the tablet class:
// a mud layer of 560 x 600 pixels, the large brush (96 x 96, soft edge) erasing at 90 %.
//
//   BM_Dab                       one dab, as the first move of a stroke paints it
//   BM_DabWithGapFilling/40      one move event 40 points on from the last: the dabs between
//   BM_DabWithGapFilling/120     (a quick finger) and their commit
//   BM_PercentageTransparent     the measure on a canvas-sized (768 x 1024) surface
//   BM_PlainAlphaScan            a plain count over the same bytes, for comparison

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "native/desktop_brush_painter.h"
#include "native/desktop_drawing_surface.h"

namespace {

engine::Image solid(int w, int h) {
    engine::Image image(w, h);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 120;
        image.pixels[i + 1] = 80;
        image.pixels[i + 2] = 40;
        image.pixels[i + 3] = 255;
    }
    return image;
}

// A round brush with a soft edge, as "dot-large.png".
engine::Image roundBrush(int size) {
    engine::Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / (size / 2.0f) - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / (size / 2.0f) - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            auto* p = &image.pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] =
                r >= 1.0f ? 0 : static_cast<std::uint8_t>(255.0f * std::min(1.0f, (1.0f - r) * 4));
        }
    }
    return image;
}

struct MudLayer {
    std::shared_ptr<native::DesktopDrawingSurface> surface;
    std::shared_ptr<engine::Sprite> picture;
    std::unique_ptr<native::DesktopBrushPainter> painter;

    MudLayer(int w, int h) {
        surface = native::DesktopDrawingSurface::create(w, h);
        surface->getNode()->setPosition({w / 2.0f, h / 2.0f});
        picture = engine::Sprite::createWithTexture(engine::Texture::create(solid(w, h), "mud"));
        surface->clear({120, 80, 40, 255});
        painter = std::make_unique<native::DesktopBrushPainter>(
            engine::Sprite::createWithTexture(engine::Texture::create(roundBrush(96), "brush")));
        painter->getBrush()->setOpacity(230);
        painter->setMode(BrushPainter::Mode::Eraser, false);
    }
};

void BM_Dab(benchmark::State& state) {
    MudLayer mud(560, 600);
    float x = 100;
    for (auto _ : state) {
        mud.painter->paint(*mud.picture, *mud.surface, {x, 300});
        x = x > 460 ? 100 : x + 7;
    }
}
BENCHMARK(BM_Dab);

void BM_DabWithGapFilling(benchmark::State& state) {
    MudLayer mud(560, 600);
    const auto step = static_cast<float>(state.range(0));
    float x = 60;
    for (auto _ : state) {
        const float next = x + step > 500 ? 60 : x + step;
        mud.painter->paintLine(*mud.picture, *mud.surface, {x, 300}, {next, 300});
        x = next;
    }
}
BENCHMARK(BM_DabWithGapFilling)->Arg(40)->Arg(120);

// The tablet canvas, a third of it erased.
std::shared_ptr<native::DesktopDrawingSurface> canvasSurface() {
    auto surface = native::DesktopDrawingSurface::create(768, 1024);
    surface->clear({120, 80, 40, 255});
    const auto pixels = surface->renderTexture().editCanvasPixels();
    for (std::size_t i = 3; i < pixels.size() / 3; i += 4) {
        pixels[i] = 0;
    }
    surface->renderTexture().commitCanvas();
    return surface;
}

void BM_PercentageTransparent(benchmark::State& state) {
    auto surface = canvasSurface();
    for (auto _ : state) {
        benchmark::DoNotOptimize(surface->getPercentageTransparent(0.1f));
    }
}
BENCHMARK(BM_PercentageTransparent);

void BM_PlainAlphaScan(benchmark::State& state) {
    auto surface = canvasSurface();
    const engine::Image& canvas = surface->renderTexture().getCanvas();
    for (auto _ : state) {
        std::size_t clear = 0;
        for (std::size_t i = 3; i < canvas.pixels.size(); i += 4) {
            clear += canvas.pixels[i] <= 26 ? 1 : 0;
        }
        benchmark::DoNotOptimize(clear);
    }
}
BENCHMARK(BM_PlainAlphaScan);

}  // namespace
