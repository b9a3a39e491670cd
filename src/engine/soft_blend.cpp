/*
 * Picks the set of row-blending loops to use and hands out single loops from it. blendRows gives a
 * path's table, or null where that path cannot run, and `current` holds the table in use: the
 * fastest one, found on first need, or the one set by useBlendPath. blendRowFor then indexes that
 * table by tint, mode and step. The SSE2 operations here plug into the shared vectorRow loop,
 * while the AVX2 table comes through avx2BlendRows.
 */
#include "engine/soft_blend.h"

#include <initializer_list>

#include "engine/soft_blend_kernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

// Defined in soft_blend_avx2.cpp, built for AVX2: null when this build has no AVX2 loops. Call
// it only on a processor that has AVX2.
const BlendRows* avx2BlendRows();

namespace {

#if defined(__SSE2__)
struct Sse2Ops {
    using V = __m128i;
    static constexpr int N = 4;
    static V zero() { return _mm_setzero_si128(); }
    // The intrinsic takes its highest lane first, so listing a down to r puts r lowest, the order
    // RGBA bytes have once lo8 and hi8 widen them. The cast keeps all bits of 0xFFFF, so it still
    // works as a mask.
    static V lanes16(int r, int g, int b, int a) {
        return _mm_set_epi16(static_cast<short>(a), static_cast<short>(b), static_cast<short>(g),
                             static_cast<short>(r), static_cast<short>(a), static_cast<short>(b),
                             static_cast<short>(g), static_cast<short>(r));
    }
    static V broadcast32(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    static V load(const std::uint8_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static void store(std::uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static V reverse32(V v) { return _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3)); }
    static V lo8(V v, V z) { return _mm_unpacklo_epi8(v, z); }
    static V hi8(V v, V z) { return _mm_unpackhi_epi8(v, z); }
    static V pack16(V lo, V hi) { return _mm_packus_epi16(lo, hi); }
    static V mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V and_(V a, V b) { return _mm_and_si128(a, b); }
    static V or_(V a, V b) { return _mm_or_si128(a, b); }
    static V xor_(V a, V b) { return _mm_xor_si128(a, b); }
    static V addSaturate8(V a, V b) { return _mm_adds_epu8(a, b); }
    static V alphas16(V v) {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)),
                                   _MM_SHUFFLE(3, 3, 3, 3));
    }
    // No step overflows an unsigned 16-bit lane: the largest t is 255 * 255 = 65025, so u = 65153,
    // the sum is 65153 + 254 = 65407, and 65407 >> 8 = 255.
    static V div255(V t) {
        const V u = _mm_add_epi16(t, _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(u, _mm_srli_epi16(u, 8)), 8);
    }
};

template <bool Tint, bool Add, int Step>
struct Sse2Row {
    static void run(const std::uint8_t* s, std::uint8_t* d, int count, const std::uint8_t mod[4]) {
        vectorRow<Sse2Ops, Tint, Add, Step>(s, d, count, mod);
    }
};
#endif

bool processorHasAvx2() {
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__EMSCRIPTEN__)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

const BlendRows* fastestRows() {
    // Fastest first; Scalar always has a table, so the loop finds one at the latest there.
    for (BlendPath path : {BlendPath::Avx2, BlendPath::Sse2, BlendPath::Scalar}) {
        if (const BlendRows* rows = blendRows(path))
            return rows;
    }
    return nullptr;
}

const BlendRows* current = nullptr;

}  // namespace

const BlendRows* blendRows(BlendPath path) {
    static constexpr BlendRows scalar = makeRows<ScalarRow>();
    switch (path) {
        case BlendPath::Scalar:
            return &scalar;
        case BlendPath::Sse2: {
#if defined(__SSE2__)
            static constexpr BlendRows sse2 = makeRows<Sse2Row>();
            return &sse2;
#else
            return nullptr;
#endif
        }
        case BlendPath::Avx2: {
            // The processor is asked once, and before the call, so avx2BlendRows never runs where
            // AVX2 is absent.
            static const BlendRows* const avx2 = processorHasAvx2() ? avx2BlendRows() : nullptr;
            return avx2;
        }
    }
    return nullptr;
}

BlendPath currentBlendPath() {
    if (!current)
        current = fastestRows();
    // Each path has a table of its own, so the address alone tells which one is in use.
    for (BlendPath path : {BlendPath::Avx2, BlendPath::Sse2, BlendPath::Scalar}) {
        if (blendRows(path) == current)
            return path;
    }
    return BlendPath::Scalar;
}

bool useBlendPath(BlendPath path) {
    const BlendRows* rows = blendRows(path);
    if (!rows)
        return false;
    current = rows;
    return true;
}

BlendRowFunction blendRowFor(int step, SDL_Color color, bool additive) {
    if (!current)
        current = fastestRows();
    // The AND is 255 only when all four channels are 255; a single 254 clears a bit and selects
    // the tinted loops.
    const bool tinted = (color.r & color.g & color.b & color.a) != 255;
    // `step` must be -1, 0 or 1, since it is an index here without a check.
    return current->rows[tinted][additive][step + 1];
}

}  // namespace engine
