/*
 * Turns packed texture bytes into straight-alpha images in two separate steps. decodeCcz checks
 * the wrapper's header and inflates its payload; decodePvr recognises one of two container
 * layouts, rejects other pixel formats, and hands the pixel offset and size to readPixels, which
 * does the final bounds check and the copy. Wrapper fields are read big-endian and container
 * fields little-endian. Each rejection logs the name with the reason and returns an empty
 * optional.
 */
#include "engine/pvr_ccz.h"

#include <cstring>

#include "engine/log.h"

namespace engine {

namespace {

constexpr size_t kCczHeaderSize = 16;
constexpr size_t kPvrHeaderSize = 52;
constexpr std::uint32_t kPvr3Version = 0x03525650;
constexpr std::uint32_t kPvr3Premultiplied = 0x02;
constexpr std::uint32_t kPvr2RGBA8888 = 0x12;
// A texture larger than this is not something this game ships; refuse instead of allocating.
constexpr std::uint32_t kMaxSide = 16384;

// Each byte is widened before its shift: as a plain int, a first byte of 0x80 or more shifted by
// 24 would run into the sign bit.
std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}
std::uint16_t be16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}
// The lowest byte comes first, so the bytes 50 56 52 03 (hex) read as 0x03525650, the value of
// kPvr3Version.
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

std::optional<Image> readPixels(std::span<const std::uint8_t> data, size_t offset,
                                std::uint32_t width, std::uint32_t height, bool premultiplied,
                                const std::string& name) {
    // This limit has to come before the size calculation: with both sides at most 16384 the byte
    // count stays at or below 1073741824.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        log("pvr %s: bad size %ux%u", name.c_str(), width, height);
        return std::nullopt;
    }
    const size_t bytes = size_t{width} * height * 4;
    // The offset is compared first so that the subtraction cannot wrap around. Bytes left over
    // after width * height * 4 are accepted and ignored.
    if (offset > data.size() || data.size() - offset < bytes) {
        log("pvr %s: truncated pixel data (%zu of %zu bytes)", name.c_str(),
            offset > data.size() ? size_t{0} : data.size() - offset, bytes);
        return std::nullopt;
    }
    Image image(static_cast<int>(width), static_cast<int>(height));
    std::memcpy(image.pixels.data(), data.data() + offset, bytes);
    if (premultiplied)
        unpremultiplyAlpha(image.pixels);
    return image;
}

}  // namespace

bool looksLikeCcz(std::span<const std::uint8_t> data) {
    return data.size() >= 4 && std::memcmp(data.data(), "CCZ!", 4) == 0;
}

std::optional<Bytes> decodeCcz(std::span<const std::uint8_t> data, const std::string& name) {
    // The fixed-offset reads below go up to byte 15, so the whole header must be present first.
    if (data.size() < kCczHeaderSize) {
        log("ccz %s: truncated header (%zu bytes)", name.c_str(), data.size());
        return std::nullopt;
    }
    if (!looksLikeCcz(data)) {
        log("ccz %s: wrong signature", name.c_str());
        return std::nullopt;
    }
    const std::uint16_t compression = be16(data.data() + 4);
    const std::uint16_t version = be16(data.data() + 6);
    const std::uint32_t length = be32(data.data() + 12);
    if (compression != 0) {
        log("ccz %s: unsupported compression type %u", name.c_str(), compression);
        return std::nullopt;
    }
    if (version > 2) {
        log("ccz %s: unsupported version %u", name.c_str(), version);
        return std::nullopt;
    }
    // The bound is the largest accepted picture, 16384 * 16384 * 4 bytes, plus 4096 bytes of room
    // for the container's header and metadata.
    if (length == 0 || length > (size_t{kMaxSide} * kMaxSide * 4 + 4096)) {
        log("ccz %s: bad uncompressed length %u", name.c_str(), length);
        return std::nullopt;
    }
    std::string error;
    auto out = inflateBytes(data.subspan(kCczHeaderSize), &error, length);
    if (!out) {
        log("ccz %s: zlib error (%s)", name.c_str(), error.c_str());
        return std::nullopt;
    }
    // A payload that inflates cleanly but to another size than announced is rejected too, so a
    // returned buffer has exactly the header's length.
    if (out->size() != length) {
        log("ccz %s: inflated %zu bytes, header says %u", name.c_str(), out->size(), length);
        return std::nullopt;
    }
    return out;
}

std::optional<Image> decodePvr(std::span<const std::uint8_t> data, const std::string& name) {
    if (data.size() < kPvrHeaderSize) {
        log("pvr %s: truncated header (%zu bytes)", name.c_str(), data.size());
        return std::nullopt;
    }
    const std::uint8_t* h = data.data();
    if (le32(h) == kPvr3Version) {
        const std::uint32_t flags = le32(h + 4);
        const std::uint32_t formatLow = le32(h + 8);
        const std::uint32_t formatHigh = le32(h + 12);
        const std::uint32_t channelType = le32(h + 20);
        const std::uint32_t height = le32(h + 24);
        const std::uint32_t width = le32(h + 28);
        const std::uint32_t metadataSize = le32(h + 48);
        // In version 3 the eight format bytes are four channel letters followed by four bit
        // counts. A zero high word means the low word is a format number instead, which is why the
        // two cases are logged differently.
        const bool rgba8888 = formatHigh != 0 && std::memcmp(h + 8, "rgba", 4) == 0 && h[12] == 8 &&
                              h[13] == 8 && h[14] == 8 && h[15] == 8;
        if (!rgba8888 || channelType != 0) {
            if (formatHigh == 0) {
                log("pvr %s: unsupported pixel format %u (compressed)", name.c_str(), formatLow);
            } else {
                log("pvr %s: unsupported pixel format %c%c%c%c %u%u%u%u", name.c_str(), h[8], h[9],
                    h[10], h[11], h[12], h[13], h[14], h[15]);
            }
            return std::nullopt;
        }
        // The subtraction cannot wrap because the size was checked against the header above.
        // Metadata lies between header and pixels, so 20 bytes of it put the pixels at offset 72.
        if (metadataSize > data.size() - kPvrHeaderSize) {
            log("pvr %s: truncated metadata", name.c_str());
            return std::nullopt;
        }
        return readPixels(data, kPvrHeaderSize + metadataSize, width, height,
                          (flags & kPvr3Premultiplied) != 0, name);
    }
    // The older layout has no version word in front: it starts with its own header size, 52, and
    // carries its tag at bytes 44 to 47.
    if (le32(h) == kPvrHeaderSize && std::memcmp(h + 44, "PVR!", 4) == 0) {
        const std::uint32_t height = le32(h + 4);
        const std::uint32_t width = le32(h + 8);
        const std::uint32_t flags = le32(h + 16);
        if ((flags & 0xFFu) != kPvr2RGBA8888) {
            log("pvr %s: unsupported pixel format 0x%02x", name.c_str(), flags & 0xFFu);
            return std::nullopt;
        }
        // No premultiplied flag is read from this layout, so its colours are taken as straight
        // alpha.
        return readPixels(data, kPvrHeaderSize, width, height, false, name);
    }
    log("pvr %s: wrong signature", name.c_str());
    return std::nullopt;
}

}  // namespace engine
