#pragma once

// The banner of the desktop advertising services: an opaque rectangle on the canvas's banner
// strip (core/banner_strip.h: the full width, 100 points high, 90 on tablets, along its top
// edge), above everything on the running scene's root layer. It is put there only when the
// scene has exactly one child (its root layer); a banner already on that layer is shown again.

#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/node.h"

namespace native {

// Tag of the banner node on the root layer.
inline constexpr int kBannerTag = 0x0BA77E4;

// Shows the banner on the running scene's root layer, making it (in `color`, with an optional
// caption) when that layer has none. Null when the scene does not have exactly one child.
std::shared_ptr<engine::Node> showBannerOnRootLayer(const engine::Color4B& color,
                                                    const std::string& caption = {});
// Hides the banner of the running scene, if it has one.
void hideBannerOnRunningScene();
// The banner node of the running scene (visible or not), or null.
std::shared_ptr<engine::Node> bannerOnRunningScene();

}  // namespace native
