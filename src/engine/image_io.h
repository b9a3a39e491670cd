#pragma once
// Decoding picture files into images and writing images as PNG or JPEG.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/image.h"

namespace engine {

// The largest picture a reader accepts, on each side.
struct ImageBounds {
    std::uint32_t maxWidth = 16384;
    std::uint32_t maxHeight = 16384;
};

// Decodes PNG, JPEG (recognised by their signatures), ".pvr" and ".pvr.ccz" bytes; nothing else.
// `name` is used for log lines and to recognise PVR files. A PNG or JPEG wider or taller than
// `bounds` (or above 8192 x 8192 in all) is refused from its header, before anything is
// allocated. Broken data is logged; the result is then empty.
std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name,
                                 const ImageBounds& bounds = {});

// Writes the image as PNG (with its alpha channel) or JPEG (alpha dropped, colours composited on
// black); chosen by the file extension (".jpg"/".jpeg" for JPEG, anything else PNG).
bool saveImage(const Image& image, const std::string& path, int jpegQuality = 90);

}  // namespace engine
