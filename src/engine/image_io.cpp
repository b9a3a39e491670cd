/*
 * Turns PNG, JPEG and PVR bytes into RGBA pictures and saves pictures as PNG or JPEG. For PNG and
 * JPEG, decodeImage first reads format and size from the header and refuses bad ones before a
 * decoder allocates pixels; PNGs then try the quick reader, and SDL_image takes what is left. PVR
 * data goes to its own decoder before those checks. Saving runs the other way: SDL_image encodes
 * into a byte vector through a small write-only stream, and the finished bytes go to the atomic
 * file writer.
 */
#include "engine/image_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/png_inflate.h"
#include "engine/pvr_ccz.h"

namespace engine {

namespace {

// Only the name is lowered, so the suffix must be given in lower case. The cast to unsigned char
// is needed because tolower is undefined for negative values.
bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i])
            return false;
    }
    return true;
}

// Pictures larger than this on a side, or in all, are refused before anything is allocated.
constexpr std::uint32_t kMaxSide = 16384;
// 67,108,864 pixels, or 256 MiB at 4 bytes each. A 16384 by 4096 picture just fits, while 16384 by
// 16384 passes the side limit but fails here.
constexpr std::uint64_t kMaxPixels = std::uint64_t{8192} * 8192;

// Big-endian, as PNG and JPEG store their numbers: 00 00 01 40 gives 320. The caller must have
// checked that the bytes are there.
std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t be16(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 8 | p[1];
}

enum class Format { Png, Jpeg };

struct Header {
    Format format = Format::Png;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

bool sizeAcceptable(std::uint32_t width, std::uint32_t height, const ImageBounds& bounds) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           width <= bounds.maxWidth && height <= bounds.maxHeight &&
           std::uint64_t{width} * height <= kMaxPixels;
}

// A PNG's size from its IHDR, once every chunk up to IEND is seen to lie inside the bytes: the
// reader is never asked to read past the end (where a chunk's bogus length would keep it
// reading forever).
std::optional<Header> pngHeader(std::span<const std::uint8_t> bytes, const char*& why) {
    std::size_t at = 8;
    Header header;
    bool first = true;
    while (true) {
        // 12 bytes are the least a chunk takes: length, type and checksum, 4 each. The subtraction
        // cannot wrap, because readHeader matched the 8 signature bytes and each step below stays
        // inside the data.
        if (bytes.size() - at < 12) {
            why = "truncated (no IEND chunk)";
            return std::nullopt;
        }
        const std::uint32_t length = be32(&bytes[at]);
        const std::uint8_t* type = &bytes[at + 4];
        // Comparing the length with the bytes left, instead of adding it to the position, keeps a
        // huge length from overflowing.
        if (length > 0x7FFFFFFFu || bytes.size() - at - 12 < length) {
            why = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) {
                why = "no IHDR chunk first";
                return std::nullopt;
            }
            // The chunk's data starts 8 bytes in, after length and type; width comes first, then
            // height.
            header.width = be32(&bytes[at + 8]);
            header.height = be32(&bytes[at + 12]);
            first = false;
        }
        // From the IHDR at 8 this goes to 8 + 12 + 13 = 33, the start of the second chunk.
        at += 12 + std::size_t{length};
        if (std::memcmp(type, "IEND", 4) == 0) {
            return header;
        }
    }
}

// A JPEG's size from its first frame header (SOFn), walking the marker segments before it.
std::optional<Header> jpegHeader(std::span<const std::uint8_t> bytes, const char*& why) {
    Header header{Format::Jpeg};
    // Skips the two bytes of the start marker; readHeader has seen the 0xFF that follows them.
    std::size_t at = 2;
    while (true) {
        while (at < bytes.size() && bytes[at] == 0xFF) {
            ++at;  // fill bytes before a marker
        }
        if (at >= bytes.size() || bytes[at - 1] != 0xFF) {
            why = "no frame header";
            return std::nullopt;
        }
        const std::uint8_t marker = bytes[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue;  // markers without a segment
        }
        // End of image or start of scan: a frame header would have had to come before either.
        if (marker == 0xD9 || marker == 0xDA || bytes.size() - at < 2) {
            why = "no frame header";
            return std::nullopt;
        }
        // The length counts its own two bytes, so less than 2 is invalid and adding it to the
        // position lands on the next marker.
        const std::uint32_t length = be16(&bytes[at]);
        if (length < 2 || bytes.size() - at < length) {
            why = "a segment runs past the end of the file";
            return std::nullopt;
        }
        // C4, C8 and CC lie within the range of frame markers but are not frame headers: C4 holds
        // Huffman tables, CC arithmetic coding settings, and C8 is reserved.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7) {
                why = "short frame header";
                return std::nullopt;
            }
            // Length (2 bytes) and precision (1) come first, then height before width: 00 11 08 00
            // F0 01 40 is 320 wide and 240 high. That is why at least 7 bytes are required above.
            header.height = be16(&bytes[at + 3]);
            header.width = be16(&bytes[at + 5]);
            return header;
        }
        at += length;
    }
}

