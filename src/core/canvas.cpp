/*
 * Works out the canvas, the band of the visible area that the game lays out in. designSizeFor()
 * looks up a design size, and setDesignResolutionSize() records it and derives the canvas globals
 * from visibleSize and frameSize, so those two must be set before it. logDisplayFigures() only
 * reports the results.
 */
#include "core/canvas.h"

#include <algorithm>
#include <array>

#include "engine/log.h"

namespace G {

namespace {

struct DesignSizes {
    DeviceClass deviceClass;
    engine::Size landscape;
    engine::Size portrait;
};

constexpr std::array<DesignSizes, 3> kDesignSizes{{
    {DeviceClass::iPhone4, {960, 640}, {640, 960}},
    {DeviceClass::iPhone5, {1136, 640}, {640, 1136}},
    {DeviceClass::iPad, {1024, 768}, {768, 1024}},
}};

}  // namespace

engine::Size designSizeFor(DeviceClass c, bool landscape) {
    for (const auto& row : kDesignSizes) {
        if (row.deviceClass == c) {
            return landscape ? row.landscape : row.portrait;
        }
    }
    // A class without a row gets the iPhone4 sizes.
    return landscape ? kDesignSizes[0].landscape : kDesignSizes[0].portrait;
}

void setDesignResolutionSize(float width, float height) {
    const engine::Size design{width, height};
    designResolutionSize = design;

    // The centre is built from the origin and size, so it comes last. A 960 x 720 visible area
    // with a 640-high design gives origin (0, 40), size 960 x 640 and centre (480, 360); the
    // design width plays no part.
    canvasOrigin = {0.0f, std::max(0.0f, (visibleSize.height - design.height) / 2)};
    canvasSize = {visibleSize.width, std::min(visibleSize.height, design.height)};
    canvasCenter = canvasOrigin + engine::Vec2{canvasSize.width / 2, canvasSize.height / 2};
    if (frameSize.width > 0 && frameSize.height > 0) {
        // The larger ratio wins: that 960 x 640 canvas on a 1920 x 1440 frame gives max(0.5, 0.44)
        // = 0.5.
        canvasScaleFactor =
            std::max(canvasSize.width / frameSize.width, canvasSize.height / frameSize.height);
    } else {
        engine::log("canvas: frame size %.0fx%.0f is empty, scale factor set to 1",
                    static_cast<double>(frameSize.width), static_cast<double>(frameSize.height));
        canvasScaleFactor = 1.0f;
    }
}

void logDisplayFigures() {
    auto d = [](float v) { return static_cast<double>(v); };
    engine::log("frame size: %.0f x %.0f", d(frameSize.width), d(frameSize.height));
    engine::log("visible size: %.1f x %.1f", d(visibleSize.width), d(visibleSize.height));
    engine::log("canvas origin: (%.1f, %.1f)", d(canvasOrigin.x), d(canvasOrigin.y));
    engine::log("canvas size: %.1f x %.1f", d(canvasSize.width), d(canvasSize.height));
    engine::log("canvas scale factor: %.4f", d(canvasScaleFactor));
    const char* name = deviceClassName(deviceClass());
    if (isAndroid) {
        engine::log("Android device, using %s size graphics", name);
    } else {
        engine::log("iOS device: %s", name);
    }
    engine::log("orientation: %s", isOrientationLandscape ? "landscape" : "portrait");
}

}  // namespace G
