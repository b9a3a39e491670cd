#pragma once

// The game's popups. Each presenter popup's factory takes the close callback that
// G::showPopup hands it and returns the popup layer; the presenter centres it on the canvas,
// puts it on top and removes it when the callback is called.
//
//   G::showPopup([](G::PopupClose close) {
//       return config_popup::createRemind(close, [](const std::string& answer) {
//           if (answer == "yes") { ... leave for the map ... }
//       });
//   }, rootLayer);

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/scene_services.h"

namespace engine {
class Texture;
}

class Layer;
class SpriteLayer;

namespace config_popup {

// The answers of the confirmation popup.
inline constexpr const char* kAnswerYes = "yes";
inline constexpr const char* kAnswerNo = "no";

using AnswerCallback = std::function<void(const std::string& answer)>;

// A canvas-sized layer with a black veil of 60 % over what lies below; it takes every touch
// that reaches it. Every popup is built on it.
std::shared_ptr<SpriteLayer> createFullScreenDarkLayer();

// The photo popup: the picture (a canvas-sized render) in a frame with the logo, a save button
// (writes "screenshot.jpg", copies it into the photo album, says so, then closes) and a close
// button.
std::shared_ptr<Layer> createSaveImage(const std::shared_ptr<engine::Texture>& picture,
                                       G::PopupClose close);

// The confirmation popup: "yes" and "no" buttons; the answer is delivered, then the popup
// closes. `pictures` (background, yes, no) replaces the default art when given.
std::shared_ptr<Layer> createRemind(G::PopupClose close, AnswerCallback answer,
                                    const std::optional<std::vector<std::string>>& pictures = {});

}  // namespace config_popup
