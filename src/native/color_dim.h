#pragma once

// Darkens a node's colour and gives the normal one back (buttons while pressed).
//
//   dimmer.set(*button, true);   // drawn darker (children too: colour cascades)
//   dimmer.set(*button, false);  // the colour it had before

#include <unordered_map>

#include "engine/node.h"

namespace native {

class ColorDimmer {
  public:
    // Fraction of each colour component kept while dimmed.
    static constexpr float kDimFactor = 150.0f / 255.0f;

    void set(engine::Node& node, bool on);
    bool isDimmed(const engine::Node& node) const;

  private:
    struct Saved {
        std::weak_ptr<engine::Node> node;
        engine::Color3B color;
    };
    void forgetDeadNodes();

    std::unordered_map<const engine::Node*, Saved> _saved;
};

}  // namespace native
