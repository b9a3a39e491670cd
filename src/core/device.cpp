/*
 * Turns a target and a frame size into the shared device flags that screens and value pickers
 * read. A DisplayEnvironment, which can be taken from the engine's director, goes to
 * loadDeviceGlobals; that stores it, derives centre and orientation, then applies one of two rule
 * sets, by frame size or by target. The class queries read just the resulting flags, so before
 * loading, or after a reset, the answer is iPhone-4.
 */
#include "core/device.h"

#include <algorithm>
#include <cmath>

#include "core/app_state.h"
#include "core/canvas.h"
#include "engine/director.h"

namespace G {

namespace {

// Set together with isAndroid, but read through pickersUseAndroidValues(), which the value pickers
// ask before they look at isIPAD or isIPHONE5.
bool androidPickers = false;

// Tolerates less than half a pixel: 2047.6 matches 2048, 2047.5 does not.
bool is(float value, float expected) {
    return std::fabs(value - expected) < 0.5f;
}

// The development player knows the device only by the frame it was given.
void detectDesktopClass(const engine::Size& f, bool landscape) {
    if (landscape) {
        isIPAD = is(f.width, 2048);
        isIPHONE = is(f.width, 960);
        isIPHONE5 = is(f.width, 1136) && is(f.height, 640);
    } else {
        isIPAD = is(f.width, 1536);
        isIPHONE = is(f.width, 640);
        // A portrait 640 x 1136 frame sets isIPHONE too, so that flag alone does not tell an
        // iPhone-4 from an iPhone-5.
        isIPHONE5 = is(f.width, 640) && is(f.height, 1136);
    }
}

void detectDeviceClass(Target target, const engine::Size& f) {
    isIPAD = target == Target::IPad;
    isIPHONE = target == Target::IPhone;
    // Taking the longer side makes the 1136 test hold in both orientations.
    float longSide = std::max(f.width, f.height);
    // Android plays the iPhone-5 values on every screen, so it is laid out in the iPhone-5
    // design, which the shell shows whole in whatever frame the device has.
    isIPHONE5 = (isIPHONE && is(longSide, 1136)) || target == Target::Android;
}

}  // namespace

DisplayEnvironment displayEnvironmentFromDirector(Target target) {
    auto& director = engine::Director::getInstance();
    return {target, director.getFrameSize(), director.getVisibleSize(),
            director.getVisibleOrigin()};
}

void loadDeviceGlobals(const DisplayEnvironment& env) {
    frameSize = env.frameSize;
    visibleSize = env.visibleSize;
    visibleOrigin = env.visibleOrigin;
    visibleCenter = visibleOrigin + engine::Vec2{visibleSize.width / 2, visibleSize.height / 2};
    // The height test avoids dividing by zero for an unset frame. A square frame has ratio 1 and
    // counts as portrait. This has to be known before detectDesktopClass chooses its width table.
    isOrientationLandscape = frameSize.height > 0 && frameSize.width / frameSize.height > 1.0f;
    isDesktopPlayer = env.target == Target::DesktopPlayer;
    isAndroid = env.target == Target::Android;

    if (isDesktopPlayer) {
        detectDesktopClass(frameSize, isOrientationLandscape);
    } else {
        detectDeviceClass(env.target, frameSize);
    }
    androidPickers = isAndroid;
}

DeviceClass deviceClass() {
    if (isIPAD) {
        return DeviceClass::iPad;
    }
    if (isIPHONE5) {
        return DeviceClass::iPhone5;
    }
    return DeviceClass::iPhone4;
}

const char* deviceClassName(DeviceClass c) {
    switch (c) {
        case DeviceClass::iPad:
            return "ipad";
        case DeviceClass::iPhone5:
            return "iphone5";
        case DeviceClass::iPhone4:
            break;
    }
    // Reached by iPhone4 and by a value outside the enum.
    return "iphone4";
}

Target iosTargetForFrame(const engine::Size& frame) {
    float shortSide = std::min(frame.width, frame.height);
    float longSide = std::max(frame.width, frame.height);
    // Short side over long side, so rotation does not matter: 1536 / 2048 = 0.75 gives IPad, 640 /
    // 960 = 0.667 gives IPhone. An empty frame skips the division and gives IPhone.
    if (longSide > 0 && std::fabs(shortSide / longSide - 0.75f) < 0.01f) {
        return Target::IPad;
    }
    return Target::IPhone;
}

bool pickersUseAndroidValues() {
    return androidPickers;
}

void resetGlobals() {
    frameSize = {};
    visibleSize = {};
    visibleOrigin = {};
    visibleCenter = {};
    isOrientationLandscape = false;
    isDesktopPlayer = false;
    isAndroid = false;
    isIPAD = false;
    isIPHONE = false;
    isIPHONE5 = false;
    androidPickers = false;

    designResolutionSize.reset();
    canvasOrigin = {};
    canvasSize = {};
    canvasCenter = {};
    canvasScaleFactor = 0.0f;

    isBackground = false;
    // The one flag here whose start value is true.
    isHomeInit = true;
    AppStoreID.clear();
}

}  // namespace G
