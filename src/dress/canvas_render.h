#pragma once

// Draws a node of the running scene, alone, at the place and size it has on screen, into a
// canvas-sized picture in frame pixels cleared to fully transparent: the photos of the
// dress-up and show scenes.
//
//   auto picture = dress_render::renderAtScreenPlace(*backgroundLayer);
//   if (picture) { ... picture->getTexture() ... }

#include <memory>

namespace engine {
class Node;
class RenderTexture;
}  // namespace engine

namespace dress_render {

// Null (logged) when the canvas is not set or the picture cannot be made.
std::shared_ptr<engine::RenderTexture> renderAtScreenPlace(engine::Node& node);

}  // namespace dress_render
