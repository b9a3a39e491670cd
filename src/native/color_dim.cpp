#include "native/color_dim.h"

#include <cmath>

namespace native {

namespace {

std::uint8_t dim(std::uint8_t c) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(c) * ColorDimmer::kDimFactor));
}

}  // namespace

void ColorDimmer::set(engine::Node& node, bool on) {
    forgetDeadNodes();
    auto it = _saved.find(&node);
    if (on) {
        if (it != _saved.end()) {
            return;  // already dimmed; keep the colour saved first
        }
        engine::Color3B c = node.getColor();
        _saved.emplace(&node, Saved{node.weak_from_this(), c});
        node.setColor({dim(c.r), dim(c.g), dim(c.b)});
    } else if (it != _saved.end()) {
        node.setColor(it->second.color);
        _saved.erase(it);
    }
}

bool ColorDimmer::isDimmed(const engine::Node& node) const {
    return _saved.count(&node) > 0;
}

void ColorDimmer::forgetDeadNodes() {
    // A node that went away while dimmed must not lend its colour to a new node that happens
    // to get the same address.
    const std::weak_ptr<engine::Node> none;
    std::erase_if(_saved, [&](const auto& entry) {
        const auto& weak = entry.second.node;
        bool neverShared = !weak.owner_before(none) && !none.owner_before(weak);
        return !neverShared && weak.expired();
    });
}

}  // namespace native
