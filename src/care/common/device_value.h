#pragma once

// A value that differs by device class, written as one three-value record and picked once,
// when a level record is built:
//
//   .x = pick<float>({.iphone4 = 9, .iphone5 = 11, .tablet = 10}),
//   .offset = pick<engine::Vec2>({{-5, -100}, {10, -85}, {30, -50}}),
//
// The pick follows the device value pickers (on Android the iPhone-5 value).

#include "core/value_pickers.h"

namespace care {

template <class T>
struct ByDevice {
    T iphone4;
    T iphone5;
    T tablet;
};

template <class T>
T pick(const ByDevice<T>& value) {
    return G::iOSValue<T>(value.iphone4, value.iphone5, value.tablet);
}

}  // namespace care