// The format by its signature and the picture's size from its header; only the formats the
// game ships are accepted.
std::optional<Header> readHeader(std::span<const std::uint8_t> bytes, const char*& why) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0) {
        return pngHeader(bytes, why);
    }
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return jpegHeader(bytes, why);
    }
    why = "not a PNG, JPEG or PVR file";
    return std::nullopt;
}

// An SDL stream that appends what is written to `bytes` (the encoders only write).
SDL_RWops* memoryWriter(std::vector<std::uint8_t>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the vector, which must outlive it.
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Writes only append, so the current position and the end are both the vector's size.
        const auto size = static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
        // Only asking where the end is: the writer never goes back.
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)
                   ? size
                   : SDL_SetError("memory writer: cannot seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* p = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), p, p + size * count);
        return count;
    };
    // Frees the stream but not the vector, whose bytes are still needed after the encoder closes
    // it.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

void initImageLibrary() {
    // The static's initializer runs once, even if several threads get here together.
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)done;
}

}  // namespace

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name,
                                 const ImageBounds& bounds) {
    // Tested before the signatures, since readHeader accepts only PNG and JPEG. Compressed PVR is
    // known by name or content, plain PVR by name alone.
    if (endsWith(name, ".pvr.ccz") || looksLikeCcz(bytes)) {
        auto pvr = decodeCcz(bytes, name);
        if (!pvr)
            return std::nullopt;
        return decodePvr(*pvr, name);
    }
    if (endsWith(name, ".pvr"))
        return decodePvr(bytes, name);

    const char* why = "";
    const auto header = readHeader(bytes, why);
    if (!header) {
        log("image %s: %s", name.c_str(), why);
        return std::nullopt;
    }
    if (!sizeAcceptable(header->width, header->height, bounds)) {
        log("image %s: refused size %ux%u", name.c_str(), header->width, header->height);
        return std::nullopt;
    }
    // SDL_RWFromConstMem takes its size as an int, so a larger count would not survive the cast
    // below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        log("image %s: file too large", name.c_str());
        return std::nullopt;
    }
    if (header->format == Format::Png) {
        // No result here is not yet an error: the picture goes on to SDL_image.
        if (auto quick = readPngQuickly(bytes))
            return quick;
    }
    initImageLibrary();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        log("image %s: %s", name.c_str(), SDL_GetError());
        return std::nullopt;
    }
    SDL_Surface* loaded = header->format == Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // The loaders leave the stream open, so it is closed here, whether or not decoding worked.
    SDL_RWclose(rw);
    if (!loaded) {
        log("image %s: cannot decode (%s)", name.c_str(), IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means r, g, b, a in memory order on either endianness, which is the layout Image
    // uses.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log("image %s: cannot convert (%s)", name.c_str(), SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            &image.pixels[static_cast<size_t>(y) * rgba->w * 4],
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool saveImage(const Image& image, const std::string& path, int jpegQuality) {
    if (image.empty()) {
        log("image %s: nothing to save (empty picture)", path.c_str());
        return false;
    }
    initImageLibrary();
    // Encoded in memory, then written whole through the atomic writer: the file is replaced
    // only once every byte is on disk, so a failed save leaves the old picture.
    std::vector<std::uint8_t> encoded;
    // Any other extension gives a PNG.
    const bool jpeg = endsWith(path, ".jpg") || endsWith(path, ".jpeg");
    int rc = -1;
    if (jpeg) {
        SDL_Surface* rgb =
            SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 24, SDL_PIXELFORMAT_RGB24);
        if (!rgb)
            return false;
        SDL_LockSurface(rgb);
        for (int y = 0; y < image.height; ++y) {
            auto* row =
                static_cast<std::uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch;
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.pixel(x, y);
                for (int k = 0; k < 3; ++k) {
                    // JPEG has no alpha, so colours are blended onto black. Adding 127 rounds to
                    // nearest: colour 94 at alpha 100 gives (9400 + 127) / 255 = 37, where plain
                    // division gives 36.
                    row[x * 3 + k] = static_cast<std::uint8_t>((p[k] * p[3] + 127) / 255);
                }
            }
        }
        SDL_UnlockSurface(rgb);
        // The 1 makes SDL_image close the stream, which frees it through the close callback.
        rc = IMG_SaveJPG_RW(rgb, memoryWriter(encoded), 1, std::clamp(jpegQuality, 1, 100));
        SDL_FreeSurface(rgb);
    } else {
        // This surface uses the image's own pixels without a copy. The const_cast holds because
        // the encoder only reads them, and SDL_FreeSurface leaves such pixels alone.
        SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
            image.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (!rgba)
            return false;
        rc = IMG_SavePNG_RW(rgba, memoryWriter(encoded), 1);
        SDL_FreeSurface(rgba);
    }
    // rc starts at -1, so only an encoder that reported success gets past this point.
    if (rc != 0 || encoded.empty()) {
        log("image %s: cannot encode (%s)", path.c_str(), IMG_GetError());
        return false;
    }
    if (!FileUtils::writeFileAtomically(path, encoded.data(), encoded.size())) {
        log("image %s: cannot write the file; the old one stays", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
