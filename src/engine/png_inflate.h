#pragma once
// A quick reader for the PNGs the game ships: 8-bit RGB or RGBA (also grey and grey with
// alpha), not interlaced, inflated whole with libdeflate and unfiltered here. Anything else,
// and any file it finds damaged, is left to the image library (SDL_image with libpng), which
// then decodes it or reports it as before: the two give the same pixels for every file this one
// reads.
//
// Built without libdeflate, it reads nothing and the library decodes every PNG.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/image.h"

namespace engine {

// The picture, or nothing when the file is not one this reader takes (or is damaged). `bytes`
// is a PNG whose chunks all lie inside it (image_io checked them).
std::optional<Image> readPngQuickly(std::span<const std::uint8_t> bytes);

// Whether decodeImage uses the quick reader (on by default where it is built); for comparing.
bool quickPngAvailable();
void setQuickPng(bool on);
bool quickPngEnabled();

}  // namespace engine
