/*
 * Holds the one installed painting platform and forwards the creation of surfaces and brush
 * painters to it. Both factories look the platform up on each call, so it must be installed before
 * they are used.
 */
#include "core/painting_platform.h"

#include "core/brush_painter.h"
#include "core/drawing_surface.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace {
// A function-local static is built on first use, so installing works even during static
// initialisation.
std::shared_ptr<PaintingPlatform>& platformSlot() {
    static std::shared_ptr<PaintingPlatform> platform;
    return platform;
}
}  // namespace

PaintingPlatform* PaintingPlatform::installed() {
    return platformSlot().get();
}

std::shared_ptr<PaintingPlatform> PaintingPlatform::install(
    std::shared_ptr<PaintingPlatform> platform) {
    // After the swap the parameter holds the previous platform, whose ownership passes to the
    // caller.
    std::swap(platformSlot(), platform);
    return platform;
}

std::shared_ptr<DrawingSurface> DrawingSurface::create(int width, int height) {
    PaintingPlatform* platform = PaintingPlatform::installed();
    if (!platform) {
        engine::log("drawing surface: no painting platform installed");
        return nullptr;
    }
    // The size is not checked here; refusing a non-positive one is left to the platform.
    return platform->createDrawingSurface(width, height);
}

std::shared_ptr<BrushPainter> BrushPainter::create(std::shared_ptr<engine::Sprite> brush) {
    if (!brush) {
        engine::log("brush painter: no brush given");
        return nullptr;
    }
    PaintingPlatform* platform = PaintingPlatform::installed();
    if (!platform) {
        engine::log("brush painter: no painting platform installed");
        return nullptr;
    }
    return platform->createBrushPainter(std::move(brush));
}
