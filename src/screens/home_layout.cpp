/*
 * Picks the home scene's background, scales and resting heights by device class, afresh on each
 * call: three-way for the picture and heights, two-way for the scales.
 */
#include "screens/home_layout.h"

#include "core/value_pickers.h"

namespace home_layout {

std::string backgroundImage() {
    return G::iOSValue<std::string>("home/i4.png", "home/i5.png", "home/ipad.png");
}

float titleScale() {
    return G::iOSValue2(0.9f, 1.0f);
}

float playScale() {
    return G::iOSValue2(0.9f, 1.0f);
}

float groupScale() {
    return G::iOSValue2(0.85f, 1.0f);
}

float titleRestY() {
    return G::iOSValue(680.0f, 860.0f, 734.0f);
}

float playY() {
    return G::iOSValue(30.0f, 50.0f, 40.0f);
}

}  // namespace home_layout
