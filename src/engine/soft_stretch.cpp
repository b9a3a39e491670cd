#include "engine/soft_stretch.h"

#include <algorithm>
#include <cstring>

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

void stretchPart(const std::uint8_t* src, std::size_t srcPitch, std::uint8_t* dst,
                 std::size_t dstPitch, const StretchSize& size, const SDL_Rect& part, bool linear) {
    const Axis across(size.srcW, size.dstW, linear);
    const Axis down(size.srcH, size.dstH, linear);
    for (int y = part.y; y < part.y + part.h; ++y) {
        const Tap ty = down.at(y);
        const std::uint8_t* top = src + static_cast<std::size_t>(ty.first) * srcPitch;
        std::uint8_t* out = dst + static_cast<std::size_t>(y) * dstPitch;
        if (!linear) {
            for (int x = part.x; x < part.x + part.w; ++x)
                std::memcpy(out + static_cast<std::size_t>(x) * 4,
                            top + static_cast<std::size_t>(across.at(x).first) * 4, 4);
            continue;
        }
        const std::uint8_t* bottom = src + static_cast<std::size_t>(ty.second) * srcPitch;
        const unsigned fh = static_cast<unsigned>(ty.frac);
        const unsigned gh = kFracOne - fh;
        for (int x = part.x; x < part.x + part.w; ++x) {
            const Tap tx = across.at(x);
            const unsigned fw = static_cast<unsigned>(tx.frac);
            const unsigned gw = kFracOne - fw;
            const std::uint8_t* t0 = top + static_cast<std::size_t>(tx.first) * 4;
            const std::uint8_t* t1 = top + static_cast<std::size_t>(tx.second) * 4;
            const std::uint8_t* b0 = bottom + static_cast<std::size_t>(tx.first) * 4;
            const std::uint8_t* b1 = bottom + static_cast<std::size_t>(tx.second) * 4;
            std::uint8_t* o = out + static_cast<std::size_t>(x) * 4;
            // Down first, kept at full precision, then across; one shift at the end.
            for (int k = 0; k < 4; ++k) {
                const unsigned left = t0[k] * gh + b0[k] * fh;
                const unsigned right = t1[k] * gh + b1[k] * fh;
                o[k] = static_cast<std::uint8_t>((left * gw + right * fw) >> (2 * kFracBits));
            }
        }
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
