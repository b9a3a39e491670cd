#pragma once

// Values that differ by device class.
//
//   float top = G::iOSValue(880.0f, 1050.0f, 940.0f);      // iPhone-4, iPhone-5, tablet
//   auto pic = G::iOSValue<std::string>("a.png", std::nullopt, "b.png");
//   float gap = G::iOSValue2(20.0f, 40.0f);                // phone, tablet
//
// An absent value (std::nullopt) falls back to the first one. On Android iOSValue always gives
// its second (iPhone-5) value and iOSValue2 its first (phone) value, whatever the screen.
// The type is taken from the first argument.

#include <optional>
#include <type_traits>

#include "core/device.h"

namespace G {

template <class T>
using MaybeValue = std::optional<std::type_identity_t<T>>;

template <class T>
T iOSValue(const T& iphone4, const MaybeValue<T>& iphone5 = std::nullopt,
           const MaybeValue<T>& ipad = std::nullopt) {
    if (pickersUseAndroidValues()) {
        return iphone5 ? *iphone5 : iphone4;
    }
    if (isIPAD) {
        return ipad ? *ipad : iphone4;
    }
    if (isIPHONE5) {
        return iphone5 ? *iphone5 : iphone4;
    }
    return iphone4;
}

template <class T>
T iOSValue2(const T& phone, const MaybeValue<T>& tablet = std::nullopt) {
    if (pickersUseAndroidValues()) {
        return phone;
    }
    if (isIPAD) {
        return tablet ? *tablet : phone;
    }
    return phone;
}

// One value per device class, the way the code writes a value that differs by device class:
// kept as a record and picked when it is read, or picked in place while a record is built.
//   const G::ByClass<float> top{880, 1050, 940};   // iPhone-4, iPhone-5, tablet
//   float y = top.pick();
//   .offset = G::pick<engine::Vec2>({{-5, -100}, {10, -85}, {30, -50}}),
template <class T>
struct ByClass {
    T iphone4;
    T iphone5;
    T ipad;
    T pick() const { return iOSValue<T>(iphone4, iphone5, ipad); }
};

template <class T>
T pick(const ByClass<T>& value) {
    return value.pick();
}

}  // namespace G
