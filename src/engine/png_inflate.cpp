/*
 * Decodes a PNG held in memory into four-byte pixels, or gives an empty optional so that the
 * caller can turn to another decoder. readPngQuickly walks the chunks, gathers the compressed
 * data, inflates it in one call and then goes down the rows: unfilter restores a row in place from
 * the bytes to its left and the restored row above, and the row is widened to RGBA. The rows must
 * therefore be handled from top to bottom. With SSE2, vector versions replace some of the plain
 * filter loops and give the same bytes.
 */
#include "engine/png_inflate.h"

#include <cstring>
#include <vector>

#if defined(SAFARI_HAVE_LIBDEFLATE)
#include <libdeflate.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

bool enabled = true;

#if defined(SAFARI_HAVE_LIBDEFLATE)

std::uint32_t be32(const std::uint8_t* p) {
    // Each byte is widened before its shift: a plain uint8_t would be promoted to a signed int,
    // where a first byte of 128 or more reaches the sign bit. The bytes 0, 0, 1, 2 give 258.
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The chunk's stored CRC matches its type and data (libpng refuses critical chunks that fail).
bool crcHolds(const std::uint8_t* chunk, std::uint32_t length) {
    // The sum covers the four type bytes and the data but not the length field, hence chunk + 4
    // and length + 4. The whole chunk must be known to lie in the buffer, as the stored value is
    // read from behind the data.
    return libdeflate_crc32(0, chunk + 4, std::size_t{length} + 4) == be32(chunk + 8 + length);
}

// Picks whichever of left (a), above (b) and upper left (c) lies nearest to a + b - c; on a tie a
// goes before b and b before c. With a = 10, b = 20, c = 12, p is 18 and the distances are 8, 2
// and 6, so b is returned.
std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p;
    const int pb = p > b ? p - b : b - p;
    const int pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc)
        return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

#if defined(__SSE2__)
// Four-byte pixels, the filters that depend on the pixel to the left, one pixel (four 16-bit
// lanes) at a time.
__m128i pixel16(const std::uint8_t* p) {
    // Copied through memcpy because a pixel need not be aligned. Interleaving with zeros gives
    // 16-bit lanes, so later sums keep their carry.
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), _mm_setzero_si128());
}

void storePixel(std::uint8_t* p, __m128i v16) {
    // The pack saturates and does not wrap, so the lanes must already lie in 0..255. The callers
    // mask with 0xFF first: a lane of 264 has to be stored as 8, not as 255.
    const std::int32_t v = _mm_cvtsi128_si32(_mm_packus_epi16(v16, v16));
    std::memcpy(p, &v, 4);
}

__m128i abs16(__m128i v) {
    // SSE2 has no absolute value for 16-bit lanes. The differences passed in stay within
    // -510..510, so the negation cannot overflow.
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

void unfilterSub4(std::uint8_t* row, std::size_t stride) {
    // left carries the restored pixel into the next step, so the steps cannot be reordered. The
    // byte-wise addition wraps as the filter requires: 250 + 10 gives 4.
    __m128i left = _mm_setzero_si128();
    for (std::size_t i = 0; i < stride; i += 4) {
        std::int32_t v;
        std::memcpy(&v, row + i, 4);
        left = _mm_add_epi8(left, _mm_cvtsi32_si128(v));
        v = _mm_cvtsi128_si32(left);
        std::memcpy(row + i, &v, 4);
    }
}

void unfilterUp(std::uint8_t* row, const std::uint8_t* prior, std::size_t stride) {
    std::size_t i = 0;
    // No byte depends on its left neighbour here, so sixteen go at a time whatever the pixel size.
    // The second loop takes the rest: a stride of 100 is six blocks and four single bytes.
    for (; i + 16 <= stride; i += 16) {
        const __m128i sum =
            _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), sum);
    }
    for (; i < stride; ++i)
        row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
}

void unfilterAverage4(std::uint8_t* row, const std::uint8_t* prior, std::size_t stride) {
    // The half sum is rounded down and needs nine bits before the shift, hence the 16-bit lanes.
    // With left 255, up 254 and a stored byte of 10, 509 >> 1 is 254, and 264 masked is 8.
    const __m128i mask = _mm_set1_epi16(0xFF);
    __m128i left = _mm_setzero_si128();
    for (std::size_t i = 0; i < stride; i += 4) {
        const __m128i up = prior ? pixel16(prior + i) : _mm_setzero_si128();
        left = _mm_and_si128(
            _mm_add_epi16(pixel16(row + i), _mm_srli_epi16(_mm_add_epi16(left, up), 1)), mask);
        storePixel(row + i, left);
    }
}

