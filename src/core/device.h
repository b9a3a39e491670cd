#pragma once

// Device classes and the display globals that every screen reads.
//
// Usage: the app shell fills a DisplayEnvironment (target, frame size and the engine's visible
// area) and calls G::loadDeviceGlobals() once, before anything reads the globals; after that
// G::deviceClass(), the flags and the value pickers (core/value_pickers.h) answer for the device.

#include "engine/math.h"

namespace G {

// The three screen classes the layouts are written for. Unrecognised devices are iPhone4.
enum class DeviceClass { iPhone4, iPhone5, iPad };

// What the engine reports as the platform it runs on. DesktopPlayer is the development player;
// the emulated phone platforms report IPhone/IPad (first phone platform) or Android.
enum class Target { DesktopPlayer, IPhone, IPad, Android };

struct DisplayEnvironment {
    Target target = Target::DesktopPlayer;
    engine::Size frameSize;    // window / device frame in pixels
    engine::Size visibleSize;  // the engine's visible area in design points
    engine::Vec2 visibleOrigin;
};

// Display globals (read-only after loadDeviceGlobals()).
inline engine::Size frameSize;
inline engine::Size visibleSize;
inline engine::Vec2 visibleOrigin;
inline engine::Vec2 visibleCenter;
inline bool isOrientationLandscape = false;
inline bool isDesktopPlayer = false;
inline bool isAndroid = false;
inline bool isIPAD = false;
inline bool isIPHONE = false;
inline bool isIPHONE5 = false;

// Sets the globals above from the environment: the device-class flags by the desktop player's
// frame-size rules or by the reported target, and on Android the picker replacement.
void loadDeviceGlobals(const DisplayEnvironment& env);

// The class the flags select, tested in the order tablet, iPhone-5, otherwise iPhone-4.
DeviceClass deviceClass();

// "iphone4", "iphone5" or "ipad".
const char* deviceClassName(DeviceClass c);

// Target the emulated iOS platform reports for a frame: IPad for a 3:4 frame, else IPhone.
Target iosTargetForFrame(const engine::Size& frame);

// True when the pickers are replaced by their Android forms (see value_pickers.h).
bool pickersUseAndroidValues();

// Puts every global of the core back to its start value (tests).
void resetGlobals();

}  // namespace G
