#pragma once

// Services every screen uses: presenting a popup over a scene, preloading resources, muting,
// rendering a node into an image file, and node rectangles.
//
//   G::showPopup([](G::PopupClose close) {
//       auto popup = Layer::create();
//       ... a close button whose clickHandler calls close() ...
//       return popup;
//   }, rootLayer, true);                     // true: hide the banner while it is open
//
//   G::loadResources(group.images, group.sounds, group.musics);   // std::nullopt skips a list
//   G::soundMute(true);
//   auto path = G::saveImageFile(photoLayer, "screenshot.jpg");    // nullopt when it failed

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Node;
}

class Layer;

namespace G {

// Sound settings. Mute lives only in memory; every start begins with sound on.
inline float defaultMusicVolume = 1.0f;
inline float defaultEffectsVolume = 1.0f;
inline bool isSoundMute = false;

// Closes the popup it was handed to (0.1 s later); later calls do nothing.
using PopupClose = std::function<void()>;
using PopupFactory = std::function<std::shared_ptr<Layer>(PopupClose close)>;

// Touch priority and z-order of presented popups: above everything else in the scene.
inline constexpr int kPopupPriority = 1000000;

// Presents the popup made by `factory` over `parent`: centred on the canvas, on top, first in
// the parent's responders. `hideBanner` true hides the banner advertisement while the popup is
// open; absent means "whether the banner is showing now". Returns the popup (null if the
// factory made none).
std::shared_ptr<Layer> showPopup(const PopupFactory& factory, const std::shared_ptr<Layer>& parent,
                                 std::optional<bool> hideBanner = std::nullopt);

using PathList = std::optional<std::vector<std::string>>;

// Loads the images into the texture cache and preloads the sound effects and music, then logs
// how many of each were loaded and how long it took. A missing image is not counted.
void loadResources(const PathList& images, const PathList& sounds, const PathList& musics);

// Mute: both volumes to 0; unmute: back to the default volumes.
void soundMute(bool mute);

// Renders the node at the canvas size in frame pixels into an image file in the writable
// directory (JPEG for a ".jpg" name, as "screenshot.jpg"); `fileName` is a plain file name.
// Returns the full path written, or nullopt when saving failed.
std::optional<std::string> saveImageFile(const std::shared_ptr<engine::Node>& node,
                                         const std::string& fileName);

// The node's content box (0, 0)-(width, height), corners converted to world coordinates.
engine::Rect nodeWorldRect(const engine::Node& node);

// The unscaled content box centred on the node's position, in its parent's coordinates.
engine::Rect nodeRect(const engine::Node& node);

}  // namespace G
