// The part scaler against SDL's own stretchers: the whole picture and any part of it come out
// as SDL scales the whole, linear and nearest, up and down; and a change to a few source pixels
// changes nothing outside the part stretchReach names.

#include <gtest/gtest.h>

#include <SDL.h>

#include <random>
#include <vector>

#include "engine/soft_stretch.h"

using namespace engine;

namespace {

// Sizes in pixels, in the same order as sizeOf hands them to StretchSize.
struct Sizes {
    int srcW, srcH, dstW, dstH;
};

// Up, down, mixed, one axis unscaled, thin pictures, and the window's own odd factors.
constexpr Sizes kSizes[] = {
    {40, 30, 80, 60},    {40, 30, 20, 15}, {37, 23, 101, 11}, {64, 64, 64, 97},
    {1, 9, 5, 4},        {9, 1, 3, 7},     {2, 2, 17, 13},    {300, 200, 161, 108},
    {153, 205, 83, 111}, {7, 5, 7, 12},    {100, 3, 33, 2},   {3, 100, 2, 33},
};

// Four random bytes a pixel; the same size and seed give the same picture again.
std::vector<std::uint8_t> noise(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); ++i) {
        // Clear and opaque alpha as well as everything between.
        const unsigned r = random();
        // In the alpha byte, a random number divisible by 3 becomes 0 when even and 255 when odd:
        // 6 gives 0 and 9 gives 255. Other values keep their low byte.
        px[i] = static_cast<std::uint8_t>(i % 4 == 3 && r % 3 == 0 ? (r % 2) * 255 : r);
    }
    return px;
}

// The reference: scales the whole picture with SDL. Both surfaces wrap the vectors' memory without
// copying, so the result lands in `out`. The const_cast is needed because SDL takes a plain
// pointer; the source is only read.
std::vector<std::uint8_t> bySdl(const std::vector<std::uint8_t>& src, const Sizes& s, bool linear) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(s.dstW) * s.dstH * 4, 0);
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(src.data()), s.srcW, s.srcH,
                                           32, s.srcW * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), s.dstW, s.dstH, 32, s.dstW * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
    // Null rectangles stand for the whole surface on both sides.
    const int rc = linear ? SDL_SoftStretchLinear(from, nullptr, to, nullptr)
                          : SDL_SoftStretch(from, nullptr, to, nullptr);
    // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and this
    // function has to return one.
    EXPECT_EQ(rc, 0) << SDL_GetError();
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return out;
}

StretchSize sizeOf(const Sizes& s) {
    return StretchSize{s.srcW, s.srcH, s.dstW, s.dstH};
}

}  // namespace

TEST(SoftStretch, WholeAndPartsAreWhatSdlGivesForTheWhole) {
    std::mt19937 random(11);
    for (const Sizes& s : kSizes) {
        for (const bool linear : {true, false}) {
            SCOPED_TRACE(::testing::Message() << s.srcW << "x" << s.srcH << " -> " << s.dstW << "x"
                                              << s.dstH << (linear ? " linear" : " nearest"));
            const auto src = noise(s.srcW, s.srcH, static_cast<unsigned>(s.srcW * 31 + s.dstH));
            const auto expected = bySdl(src, s, linear);
            std::vector<std::uint8_t> whole(expected.size(), 0);
            // Pitches are in bytes, four for each pixel of a row.
            stretchPart(src.data(), static_cast<std::size_t>(s.srcW) * 4, whole.data(),
                        static_cast<std::size_t>(s.dstW) * 4, sizeOf(s),
                        SDL_Rect{0, 0, s.dstW, s.dstH}, linear);
            ASSERT_EQ(whole, expected);

            // Parts written over a picture of something else: exactly that part changes.
            for (int k = 0; k < 6; ++k) {
                // The start lies inside the picture and the size is at least 1 and at most what is
                // left, so a part is never empty and never sticks out. With dstW 2 and x 1 the
                // width can only be 1.
                const int x = static_cast<int>(random() % static_cast<unsigned>(s.dstW));
                const int y = static_cast<int>(random() % static_cast<unsigned>(s.dstH));
                const SDL_Rect part{
                    x, y, 1 + static_cast<int>(random() % static_cast<unsigned>(s.dstW - x)),
                    1 + static_cast<int>(random() % static_cast<unsigned>(s.dstH - y))};
                // A filler that stays wherever stretchPart does not write, so that stray writes
                // outside the part show up.
                std::vector<std::uint8_t> partly(expected.size(), 0x5a);
                // The destination pointer is the start of the whole picture, not of the part; the
                // part is written at its own place in it.
                stretchPart(src.data(), static_cast<std::size_t>(s.srcW) * 4, partly.data(),
                            static_cast<std::size_t>(s.dstW) * 4, sizeOf(s), part, linear);
                for (int py = 0; py < s.dstH; ++py) {
                    for (int px = 0; px < s.dstW; ++px) {
                        const bool inside = px >= part.x && px < part.x + part.w && py >= part.y &&
                                            py < part.y + part.h;
                        for (int c = 0; c < 4; ++c) {
                            const std::size_t i =
                                (static_cast<std::size_t>(py) * s.dstW + px) * 4 + c;
                            // Inside, the bytes come from SDL's scaling of the whole, so a part
                            // may not depend on where it begins: restarting the sampling at the
                            // part's edge would fail here.
                            ASSERT_EQ(partly[i], inside ? expected[i] : 0x5a)
                                << "pixel " << px << "," << py << " of part " << part.x << ","
                                << part.y << " " << part.w << "x" << part.h;
                        }
                    }
                }
            }
        }
    }
}

