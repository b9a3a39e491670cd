#include "engine/soft_stretch.h"

#include <algorithm>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Linear weights are sevenths of a bit: 0..128.
constexpr int kFracBits = 7;
constexpr int kFracOne = 1 << kFracBits;

// The source pixels one destination row or column reads: `first` weighted
// kFracOne - frac, `second` weighted frac.
struct Tap {
    int first;
    int second;
    int frac;
};

// One axis of the mapping, in 16.16 fixed point as SDL's stretchers step through it.
class Axis {
  public:
    Axis(int srcN, int dstN, bool linear) : srcN_(srcN), linear_(linear) {
        if (linear) {
            step_ = static_cast<std::int64_t>((static_cast<std::uint32_t>(srcN) << 16) /
                                              static_cast<std::uint32_t>(dstN));
            // The first destination centre (0.5) in source terms, rounded to the nearest
            // step, back at the pixel's origin.
            start_ = ((step_ * 0x8000 + 0x8000) >> 16) - 0x8000;
        } else {
            step_ = static_cast<std::int64_t>((static_cast<std::uint64_t>(srcN) << 16) /
                                              static_cast<std::uint64_t>(dstN));
            start_ = step_ / 2;
        }
    }

    Tap at(int d) const {
        const std::int64_t fp = start_ + static_cast<std::int64_t>(d) * step_;
        if (!linear_) {
            const int index = static_cast<int>(fp >> 16);
            return {index, index, 0};
        }
        if (fp < 0)
            return {0, 0, 0};
        const int index = static_cast<int>(fp >> 16);
        if (index > srcN_ - 2)
            return {srcN_ - 1, srcN_ - 1, 0};
        return {index, index + 1, static_cast<int>((fp >> (16 - kFracBits)) & (kFracOne - 1))};
    }

    // Destination positions [begin, end) that read a source position in [from, to).
    void reach(int dstN, int from, int to, int& begin, int& end) const {
        begin = 0;
        while (begin < dstN && at(begin).second < from)
            ++begin;
        end = begin;
        while (end < dstN && at(end).first < to)
            ++end;
    }

  private:
    int srcN_;
    bool linear_;
    std::int64_t step_ = 0;
    std::int64_t start_ = 0;
};

}  // namespace

namespace {

// One destination column: where its two source columns start in a row of down-interpolated
// channels, and their weights packed as two 16-bit lanes (first's low, second's high).
struct Column {
    std::uint32_t first;
    std::uint32_t second;
    std::int32_t weights;
};

// Per thread, grown to the largest picture scaled and then kept: no allocation per call.
struct Scratch {
    std::vector<Column> columns;
    std::vector<std::uint16_t> down;  // a row's channels interpolated down, full precision
};

Scratch& scratch() {
    thread_local Scratch kept;
    return kept;
}

// `count` channels interpolated between two rows: top * (128 - f) + bottom * f, at most
// 255 * 128, so they fit 16 bits.
void downRow(const std::uint8_t* top, const std::uint8_t* bottom, unsigned f, std::size_t count,
             std::uint16_t* out) {
    const unsigned g = kFracOne - f;
    std::size_t i = 0;
    const std::size_t end = count;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i vg = _mm_set1_epi16(static_cast<short>(g));
    const __m128i vf = _mm_set1_epi16(static_cast<short>(f));
    for (; i + 16 <= end; i += 16) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i));
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), vg),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), vf));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), vg),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), vf));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), hi);
    }
#endif
    for (; i < end; ++i)
        out[i] = static_cast<std::uint16_t>(top[i] * g + bottom[i] * f);
}

