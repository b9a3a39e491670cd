#pragma once

// Design resolution and the canvas: the part of the visible area the game lays out in. It spans
// the whole visible width and at most the design height, centred vertically.
//
// Usage (start-up, after G::loadDeviceGlobals()):
//   engine::Size d = G::designSizeFor(G::deviceClass(), G::isOrientationLandscape);
//   G::setDesignResolutionSize(d.width, d.height);
//   ... G::canvasSize, G::canvasCenter ...

#include <optional>

#include "core/device.h"
#include "engine/math.h"

namespace G {

// Unset until setDesignResolutionSize(); the canvas globals read zero until then.
inline std::optional<engine::Size> designResolutionSize;
inline engine::Vec2 canvasOrigin;
inline engine::Size canvasSize;
inline engine::Vec2 canvasCenter;
// Canvas units (design points) per frame pixel.
inline float canvasScaleFactor = 0.0f;

// The design size of a device class in the given orientation.
engine::Size designSizeFor(DeviceClass c, bool landscape);

// Records the design size and computes the canvas from G::visibleSize and G::frameSize.
void setDesignResolutionSize(float width, float height);

// Logs the frame, visible area, canvas and scale factor, then the device line
// ("iOS device: %s" or "Android device, using %s size graphics") and the orientation.
void logDisplayFigures();

}  // namespace G
