#pragma once
// The row loops behind soft_blend.h, written once over a vector type `V` (an SSE2 or AVX2
// register of 4 or 8 pixels) and included by each path's own file, which is compiled for that
// instruction set. Everything here has internal linkage and uses no library function, so code
// built for AVX2 never stands in for code that other processors run.

#include <cstdint>

#include "engine/soft_blend.h"

namespace engine {
namespace {

constexpr unsigned div255(unsigned t) {
    return (t + 127) / 255;
}

// One pixel as the scalar path blends it; the vector loops' tails too.
template <bool Tint, bool Add>
inline void blendPixel(const std::uint8_t* p, std::uint8_t* d, const std::uint8_t* mod) {
    unsigned r = p[0], g = p[1], b = p[2], a = p[3];
    if constexpr (Tint) {
        r = div255(r * mod[0]);
        g = div255(g * mod[1]);
        b = div255(b * mod[2]);
        a = div255(a * mod[3]);
    }
    if constexpr (Add) {
        const unsigned ar = d[0] + div255(r * a), ag = d[1] + div255(g * a),
                       ab = d[2] + div255(b * a);
        d[0] = static_cast<std::uint8_t>(ar > 255 ? 255 : ar);
        d[1] = static_cast<std::uint8_t>(ag > 255 ? 255 : ag);
        d[2] = static_cast<std::uint8_t>(ab > 255 ? 255 : ab);
    } else {
        const unsigned k = 255 - a;
        d[0] = static_cast<std::uint8_t>(div255(r * a + d[0] * k));
        d[1] = static_cast<std::uint8_t>(div255(g * a + d[1] * k));
        d[2] = static_cast<std::uint8_t>(div255(b * a + d[2] * k));
        d[3] = static_cast<std::uint8_t>(a + div255(d[3] * k));
    }
}

template <bool Tint, bool Add, int Step>
void scalarRow(const std::uint8_t* s, std::uint8_t* d, int count, const std::uint8_t mod[4]) {
    for (int i = 0; i < count; ++i, d += 4, s += Step * 4)
        blendPixel<Tint, Add>(s, d, mod);
}

// The vector loop: Ops supplies the register type V, its pixel count N and a few operations on
// 8-bit and 16-bit lanes.
template <class Ops, bool Tint, bool Add, int Step>
void vectorRow(const std::uint8_t* s, std::uint8_t* d, int count, const std::uint8_t mod[4]) {
    using V = typename Ops::V;
    constexpr int N = Ops::N;
    const V zero = Ops::zero();
    const V tint = Tint ? Ops::lanes16(mod[0], mod[1], mod[2], mod[3]) : zero;
    const V alphaOne = Ops::lanes16(0, 0, 0, 255);
    const V colourOnly = Ops::lanes16(0xFFFF, 0xFFFF, 0xFFFF, 0);
    const V all255 = Ops::lanes16(255, 255, 255, 255);
    // The 16-bit source lanes (tinted) of one half of the pixels, and their blend onto the
    // frame's half.
    auto half = [&](V src, V dst) {
        if constexpr (Tint)
            src = Ops::div255(Ops::mul16(src, tint));
        const V a = Ops::alphas16(src);
        if constexpr (Add) {
            return Ops::and_(Ops::div255(Ops::mul16(src, a)), colourOnly);
        } else {
            // The alpha lane blends 255 over the frame's alpha: a + d.a * (255 - a) / 255.
            const V one = Ops::or_(src, alphaOne);
            return Ops::div255(
                Ops::add16(Ops::mul16(one, a), Ops::mul16(dst, Ops::xor_(a, all255))));
        }
    };
    V constant = zero;
    if constexpr (Step == 0) {
        std::uint32_t pixel;
        __builtin_memcpy(&pixel, s, 4);
        constant = Ops::broadcast32(pixel);
    }
    int i = 0;
    for (; i + N <= count; i += N) {
        V sv;
        if constexpr (Step == 1)
            sv = Ops::load(s + i * 4);
        else if constexpr (Step == -1)
            sv = Ops::reverse32(Ops::load(s - (i + N - 1) * 4));
        else
            sv = constant;
        const V dv = Ops::load(d + i * 4);
        V out;
        if constexpr (Add) {
            const V lo = half(Ops::lo8(sv, zero), zero);
            const V hi = half(Ops::hi8(sv, zero), zero);
            out = Ops::addSaturate8(dv, Ops::pack16(lo, hi));
        } else {
            const V lo = half(Ops::lo8(sv, zero), Ops::lo8(dv, zero));
            const V hi = half(Ops::hi8(sv, zero), Ops::hi8(dv, zero));
            out = Ops::pack16(lo, hi);
        }
        Ops::store(d + i * 4, out);
    }
    scalarRow<Tint, Add, Step>(s + i * Step * 4, d + i * 4, count - i, mod);
}

// The table of one path's loops, made from a row template.
template <template <bool, bool, int> class Row>
constexpr BlendRows makeRows() {
    return BlendRows{
        {{{Row<false, false, -1>::run, Row<false, false, 0>::run, Row<false, false, 1>::run},
          {Row<false, true, -1>::run, Row<false, true, 0>::run, Row<false, true, 1>::run}},
         {{Row<true, false, -1>::run, Row<true, false, 0>::run, Row<true, false, 1>::run},
          {Row<true, true, -1>::run, Row<true, true, 0>::run, Row<true, true, 1>::run}}}};
}

template <bool Tint, bool Add, int Step>
struct ScalarRow {
    static void run(const std::uint8_t* s, std::uint8_t* d, int count, const std::uint8_t mod[4]) {
        scalarRow<Tint, Add, Step>(s, d, count, mod);
    }
};

}  // namespace
}  // namespace engine