void unfilterPaeth4(std::uint8_t* row, const std::uint8_t* prior, std::size_t stride) {
    const __m128i mask = _mm_set1_epi16(0xFF);
    // a is the restored pixel to the left and c the one at the upper left; both are zero before
    // the first pixel. prior must not be null here.
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    for (std::size_t i = 0; i < stride; i += 4) {
        const __m128i b = pixel16(prior + i);
        // p = a + b - c; the distances of p from a, b and c.
        const __m128i pa = abs16(_mm_sub_epi16(b, c));
        const __m128i pb = abs16(_mm_sub_epi16(a, c));
        const __m128i pc = abs16(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
        const __m128i least = _mm_min_epi16(_mm_min_epi16(pa, pb), pc);
        // a on a tie with anything, then b before c.
        const __m128i takeA = _mm_cmpeq_epi16(least, pa);
        const __m128i takeB = _mm_andnot_si128(takeA, _mm_cmpeq_epi16(least, pb));
        // The three masks exclude each other and together fill each lane, so the channels of one
        // pixel may choose different neighbours.
        const __m128i takeC = _mm_andnot_si128(_mm_or_si128(takeA, takeB), _mm_set1_epi16(-1));
        const __m128i near =
            _mm_or_si128(_mm_or_si128(_mm_and_si128(takeA, a), _mm_and_si128(takeB, b)),
                         _mm_and_si128(takeC, c));
        a = _mm_and_si128(_mm_add_epi16(pixel16(row + i), near), mask);
        storePixel(row + i, a);
        c = b;
    }
}
#endif

// Undoes one row's filter in place; `prior` is the row above, unfiltered (null for the first).
bool unfilter(int type, std::uint8_t* row, const std::uint8_t* prior, std::size_t stride,
              std::size_t bpp) {
    // bpp is the distance in bytes to the same channel of the pixel on the left. An unknown type
    // gives false, and the caller then drops the whole picture.
    switch (type) {
        case 0:
            return true;
        case 1:
#if defined(__SSE2__)
            if (bpp == 4) {
                unfilterSub4(row, stride);
                return true;
            }
#endif
            // The first pixel has no left neighbour and stays as stored. The loop must run
            // forwards, since it reads bytes it has already restored.
            for (std::size_t i = bpp; i < stride; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
            return true;
        case 2:
#if defined(__SSE2__)
            if (prior) {
                unfilterUp(row, prior, stride);
                return true;
            }
#endif
            // Above the first row the filter assumes zeros, so that row is left as it is.
            if (prior) {
                for (std::size_t i = 0; i < stride; ++i)
                    row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
            }
            return true;
        case 3:
#if defined(__SSE2__)
            if (bpp == 4) {
                unfilterAverage4(row, prior, stride);
                return true;
            }
#endif
            for (std::size_t i = 0; i < stride; ++i) {
                const unsigned left = i >= bpp ? row[i - bpp] : 0;
                const unsigned up = prior ? prior[i] : 0;
                row[i] = static_cast<std::uint8_t>(row[i] + ((left + up) >> 1));
            }
            return true;
        case 4:
#if defined(__SSE2__)
            if (bpp == 4 && prior) {
                unfilterPaeth4(row, prior, stride);
                return true;
            }
#endif
            // In the first row up and upLeft are zero and paeth returns left, so the row is
            // restored as type 1 would be.
            for (std::size_t i = 0; i < stride; ++i) {
                const int left = i >= bpp ? row[i - bpp] : 0;
                const int up = prior ? prior[i] : 0;
                const int upLeft = prior && i >= bpp ? prior[i - bpp] : 0;
                row[i] = static_cast<std::uint8_t>(row[i] + paeth(left, up, upLeft));
            }
            return true;
        default:
            return false;
    }
}

#endif

}  // namespace

bool quickPngAvailable() {
#if defined(SAFARI_HAVE_LIBDEFLATE)
    return true;
#else
    return false;
#endif
}

void setQuickPng(bool on) {
    enabled = on;
}

bool quickPngEnabled() {
    return enabled && quickPngAvailable();
}

std::optional<Image> readPngQuickly(std::span<const std::uint8_t> bytes) {
#if defined(SAFARI_HAVE_LIBDEFLATE)
    if (!enabled)
        return std::nullopt;
    // The chunks start after the 8-byte PNG signature, which is the caller's to check. The
    // unsigned subtraction below needs at least these 8 bytes.
    std::size_t at = 8;
    std::uint32_t width = 0, height = 0;
    std::size_t channels = 0;
    std::vector<std::uint8_t> joined;  // the image data when it comes in several chunks
    std::span<const std::uint8_t> data;
    int idats = 0;
    bool ended = false;
    // 12 bytes are what a chunk takes besides its data: length, type and CRC, four each.
    while (!ended && bytes.size() - at >= 12) {
        const std::uint8_t* chunk = &bytes[at];
        const std::uint32_t length = be32(chunk);
        if (length > bytes.size() - at - 12)
            return std::nullopt;
        // Bit 5 of the first type letter tells lower case from upper: IHDR is critical, tEXt is
        // not. The CRC of an ancillary chunk is not checked.
        const bool critical = (chunk[4] & 0x20) == 0;
        if (critical && !crcHolds(chunk, length))
            return std::nullopt;
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk + 4, "IHDR", 4) == 0) {
            // Being at offset 8 makes it the first chunk and also rules out a second IHDR.
            if (length != 13 || at != 8)
                return std::nullopt;
            width = be32(body);
            height = be32(body + 4);
            const std::uint8_t depth = body[8], colour = body[9];
            // Compression, filter method and interlacing must be the plain ones.
            if (depth != 8 || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return std::nullopt;
            // Colour type to bytes per pixel; a palette picture (type 3) ends up at 0 and is not
            // read here.
            channels = colour == 6 ? 4 : colour == 2 ? 3 : colour == 4 ? 2 : colour == 0 ? 1 : 0;
            if (channels == 0)
                return std::nullopt;
        } else if (std::memcmp(chunk + 4, "IDAT", 4) == 0) {
            if (idats++ == 0) {
                data = std::span<const std::uint8_t>(body, length);
            } else {
                // A single IDAT is inflated straight from the input; only a second one makes the
                // data be copied together.
                if (joined.empty())
                    joined.assign(data.begin(), data.end());
                joined.insert(joined.end(), body, body + length);
            }
        } else if (std::memcmp(chunk + 4, "IEND", 4) == 0) {
            ended = true;
        } else if (critical || std::memcmp(chunk + 4, "tRNS", 4) == 0) {
            // A transparent colour, PLTE in a true-colour file, or a chunk this reader does not
            // know: the library's.
            return std::nullopt;
        }
        at += 12 + std::size_t{length};
    }
    // Sizes past what image_io accepts are its to refuse.
    if (!ended || channels == 0 || idats == 0 || width == 0 || height == 0 || width > 16384 ||
        height > 16384 || std::uint64_t{width} * height > std::uint64_t{8192} * 8192)
        return std::nullopt;
    // Taken only after the loop, because joined may move its buffer while it grows.
    if (!joined.empty())
        data = joined;
    const std::size_t stride = std::size_t{width} * channels;
    // A filter byte stands before each row: 2 x 2 RGBA pixels need (8 + 1) * 2 = 18 bytes.
    std::vector<std::uint8_t> raw((stride + 1) * height);
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater)
        return std::nullopt;
    std::size_t used = 0;
    const libdeflate_result rc = libdeflate_zlib_decompress_ex(
        inflater, data.data(), data.size(), raw.data(), raw.size(), &used, nullptr);
    // Freed before the result is looked at, so that no return below leaks it.
    libdeflate_free_decompressor(inflater);
    // The stream must fill the picture exactly and end where the data ends.
    if (rc != LIBDEFLATE_SUCCESS || used != data.size())
        return std::nullopt;
    Image image(static_cast<int>(width), static_cast<int>(height));
    const std::uint8_t* prior = nullptr;
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = raw.data() + y * (stride + 1);
        if (!unfilter(row[0], row + 1, prior, stride, channels))
            return std::nullopt;
        // raw keeps the restored row, which the next row's filter reads.
        prior = row + 1;
        std::uint8_t* out = image.pixels.data() + std::size_t{y} * width * 4;
        const std::uint8_t* in = row + 1;
        switch (channels) {
            case 4:
                std::memcpy(out, in, stride);
                break;
            case 3:
                for (std::uint32_t x = 0; x < width; ++x, in += 3, out += 4) {
                    out[0] = in[0];
                    out[1] = in[1];
                    out[2] = in[2];
                    out[3] = 255;
                }
                break;
            case 2:
                for (std::uint32_t x = 0; x < width; ++x, in += 2, out += 4) {
                    out[0] = out[1] = out[2] = in[0];
                    out[3] = in[1];
                }
                break;
            default:
                for (std::uint32_t x = 0; x < width; ++x, ++in, out += 4) {
                    out[0] = out[1] = out[2] = in[0];
                    out[3] = 255;
                }
                break;
        }
    }
    return image;
#else
    (void)bytes;
    return std::nullopt;
#endif
}

}  // namespace engine
