#pragma once
// Readers for ".pvr.ccz" textures: the CCZ zlib wrapper and the PVR container (v3, and v2),
// RGBA8888 pixels only.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/codec.h"
#include "engine/image.h"

namespace engine {

// Unwraps a CCZ file: checks the 16-byte header and inflates the zlib payload. Broken input is
// logged (naming `name`) and gives an empty optional.
std::optional<Bytes> decodeCcz(std::span<const std::uint8_t> data, const std::string& name);

// Decodes a PVR file holding RGBA8888 pixels into a straight-alpha image.
std::optional<Image> decodePvr(std::span<const std::uint8_t> data, const std::string& name);

// True when the bytes start with the CCZ signature.
bool looksLikeCcz(std::span<const std::uint8_t> data);

}  // namespace engine
