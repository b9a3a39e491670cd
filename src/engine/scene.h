#pragma once

// A scene: the root of a tree shown by the Director. It fills the design size and is placed by
// its lower-left corner at the origin. When it leaves, the looped sound effects started while it
// was running stop with it.

#include <memory>

#include "engine/node.h"

namespace engine {

class Scene : public Node {
  public:
    Scene();
    static std::shared_ptr<Scene> create();
    void onExit() override;
};

}  // namespace engine
