#pragma once

// One row of a declarative layout: Layer::layout builds a child per record, in list order.
//
//   layer->layout({
//       {.cls = layoutClass<SpriteLayer>, .image = "home/title.png", .x = 40, .y = 700, .z = 2,
//        .tag = 11, .touch = -1},
//       {.cls = layoutClass<ButtonLayer>, .image = "home/play.png", .x = 220, .y = 120, .z = 3,
//        .tag = 12, .touch = 0,
//        .attributes = attributesFor<ButtonLayer>([](ButtonLayer& b) {
//            b.clickHandler = [](ButtonLayer&) { ... };
//        })},
//   });
//
// Fields must be written in declaration order. `cls`, `x`, `y`, `z`, `tag` and `touch` are
// required (leaving one out does not compile). `x`, `y` give the lower-left corner of the
// unscaled box; `touch` -1 means the child takes no touches, 0 or more is its touch priority
// and adds it to the parent's responders. `attributes` runs last, after the child has been
// added, and sets fields on it. `opacity` is accepted and has no effect.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/math.h"

class Layer;
struct LayoutRecord;

// A record field that must be given: it has no default, so a designated initializer that
// leaves it out does not compile.
template <class T>
struct Required {
    T value;
    template <class U>
    requires std::is_convertible_v<U, T> Required(U v)
        : value(static_cast<T>(v)) {}     // NOLINT: implicit on purpose
    operator T() const { return value; }  // NOLINT
};

// Makes the child of a record: a class's factory without arguments, or its
// `createForLayout(record)` when the class has one (the tool layer takes the record's image).
using LayoutFactory = std::shared_ptr<Layer> (*)(const LayoutRecord&);

template <class T>
std::shared_ptr<Layer> makeLayoutChild(const LayoutRecord& record) {
    if constexpr (requires { T::createForLayout(record); }) {
        return T::createForLayout(record);
    } else {
        return T::create();
    }
}

template <class T>
inline constexpr LayoutFactory layoutClass = &makeLayoutChild<T>;

struct LayoutRecord {
    Required<LayoutFactory> cls;
    std::string image{};            // image file for the child's sprite
    std::string spriteFrameName{};  // atlas frame, used when `image` is empty
    Required<float> x;
    Required<float> y;
    std::optional<float> width{};  // content size, applied when both are given
    std::optional<float> height{};
    Required<int> z;
    Required<int> tag;
    Required<int> touch;
    std::optional<engine::Color3B> color{};
    std::optional<int> opacity{};  // no effect
    std::optional<bool> visible{};
    std::optional<float> scale{};
    std::function<void(Layer&)> attributes{};
    std::vector<LayoutRecord> layout{};  // nested records laid out by the child itself
};

// Wraps a setter written for a concrete class; a child of another class is logged and left
// alone.
template <class T, class F>
std::function<void(Layer&)> attributesFor(F&& setter) {
    return [fn = std::forward<F>(setter)](auto& child) {
        if (auto* typed = dynamic_cast<T*>(&child)) {
            fn(*typed);
        } else {
            engine::log("layout: attributes skipped, child tag %d is not of the expected class",
                        child.getTag());
        }
    };
}
