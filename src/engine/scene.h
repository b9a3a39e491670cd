#pragma once

// A scene: the root of a tree shown by the Director. It fills the design size and is placed by
// its lower-left corner at the origin.

#include <memory>

#include "engine/node.h"

namespace engine {

class Scene : public Node {
  public:
    Scene();
    static std::shared_ptr<Scene> create();
};

}  // namespace engine
