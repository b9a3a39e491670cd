// The AVX2 row loops (8 pixels a register). This file alone is built for AVX2 (see
// CMakeLists.txt); soft_blend.cpp calls into it only on a processor that has AVX2.

#include "engine/soft_blend.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include "engine/soft_blend_kernels.h"

namespace engine {
namespace {

struct Avx2Ops {
    using V = __m256i;
    static constexpr int N = 8;
    static V zero() { return _mm256_setzero_si256(); }
    // Four copies of one pixel's r, g, b, a, two in each 128-bit half, with r in the lowest lane
    // to match widened RGBA bytes.
    static V lanes16(int r, int g, int b, int a) {
        const auto s = [](int v) { return static_cast<short>(v); };
        return _mm256_set_epi16(s(a), s(b), s(g), s(r), s(a), s(b), s(g), s(r), s(a), s(b), s(g),
                                s(r), s(a), s(b), s(g), s(r));
    }
    static V broadcast32(std::uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    static V load(const std::uint8_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    static void store(std::uint8_t* p, V v) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    }
    static V reverse32(V v) {
        // Lane 0 takes index 7 and lane 7 takes index 0. The permute crosses the 128-bit halves,
        // which a per-half shuffle would not, so all 8 pixels of a mirrored row come out reversed.
        return _mm256_permutevar8x32_epi32(v, _mm256_set_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    }
    // Unpacking and packing work within each 128-bit half, so packing undoes unpacking.
    static V lo8(V v, V z) { return _mm256_unpacklo_epi8(v, z); }
    static V hi8(V v, V z) { return _mm256_unpackhi_epi8(v, z); }
    static V pack16(V lo, V hi) { return _mm256_packus_epi16(lo, hi); }
    // Keeps the low 16 bits, which hold the whole product: two 8-bit values give at most 65025.
    static V mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V and_(V a, V b) { return _mm256_and_si256(a, b); }
    static V or_(V a, V b) { return _mm256_or_si256(a, b); }
    static V xor_(V a, V b) { return _mm256_xor_si256(a, b); }
    static V addSaturate8(V a, V b) { return _mm256_adds_epu8(a, b); }
    // Copies lane 3 of each group of four, the pixel's alpha, over the group, so one multiply
    // scales every channel by it.
    static V alphas16(V v) {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)),
                                      _MM_SHUFFLE(3, 3, 3, 3));
    }
    // The shifts must be logical, because sums above 32767 would count as negative in an
    // arithmetic one.
    static V div255(V t) {
        const V u = _mm256_add_epi16(t, _mm256_set1_epi16(128));
        return _mm256_srli_epi16(_mm256_add_epi16(u, _mm256_srli_epi16(u, 8)), 8);
    }
};

// makeRows takes a class template with exactly these three parameters, so this struct binds
// Avx2Ops and passes the rest on to vectorRow.
template <bool Tint, bool Add, int Step>
struct Avx2Row {
    static void run(const std::uint8_t* s, std::uint8_t* d, int count, const std::uint8_t mod[4]) {
        vectorRow<Avx2Ops, Tint, Add, Step>(s, d, count, mod);
    }
};

}  // namespace

const BlendRows* avx2BlendRows() {
    // Static, so the returned pointer stays valid for the whole run.
    static constexpr BlendRows rows = makeRows<Avx2Row>();
    return &rows;
}

}  // namespace engine

#else

namespace engine {

const BlendRows* avx2BlendRows() {
    return nullptr;
}

}  // namespace engine

#endif
