#pragma once
// Byte codecs used by the format readers: base64 and zlib/gzip inflation.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// Decodes base64 text; whitespace is skipped. Empty optional on a character outside the alphabet.
std::optional<Bytes> base64Decode(std::string_view text);

// Inflates a zlib or gzip stream (detected from its header). On failure `error` (when given)
// receives zlib's message. Output larger than maxOutput is refused.
std::optional<Bytes> inflateBytes(std::span<const std::uint8_t> input, std::string* error = nullptr,
                                  size_t maxOutput = size_t{256} << 20);

}  // namespace engine
