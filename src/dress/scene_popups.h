#pragma once

// What the dress-up and show scenes share around their camera and map buttons: the photo of a
// part of the scene, shown in the photo popup, and the question before leaving for the map.
//
//   dress_popups::showPhoto(root, *backgroundLayer);
//   dress_popups::askBeforeLeaving(root, [] { ... leave for the map ... });

#include <functional>
#include <memory>

namespace engine {
class Node;
}  // namespace engine

class Layer;

namespace dress_popups {

// The photo popup over `root` (the banner hides while it is open) with the picture of
// `subject` as it is drawn now: the node alone, at its place and size on screen, in a
// canvas-sized picture in frame pixels.
void showPhoto(const std::shared_ptr<Layer>& root, engine::Node& subject);

// The confirmation popup over `root` (the banner stays); "yes" runs `onYes`, "no" only closes it.
void askBeforeLeaving(const std::shared_ptr<Layer>& root, std::function<void()> onYes);

}  // namespace dress_popups
