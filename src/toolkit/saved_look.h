#pragma once

// Saved looks: a character drawn alone into a canvas-sized picture with a transparent
// background, kept in the writable directory for the show scene.
//
//   G::saveLookImages(*modelLayer, {"model-level1.png"});

#include <cstddef>
#include <string>
#include <vector>

#include "engine/image_io.h"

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

// The largest look read back: on each side 2048 pixels (the tablet frame's long side, more than
// any device class saves) or the canvas in frame pixels where that is larger, in a file of at
// most four bytes per pixel of that plus 1 MiB (a PNG stored without compression).
engine::ImageBounds savedLookBounds();
std::size_t savedLookMaxBytes();

}  // namespace G
