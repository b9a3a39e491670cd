/*
 * Picks the studio code and cover picture by platform and device class; iPhone4 leaves the switch
 * for the final return, which thus doubles as the default.
 */
#include "core/app_state.h"

namespace G {

const char* studioCode() {
    return isAndroid ? "NOX" : "ZEP";
}

std::string popupCoverImage() {
    if (isAndroid) {
        return "menu/launch/NOX/i5.png";
    }
    switch (deviceClass()) {
        case DeviceClass::iPad:
            return "menu/launch/ZEP/ipad.png";
        case DeviceClass::iPhone5:
            return "menu/launch/ZEP/i5.png";
        case DeviceClass::iPhone4:
            break;
    }
    return "menu/launch/ZEP/i4.png";
}

}  // namespace G
