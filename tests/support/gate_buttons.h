#pragma once

// The buttons of the open grown-ups' gate, found by the names the scene dump shows, for tests
// that tap them through the director.
//
//   auto right = test_support::gateAnswer(true);      // the number that answers the question
//   tapAt(test_support::worldCentreOf(*right));

#include <memory>
#include <string>

#include "engine/node.h"
#include "toolkit/button_layer.h"
#include "toolkit/grown_ups_gate.h"
#include "toolkit/layer.h"

namespace test_support {

inline engine::Vec2 worldCentreOf(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
}

// The open gate's panel, or null.
inline std::shared_ptr<engine::Node> gatePanel() {
    auto gate = grown_ups::openGate();
    if (!gate) {
        return nullptr;
    }
    for (const auto& child : gate->getChildren()) {
        if (child->getName() == grown_ups::kPanelName) {
            return child;
        }
    }
    return nullptr;
}

// The button of the open gate with that name, or null.
inline std::shared_ptr<ButtonLayer> gateButton(const std::string& name) {
    auto panel = gatePanel();
    if (!panel) {
        return nullptr;
    }
    for (const auto& child : panel->getChildren()) {
        if (child->getName() == name) {
            return std::dynamic_pointer_cast<ButtonLayer>(child);
        }
    }
    return nullptr;
}

// The number button that answers the open gate's question (right), or the first one that
// does not; null when no gate is open.
inline std::shared_ptr<ButtonLayer> gateAnswer(bool right) {
    const grown_ups::Question* q = grown_ups::openQuestion();
    if (q == nullptr) {
        return nullptr;
    }
    for (int number : q->choices) {
        if ((number == q->answer) == right) {
            return gateButton(grown_ups::kAnswerNamePrefix + std::to_string(number));
        }
    }
    return nullptr;
}

inline std::shared_ptr<ButtonLayer> gateClose() {
    return gateButton(grown_ups::kCloseName);
}

}  // namespace test_support