TEST(SoftStretch, AChangedSourcePartReachesOnlyTheDestinationPartNamed) {
    std::mt19937 random(5);
    for (const Sizes& s : kSizes) {
        for (const bool linear : {true, false}) {
            SCOPED_TRACE(::testing::Message() << s.srcW << "x" << s.srcH << " -> " << s.dstW << "x"
                                              << s.dstH << (linear ? " linear" : " nearest"));
            auto src = noise(s.srcW, s.srcH, 3);
            // The pictures before and after the change are both made by SDL, so stretchReach is
            // held against SDL's own sampling and not against stretchPart.
            const auto before = bySdl(src, s, linear);
            for (int k = 0; k < 6; ++k) {
                // The changed part is drawn like the parts above, but within the source: never
                // empty and never past its edges.
                const int x = static_cast<int>(random() % static_cast<unsigned>(s.srcW));
                const int y = static_cast<int>(random() % static_cast<unsigned>(s.srcH));
                const SDL_Rect changed{
                    x, y, 1 + static_cast<int>(random() % static_cast<unsigned>(s.srcW - x)),
                    1 + static_cast<int>(random() % static_cast<unsigned>(s.srcH - y))};
                auto edited = src;
                // Flipping every bit makes each byte of the part differ for certain, 0x5a becoming
                // 0xa5, where a new random value could happen to equal the old one.
                for (int cy = changed.y; cy < changed.y + changed.h; ++cy)
                    for (int cx = changed.x; cx < changed.x + changed.w; ++cx)
                        for (int c = 0; c < 4; ++c)
                            edited[(static_cast<std::size_t>(cy) * s.srcW + cx) * 4 + c] ^= 0xff;
                const auto after = bySdl(edited, s, linear);
                const SDL_Rect reach = stretchReach(sizeOf(s), changed, linear);
                for (int py = 0; py < s.dstH; ++py) {
                    for (int px = 0; px < s.dstW; ++px) {
                        const bool inside = px >= reach.x && px < reach.x + reach.w &&
                                            py >= reach.y && py < reach.y + reach.h;
                        const std::size_t i = (static_cast<std::size_t>(py) * s.dstW + px) * 4;
                        // Nothing is asked of pixels inside the reach: a changed source pixel may
                        // be rounded away, or not be sampled at all when scaling down by nearest.
                        if (!inside) {
                            ASSERT_TRUE(std::equal(before.begin() + static_cast<long>(i),
                                                   before.begin() + static_cast<long>(i) + 4,
                                                   after.begin() + static_cast<long>(i)))
                                << "pixel " << px << "," << py << " changed outside";
                        }
                    }
                }
            }
            // Nothing inside the source: nothing reached.
            const SDL_Rect none = stretchReach(sizeOf(s), SDL_Rect{s.srcW, 0, 4, 4}, linear);
            // Either side being zero makes the rectangle empty, so the other may have any value.
            EXPECT_TRUE(none.w == 0 || none.h == 0);
        }
    }
}
