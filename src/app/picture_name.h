#pragma once
// The picture a node draws, for scene dumps: the texture's file relative to the asset folder.

#include <string>

namespace engine {
class Node;
}

namespace app {

std::string describePicture(const engine::Node& node);

}  // namespace app
