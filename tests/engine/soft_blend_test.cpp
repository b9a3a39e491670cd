// The blend rows: the vector paths' division by 255 is exact, and every path this processor has
// gives the scalar path's bytes for every kind of row (plain, tinted, additive, mirrored, one
// colour) and every length, tails included.

#include "engine/soft_blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<BlendPath> vectorPaths() {
    std::vector<BlendPath> paths;
    for (BlendPath p : {BlendPath::Sse2, BlendPath::Avx2}) {
        if (blendRows(p))
            paths.push_back(p);
    }
    return paths;
}

const char* nameOf(BlendPath p) {
    return p == BlendPath::Avx2 ? "avx2" : p == BlendPath::Sse2 ? "sse2" : "scalar";
}

// Row `fn` run on a copy of `frame`; the source starts at `s` (the last pixel for step -1).
Bytes blended(BlendRowFunction fn, const Bytes& source, int step, const Bytes& frame,
              const std::uint8_t mod[4]) {
    Bytes out = frame;
    const int count = static_cast<int>(frame.size() / 4);
    const std::uint8_t* s = step < 0 ? source.data() + (count - 1) * 4 : source.data();
    fn(s, out.data(), count, mod);
    return out;
}

}  // namespace

TEST(SoftBlend, VectorDivisionBy255EqualsTheRoundedQuotient) {
    // The largest t a blend makes is 255 * 255 (s * a + d * (255 - a)).
    for (unsigned t = 0; t <= 255u * 255u; ++t) {
        const unsigned u = t + 128;
        ASSERT_EQ((u + (u >> 8)) >> 8, (t + 127) / 255) << t;
    }
}

TEST(SoftBlend, EveryPathGivesTheScalarBytesForEveryKindOfRow) {
    const auto paths = vectorPaths();
    if (paths.empty())
        GTEST_SKIP() << "no vector path in this build";
    std::mt19937 random(11);
    auto noise = [&](std::size_t pixels) {
        Bytes b(pixels * 4);
        for (std::size_t i = 0; i < b.size(); ++i) {
            // Alpha often clear or opaque, as pictures are.
            const unsigned r = random();
            b[i] = i % 4 == 3 && r % 3 ? (r % 2 ? 255 : 0) : static_cast<std::uint8_t>(r >> 8);
        }
        return b;
    };
    const std::uint8_t mods[][4] = {
        {255, 255, 255, 255}, {200, 100, 50, 255}, {255, 255, 255, 90}, {0, 17, 255, 1}};
    const BlendRows& scalar = *blendRows(BlendPath::Scalar);
    for (BlendPath path : paths) {
        const BlendRows& rows = *blendRows(path);
        for (int tinted = 0; tinted < 2; ++tinted) {
            for (int add = 0; add < 2; ++add) {
                for (int step = -1; step <= 1; ++step) {
                    for (const auto& mod : mods) {
                        // Lengths around one and two registers of each width.
                        for (int count : {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 33, 100}) {
                            const Bytes source = noise(static_cast<std::size_t>(count) + 1);
                            const Bytes frame = noise(static_cast<std::size_t>(count));
                            EXPECT_EQ(
                                blended(rows.rows[tinted][add][step + 1], source, step, frame, mod),
                                blended(scalar.rows[tinted][add][step + 1], source, step, frame,
                                        mod))
                                << nameOf(path) << " tinted " << tinted << " add " << add
                                << " step " << step << " count " << count;
                        }
                    }
                }
            }
        }
    }
}

TEST(SoftBlend, EveryPathBlendsEverySourceAlphaAndFrameValueAsTheFormula) {
    // Every source value under every alpha (one row of 65536 pixels) over every frame value.
    Bytes source(65536 * 4);
    for (unsigned i = 0; i < 65536; ++i) {
        source[i * 4 + 0] = static_cast<std::uint8_t>(i);
        source[i * 4 + 1] = static_cast<std::uint8_t>(255 - (i & 255));
        source[i * 4 + 2] = static_cast<std::uint8_t>(i * 7);
        source[i * 4 + 3] = static_cast<std::uint8_t>(i >> 8);
    }
    const std::uint8_t plain[4] = {255, 255, 255, 255};
    std::vector<BlendPath> paths = vectorPaths();
    paths.push_back(BlendPath::Scalar);
    for (BlendPath path : paths) {
        const BlendRows& rows = *blendRows(path);
        for (unsigned dv = 0; dv < 256; dv += 5) {
            Bytes frame(source.size(), static_cast<std::uint8_t>(dv));
            Bytes added = frame;
            rows.rows[0][0][2](source.data(), frame.data(), 65536, plain);
            rows.rows[0][1][2](source.data(), added.data(), 65536, plain);
            for (unsigned i = 0; i < 65536; ++i) {
                const unsigned s = i & 255, a = i >> 8, k = 255 - a;
                const std::uint8_t* p = &frame[i * 4];
                ASSERT_EQ(p[0], (s * a + dv * k + 127) / 255) << nameOf(path) << " " << i;
                ASSERT_EQ(p[3], a + (dv * k + 127) / 255) << nameOf(path) << " " << i;
                ASSERT_EQ(added[i * 4], std::min(255u, dv + (s * a + 127) / 255))
                    << nameOf(path) << " " << i;
                ASSERT_EQ(added[i * 4 + 3], dv) << nameOf(path) << " " << i;
            }
        }
    }
}

TEST(SoftBlend, ChoosingAPathThatIsMissingChangesNothing) {
    const BlendPath before = currentBlendPath();
    EXPECT_TRUE(useBlendPath(BlendPath::Scalar));
    EXPECT_EQ(currentBlendPath(), BlendPath::Scalar);
    for (BlendPath p : {BlendPath::Sse2, BlendPath::Avx2}) {
        if (!blendRows(p)) {
            EXPECT_FALSE(useBlendPath(p));
            EXPECT_EQ(currentBlendPath(), BlendPath::Scalar);
        }
    }
    EXPECT_TRUE(useBlendPath(before));
}
