#pragma once

// The sliding panel and the story card that open care levels, dress-up levels and minigames.
//
//   config_spa::showStory(rootLayer, {"Sketch/2.png"}, 1.0f, [] { startTheGame(); });
//
// The card slides in from the right over a dark layer that blocks the scene behind, and slides
// out again when its close button is pressed or, by default, 6 s after it was opened; the
// closed callback runs once either way.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "toolkit/toolkit_tags.h"

class Layer;

namespace config_spa {

// Touch priority and z-order of the panel and of the dark layer beneath it.
inline constexpr int kPanelPriority = 100000;
inline constexpr int kDarkLayerPriority = 99999;
inline constexpr int kDarkLayerTag = toolkit_tag::storyDarkLayer;
// The story card's close button.
inline constexpr int kStoryCloseTag = toolkit_tag::storyClose;
inline constexpr const char* kStoryCloseImage = "menu/close-small.png";
// The story card closes itself this long after it opened, then slides out (1.5 s) and goes
// 0.1 s later. The stories are made to end before that (tools/assetgen/sound_voice_check.py).
inline constexpr float kStoryAutoClose = 6.0f;

// Slides the panel out; later calls do nothing.
using PanelClose = std::function<void()>;
using PanelFactory = std::function<std::shared_ptr<Layer>(PanelClose close)>;

// Slides the panel made by `factory` in over `parent`. `hideBanner` absent: whether the banner
// is showing now. `autoCloseAfter` 0: no automatic close. Returns the panel.
std::shared_ptr<Layer> showMove(const PanelFactory& factory, const std::shared_ptr<Layer>& parent,
                                std::optional<bool> hideBanner, bool withDarkLayer,
                                std::function<void()> onClosed, float autoCloseAfter);

// The story card: storyImage[0] is the picture, storyImage[1] (optional) the close button's.
// Always over the dark layer; the banner is hidden unless `hideBanner` is false.
std::shared_ptr<Layer> showStory(const std::shared_ptr<Layer>& parent,
                                 const std::vector<std::string>& storyImage,
                                 std::optional<float> scale, std::function<void()> onClosed,
                                 float autoCloseAfter = kStoryAutoClose,
                                 std::optional<bool> hideBanner = std::nullopt);

}  // namespace config_spa
