#pragma once
// The scene tree as text, one node a line, indented by depth:
//   CLASS tag=T z=Z visible|hidden rect=(X,Y WxH) [picture=NAME] [name=NAME]
// where the rectangle is the node's content box in world (design) points.

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace app {

// Names the picture a node draws ("" when none); the player's version knows sprites.
using PictureNamer = std::function<std::string(const engine::Node&)>;

std::string dumpSceneTree(const engine::Node& root, const PictureNamer& picture = {});

// The class name of a node as written in the source ("Layer", "engine::Sprite").
std::string nodeClassName(const engine::Node& node);

}  // namespace app
