#pragma once

// Saved looks: a character drawn alone into a canvas-sized picture with a transparent
// background, kept in the writable directory for the show scene.
//
//   G::saveLookImages(*modelLayer, {"model-level1.png"});

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace G {

// Draws `node` alone, as it stands (its own position, scale and rotation, as if it were at the
// root), into a picture of the canvas size in points, cleared to fully transparent, and writes
// it with its alpha channel into the writable directory under each name (the file type follows
// the extension). Each file is written beside its name and renamed over it, so a failure never
// leaves half a picture. Logs "--------------save NAME Succeed!-----------" or
// "--------------save NAME Fail!--------------" per name. Returns how many were written.
int saveLookImages(engine::Node& node, const std::vector<std::string>& names);

}  // namespace G
