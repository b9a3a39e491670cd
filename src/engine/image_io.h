#pragma once
// Decoding picture files into images and writing images as PNG or JPEG.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/image.h"

namespace engine {

// Decodes PNG, JPEG (and what else SDL_image reads), ".pvr" and ".pvr.ccz" bytes. `name` is used
// for log lines and to recognise PVR files. Broken data is logged; the result is then empty.
std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name);

// Writes the image as PNG (with its alpha channel) or JPEG (alpha dropped, colours composited on
// black); chosen by the file extension (".jpg"/".jpeg" for JPEG, anything else PNG).
bool saveImage(const Image& image, const std::string& path, int jpegQuality = 90);

}  // namespace engine
