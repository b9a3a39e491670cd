#pragma once

// Application-wide state shared across modules.

#include <string>

#include "core/device.h"

namespace G {

// True while the application is in the background.
inline bool isBackground = false;
// True at start; the home scene clears it after asking for the news blast.
inline bool isHomeInit = true;
// The store id from the configuration table ("appstore id"); empty until read.
inline std::string AppStoreID;

// Studio code: "NOX" on Android, "ZEP" everywhere else.
const char* studioCode();

// The picture of the pop-up cover: "menu/launch/NOX/i5.png" on Android, else
// "menu/launch/ZEP/i4.png", "menu/launch/ZEP/i5.png" or "menu/launch/ZEP/ipad.png" by class.
std::string popupCoverImage();

}  // namespace G