// Destination columns from their two down-interpolated source columns, then one shift.
void acrossRow(const std::uint16_t* down, const Column* columns, int count, std::uint8_t* out) {
    for (int x = 0; x < count; ++x, out += 4) {
        const Column& c = columns[x];
#ifdef __SSE2__
        const __m128i left = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(down + c.first));
        const __m128i right = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(down + c.second));
        __m128i sum = _mm_madd_epi16(_mm_unpacklo_epi16(left, right), _mm_set1_epi32(c.weights));
        sum = _mm_srli_epi32(sum, 2 * kFracBits);
        sum = _mm_packus_epi16(_mm_packs_epi32(sum, sum), sum);
        const auto pixel = static_cast<std::uint32_t>(_mm_cvtsi128_si32(sum));
        std::memcpy(out, &pixel, 4);
#else
        const auto gw = static_cast<unsigned>(c.weights & 0xffff);
        const auto fw = static_cast<unsigned>(c.weights >> 16);
        for (int k = 0; k < 4; ++k)
            out[k] = static_cast<std::uint8_t>((down[c.first + k] * gw + down[c.second + k] * fw) >>
                                               (2 * kFracBits));
#endif
    }
}

}  // namespace

void stretchPart(const std::uint8_t* src, std::size_t srcPitch, std::uint8_t* dst,
                 std::size_t dstPitch, const StretchSize& size, const SDL_Rect& part, bool linear) {
    if (part.w <= 0 || part.h <= 0)
        return;
    const Axis across(size.srcW, size.dstW, linear);
    const Axis down(size.srcH, size.dstH, linear);
    Scratch& kept = scratch();
    std::vector<Column>& columns = kept.columns;
    columns.resize(static_cast<std::size_t>(part.w));
    // The source columns the part reads, and each destination column's taps within them.
    const int from = across.at(part.x).first;
    const int to = across.at(part.x + part.w - 1).second + 1;
    for (int x = 0; x < part.w; ++x) {
        const Tap t = across.at(part.x + x);
        columns[static_cast<std::size_t>(x)] = {
            static_cast<std::uint32_t>(t.first - from) * 4,
            static_cast<std::uint32_t>(t.second - from) * 4,
            static_cast<std::int32_t>((kFracOne - t.frac) | (t.frac << 16))};
    }
    if (linear)
        kept.down.resize(static_cast<std::size_t>(to - from) * 4);
    for (int y = part.y; y < part.y + part.h; ++y) {
        const Tap ty = down.at(y);
        const std::uint8_t* top = src + static_cast<std::size_t>(ty.first) * srcPitch;
        std::uint8_t* out =
            dst + static_cast<std::size_t>(y) * dstPitch + static_cast<std::size_t>(part.x) * 4;
        if (!linear) {
            const std::uint8_t* row = top + static_cast<std::size_t>(from) * 4;
            for (int x = 0; x < part.w; ++x)
                std::memcpy(out + static_cast<std::size_t>(x) * 4,
                            row + columns[static_cast<std::size_t>(x)].first, 4);
            continue;
        }
        const std::uint8_t* bottom = src + static_cast<std::size_t>(ty.second) * srcPitch;
        // Down first over the columns read, kept at full precision, then across.
        const std::size_t first = static_cast<std::size_t>(from) * 4;
        downRow(top + first, bottom + first, static_cast<unsigned>(ty.frac), kept.down.size(),
                kept.down.data());
        acrossRow(kept.down.data(), columns.data(), part.w, out);
    }
}

SDL_Rect stretchReach(const StretchSize& size, const SDL_Rect& changed, bool linear) {
    const int x0 = std::max(changed.x, 0);
    const int y0 = std::max(changed.y, 0);
    const int x1 = std::min(changed.x + changed.w, size.srcW);
    const int y1 = std::min(changed.y + changed.h, size.srcH);
    if (x0 >= x1 || y0 >= y1)
        return SDL_Rect{0, 0, 0, 0};
    int left = 0, right = 0, top = 0, bottom = 0;
    Axis(size.srcW, size.dstW, linear).reach(size.dstW, x0, x1, left, right);
    Axis(size.srcH, size.dstH, linear).reach(size.dstH, y0, y1, top, bottom);
    if (left >= right || top >= bottom)
        return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left, bottom - top};
}

}  // namespace engine
