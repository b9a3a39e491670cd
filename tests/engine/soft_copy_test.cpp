// The software frame's picture copies: blending by runs gives, pixel for pixel, what blending
// every pixel gives; prepared pictures live while frames use them; the clear is left out only
// when a background really hides all of it.

#include <gtest/gtest.h>

#include <random>

#include "engine/renderer.h"
#include "engine/soft_blend.h"
#include "engine/soft_copy.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "media_fixtures.h"

using namespace engine;
using namespace media_test;

namespace {

// The offset is counted in size_t, four bytes a pixel: (7, 2) in a picture 40 wide is byte 348.
// Nothing checks the range, and the pointer holds only until the pixel vector is resized.
std::uint8_t* pixelOf(Image& img, int x, int y) {
    return &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
}

// Rows of clear margins, long opaque runs, short ones and soft edges, then rows of noise.
Image runsPicture(int w, int h) {
    // The seed is fixed, so two pictures of the same size are identical; the update test relies on
    // that for its starting texture.
    std::mt19937 random(7);
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = pixelOf(img, x, y);
            p[0] = static_cast<std::uint8_t>(x * 7 + y);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = static_cast<std::uint8_t>(random());
            // Every 40 columns: 6 clear, 20 opaque, 3 clear, 4 opaque, then 7 soft ones. The soft
            // alphas wrap at 256: column 33 gives 990, which is stored as 222, and column 35 gives
            // 1050, stored as 26.
            const int band = x % 40;
            std::uint8_t a = band < 6    ? 0
                             : band < 26 ? 255
                             : band < 29 ? 0
                             : band < 33 ? 255
                                         : static_cast<std::uint8_t>(band * 30);
            // In the lower half about a third of the pixels are clear, a third opaque and the rest
            // random, so runs are short and begin anywhere.
            if (y >= h / 2)
                a = static_cast<std::uint8_t>(random() % 3 == 0 ? 0
                                              : random() % 2    ? 255
                                                                : random());
            p[3] = a;
        }
    }
    return img;
}

// Each blend path this processor has, chosen in turn; the fastest is chosen again at the end.
class EachBlendPath {
  public:
    // Remembers the path in use so that the destructor can put it back, also when a failed
    // assertion ends the test early.
    EachBlendPath() : before_(currentBlendPath()) {}
    ~EachBlendPath() { useBlendPath(before_); }
    template <typename F>
    void run(F&& f) {
        // useBlendPath refuses a path that is missing, and that path is then passed over. `f` gets
        // the path's number only to name it in failure messages.
        for (BlendPath p : {BlendPath::Scalar, BlendPath::Sse2, BlendPath::Avx2}) {
            if (useBlendPath(p))
                f(static_cast<int>(p));
        }
    }

  private:
    BlendPath before_;
};

// Every pixel on its own, as SDL's blend modes do, rounded to the nearest step.
void blendEachPixel(const Image& src, Image& frame, int x0, int y0, const SDL_Rect& visible,
                    bool flipX, bool flipY, SDL_Color c, bool add) {
    // Adding 127 before the division rounds to the nearest step: 90 * 200 is 18000, or 70.6 steps,
    // and gives 71 where plain division gives 70.
    auto mul = [](unsigned u, unsigned v) { return (u * v + 127) / 255; };
    // `visible` is in frame coordinates and must lie inside both the frame and the placed picture,
    // because neither lookup below is clipped.
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        for (int x = visible.x; x < visible.x + visible.w; ++x) {
            // x0 and y0 stay the placed picture's top left corner when it is flipped. With a width
            // of 100 and x0 at 10, frame column 10 reads source column 99 when mirrored, and
            // column 109 reads column 0.
            const int sx = flipX ? src.width - 1 - (x - x0) : x - x0;
            const int sy = flipY ? src.height - 1 - (y - y0) : y - y0;
            const std::uint8_t* p = src.pixel(sx, sy);
            std::uint8_t* d = pixelOf(frame, x, y);
            // The tint comes first and is rounded by itself, alpha included; the blend then works
            // with the rounded values. Joining the two steps would give other bytes.
            const unsigned r = mul(p[0], c.r), g = mul(p[1], c.g), b = mul(p[2], c.b),
                           a = mul(p[3], c.a);
            // Skipping changes no result: with a at 0 both the additive and the plain formula give
            // back the frame's own value.
            if (a == 0)
                continue;
            // Adding saturates at 255 and leaves the frame's alpha as it was.
            if (add) {
                d[0] = static_cast<std::uint8_t>(std::min(255u, d[0] + mul(r, a)));
                d[1] = static_cast<std::uint8_t>(std::min(255u, d[1] + mul(g, a)));
                d[2] = static_cast<std::uint8_t>(std::min(255u, d[2] + mul(b, a)));
            } else {
                const unsigned k = 255 - a;
                // Both products are summed before the one division. Rounding each product
                // separately could differ by a step.
                d[0] = static_cast<std::uint8_t>((r * a + d[0] * k + 127) / 255);
                d[1] = static_cast<std::uint8_t>((g * a + d[1] * k + 127) / 255);
                d[2] = static_cast<std::uint8_t>((b * a + d[2] * k + 127) / 255);
                // This cannot pass 255: mul(d[3], k) is at most k, and a + k is 255.
                d[3] = static_cast<std::uint8_t>(a + mul(d[3], k));
            }
        }
    }
}

// A frame to blend onto, with a different colour at nearby pixels so that a shifted copy shows.
// Every fifth diagonal has alpha 100, so that mistakes in the frame's alpha show too.
Image backdrop(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = pixelOf(img, x, y);
            p[0] = static_cast<std::uint8_t>(x * 3);
            p[1] = static_cast<std::uint8_t>(y * 3);
            p[2] = 90;
            p[3] = static_cast<std::uint8_t>((x + y) % 5 == 0 ? 100 : 255);
        }
    }
    return img;
}

}  // namespace

TEST(SoftCopy, BlendingByRunsEqualsBlendingEveryPixel) {
    struct Case {
        const char* what;
        SDL_Color color;
        bool flipX, flipY, add;
        int x0, y0;
        SDL_Rect visible;  // inside the 120 x 90 frame
    };
    // Each `visible` is already cut to the frame: the 100 x 60 picture placed at (-33, -20) leaves
    // 67 x 40 pixels, starting at (0, 0).
    const Case cases[] = {
        {"plain", {255, 255, 255, 255}, false, false, false, 10, 5, {10, 5, 100, 60}},
        {"tinted", {200, 100, 50, 255}, false, false, false, 10, 5, {10, 5, 100, 60}},
        {"half faded", {255, 255, 255, 128}, false, false, false, 10, 5, {10, 5, 100, 60}},
        {"additive", {255, 255, 255, 200}, false, false, true, 10, 5, {10, 5, 100, 60}},
        {"mirrored", {255, 255, 255, 255}, true, false, false, 10, 5, {10, 5, 100, 60}},
        {"upside down", {255, 255, 255, 255}, false, true, false, 10, 5, {10, 5, 100, 60}},
        {"both, faded", {255, 255, 255, 90}, true, true, false, 10, 5, {10, 5, 100, 60}},
        // Cut inside runs: by a clip, and by the frame's edges.
        {"clipped", {255, 255, 255, 255}, false, false, false, 10, 5, {23, 17, 51, 20}},
        {"mirrored, clipped", {255, 255, 255, 255}, true, false, false, 10, 5, {37, 6, 44, 50}},
        {"off the left and top",
         {255, 255, 255, 255},
         false,
         false,
         false,
         -33,
         -20,
         {0, 0, 67, 40}},
        {"mirrored off the left",
         {255, 255, 255, 255},
         true,
         false,
         false,
         -33,
         40,
         {0, 40, 67, 50}},
    };
    const auto texture = Texture::create(runsPicture(100, 60), "runs");
    SoftCopyCache cache;
    // Prepared at the texture's own size, so nothing is scaled and the reference can read the
    // texture's pixels directly.
    const SoftSource* source = cache.prepare(*texture, SDL_Rect{0, 0, 100, 60}, 100, 60);
    ASSERT_NE(source, nullptr);
    EachBlendPath paths;
    paths.run([&](int path) {
        for (const Case& c : cases) {
            Image expected = backdrop(120, 90);
            // Both copies start from the same backdrop, so any difference at the end comes from
            // the blending.
            Image actual = expected;
            blendEachPixel(texture->getImage(), expected, c.x0, c.y0, c.visible, c.flipX, c.flipY,
                           c.color, c.add);
            // The surface wraps the pixels of `actual` without copying them. The blend thus writes
            // straight into the vector, which must not be resized meanwhile, and freeing the
            // surface leaves the pixels in place.
            SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
                actual.pixels.data(), 120, 90, 32, 120 * 4, SDL_PIXELFORMAT_RGBA32);
            ASSERT_NE(frame, nullptr);
            blendSoftCopy(*source, frame, c.x0, c.y0, c.visible, c.flipX, c.flipY, c.color, c.add);
            SDL_FreeSurface(frame);
            EXPECT_EQ(actual.pixels, expected.pixels) << c.what << ", path " << path;
        }
    });
}

TEST(SoftCopy, SolidFillsBlendAsAWhitePictureUnderTheirColour) {
    // White takes on a tint exactly, since (255 * c + 127) / 255 is c. The reference therefore
    // blends the fill colour itself, and the picture's size matches `visible`.
    const Image white = solidImage(50, 40, Rgba{255, 255, 255, 255});
    const SDL_Rect visible{7, 3, 50, 40};
    EachBlendPath paths;
    paths.run([&](int path) {
        // A translucent black, an opaque colour, and one translucent colour both blended and
        // added.
        for (const auto& [color, add] : {std::pair{SDL_Color{0, 0, 0, 153}, false},
                                         std::pair{SDL_Color{200, 120, 30, 255}, false},
                                         std::pair{SDL_Color{90, 10, 250, 77}, false},
                                         std::pair{SDL_Color{90, 10, 250, 77}, true}}) {
            Image expected = backdrop(120, 90);
            Image actual = expected;
            blendEachPixel(white, expected, 7, 3, visible, false, false, color, add);
            SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
                actual.pixels.data(), 120, 90, 32, 120 * 4, SDL_PIXELFORMAT_RGBA32);
            ASSERT_NE(frame, nullptr);
            fillSoftRect(frame, visible, color, add);
            SDL_FreeSurface(frame);
            EXPECT_EQ(actual.pixels, expected.pixels)
                << int{color.a} << (add ? " additive" : "") << ", path " << path;
        }
    });
}

TEST(SoftCopy, PreparedPicturesLiveWhileFramesUseThemAndAWhileAfter) {
    const auto texture = Texture::create(runsPicture(40, 20), "runs");
    const SDL_Rect whole{0, 0, 40, 20};
    SoftCopyCache cache;
    const SoftSource* first = cache.prepare(*texture, whole, 80, 40);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 80);
    cache.endFrame();
    // The same pointer back means that the picture was found again, not prepared a second time.
    EXPECT_EQ(cache.prepare(*texture, whole, 80, 40), first) << "kept from the frame before";
    // Another size of the same texture is an entry of its own.
    cache.prepare(*texture, whole, 40, 20);
    EXPECT_EQ(cache.size(), 2u);
    cache.endFrame();
    // An animation's frame or a pulsing picture's size that comes back is still prepared.
    for (std::uint64_t f = 1; f < SoftCopyCache::kKeepFrames; ++f) {
        // Only the small picture is asked for, so the 80 x 40 one goes kKeepFrames - 1 frames
        // without use, one short of being dropped.
        cache.prepare(*texture, whole, 40, 20);
        cache.endFrame();
    }
    EXPECT_EQ(cache.size(), 2u);
    // This use also starts the count of unused frames again, so the loop below needs the full
    // kKeepFrames.
    EXPECT_EQ(cache.prepare(*texture, whole, 80, 40), first) << "unused for a while, still kept";
    cache.endFrame();
    for (std::uint64_t f = 0; f < SoftCopyCache::kKeepFrames; ++f) {
        cache.prepare(*texture, whole, 40, 20);
        cache.endFrame();
    }
    EXPECT_EQ(cache.size(), 1u) << "unused for kKeepFrames frames: dropped";

    // Pixels rewritten in place are scanned afresh, and the pictures of the old ones let go.
    std::fill(texture->editImage().pixels.begin(), texture->editImage().pixels.end(), 255);
    // Every byte is now 255, alpha included, so a fresh scan has to find the whole picture opaque.
    // A stale entry would still report the clear margins.
    const SoftSource* opaque = cache.prepare(*texture, whole, 40, 20);
    ASSERT_NE(opaque, nullptr);
    EXPECT_TRUE(opaque->opaque);
    EXPECT_EQ(cache.size(), 1u);
    // The texture is still alive here; forgetting it removes its pictures at once, without waiting
    // for frames to pass.
    cache.forget(texture.get());
    EXPECT_EQ(cache.size(), 0u);
}

TEST(SoftCopy, ScaledPicturesKeptPastTheirFrameStayWithinTheByteBudget) {
    // Pictures of 1 MiB scaled, each drawn in one frame only.
    const auto texture = Texture::create(runsPicture(64, 64), "runs");
    const SDL_Rect whole{0, 0, 64, 64};
    SoftCopyCache cache;
    const int perPicture = 512 * 512 * 4;
    // The number of 512 x 512 pictures, 1048576 bytes each, that the budget holds.
    const int fit = static_cast<int>(SoftCopyCache::kKeepBytes) / perPicture;
    for (int i = 0; i < fit + 5; ++i) {
        // The height grows by one each time, so every call asks for a picture not yet in the
        // cache, and fit + 5 of them are more than the budget holds.
        ASSERT_NE(cache.prepare(*texture, whole, 512, 512 + i), nullptr);
        cache.endFrame();
    }
    EXPECT_LE(cache.size(), static_cast<std::size_t>(fit));
    // The lower bound shows that the cache does not simply drop everything. It is one less than
    // `fit` because pictures taller than 512 rows are a little over 1 MiB.
    EXPECT_GE(cache.size(), static_cast<std::size_t>(fit) - 1);
}

TEST(SoftCopy, TheClearIsLeftOutOnlyUnderAWholeOpaqueBackground) {
    const Rgba clear{0, 0, 255, 255}, grass{90, 200, 60, 255};
    // Draws a grass picture over the whole frame and returns the pixels. A holeX of 0 or more
    // makes one pixel of row 10 clear; a negative one leaves the picture opaque.
    auto frameWith = [&](int holeX) {
        Image picture(64, 48);
        fillRect(picture, 0, 0, 64, 48, grass);
        if (holeX >= 0)
            fillRect(picture, holeX, 10, 1, 1, Rgba{0, 0, 0, 0});
        auto background = Sprite::createWithTexture(Texture::create(std::move(picture)));
        // With the anchor in the corner and no transform, the 64 x 48 picture covers the 64 x 48
        // frame exactly.
        background->setAnchorPoint(Vec2(0, 0));
        auto renderer = Renderer::createHeadless(64, 48);
        for (int frame = 0; frame < 2; ++frame) {  // the second one from the prepared picture
            renderer->beginFrame(Color4B{clear[0], clear[1], clear[2], 255});
            background->visit(*renderer, AffineTransform::identity(), DrawState{});
            renderer->endFrame();
        }
        return renderer->readPixels();
    };
    // Picture pixel (5, 10) from the top is design point (5, 37).
    EXPECT_EQ(describe(at(frameWith(-1), 5, 37)), describe(grass));
    EXPECT_EQ(describe(at(frameWith(5), 5, 37)), describe(clear)) << "seen through the hole";
}

namespace {

// A failed ASSERT leaves only this function, so the caller has to look at HasFatalFailure to stop
// as well.
void expectSamePicture(const SoftSource& got, const SoftSource& want) {
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    for (int y = 0; y < want.height; ++y) {
        // Each row is found through its own picture's pitch, and only width * 4 bytes are
        // compared, so the two may be laid out with different pitches.
        const std::uint8_t* g = got.pixels + static_cast<std::size_t>(y) * got.pitch;
        const std::uint8_t* w = want.pixels + static_cast<std::size_t>(y) * want.pitch;
        ASSERT_TRUE(std::equal(w, w + static_cast<std::size_t>(want.width) * 4, g)) << "row " << y;
    }
    // The runs have to match as well as the pixels: an updated picture must split its rows exactly
    // as one scanned from scratch.
    ASSERT_EQ(got.rows, want.rows);
    ASSERT_EQ(got.spans.size(), want.spans.size());
    for (std::size_t i = 0; i < want.spans.size(); ++i) {
        ASSERT_EQ(got.spans[i].begin, want.spans[i].begin) << "span " << i;
        ASSERT_EQ(got.spans[i].end, want.spans[i].end) << "span " << i;
        ASSERT_EQ(got.spans[i].kind, want.spans[i].kind) << "span " << i;
    }
    EXPECT_EQ(got.opaque, want.opaque);
}

}  // namespace

TEST(SoftCopy, APictureUpdatedWhereItsTextureChangedIsThePictureMadeAfresh) {
    struct Case {
        SDL_Rect source;
        int w, h;
        bool smooth;
    };
    // Scaled up, down and unevenly, unscaled, and a part of the texture; smooth and pixelated.
    const Case cases[] = {
        {{0, 0, 60, 40}, 97, 71, true},  {{0, 0, 60, 40}, 31, 23, true},
        {{0, 0, 60, 40}, 60, 40, true},  {{5, 3, 40, 30}, 55, 20, true},
        {{0, 0, 60, 40}, 97, 71, false}, {{5, 3, 40, 30}, 23, 41, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.source.x << "," << c.source.y << " " << c.source.w << "x" << c.source.h
                     << " at " << c.w << "x" << c.h << (c.smooth ? " smooth" : " pixelated"));
        const auto texture = Texture::create(runsPicture(60, 40), "canvas");
        texture->setAntiAlias(c.smooth);
        SoftCopyCache cache;
        // Fills the cache before the first edit, so that the steps below have a picture to update.
        ASSERT_NE(cache.prepare(*texture, c.source, c.w, c.h), nullptr);
        std::mt19937 random(static_cast<unsigned>(c.w * 7 + c.h));
        for (int step = 0; step < 40; ++step) {
            if (step == 25)  // sampled the other way from now on: scaled afresh
                texture->setAntiAlias(!c.smooth);
            // A few dabs between frames, now and then more than the texture keeps, or the
            // whole picture rewritten; solid and clear patches as well as soft ones.
            const int edits = step % 13 == 12 ? 12 : 1 + static_cast<int>(random() % 3);
            // Steps 12, 25 and 38 make twelve edits; the others make one to three.
            for (int e = 0; e < edits; ++e) {
                // Dabs start up to 3 pixels outside the 60 x 40 texture, so some are cut by its
                // edges and some miss it.
                const int x = static_cast<int>(random() % 66) - 3;
                const int y = static_cast<int>(random() % 46) - 3;
                const SDL_Rect rect{x, y, 1 + static_cast<int>(random() % 14),
                                    1 + static_cast<int>(random() % 10)};
                const SDL_Rect all{0, 0, 60, 40};
                SDL_Rect inside;
                // A dab wholly outside is dropped, so a step may end with no edit at all.
                if (!SDL_IntersectRect(&rect, &all, &inside))
                    continue;
                // Steps 16 and 33 open the whole image for writing. Otherwise only `inside` is
                // announced as changed, so the loops below must not write beyond it.
                Image& img = step % 17 == 16 ? texture->editImage() : texture->editImage(inside);
                const unsigned kind = random() % 3;
                for (int py = inside.y; py < inside.y + inside.h; ++py) {
                    for (int px = inside.x; px < inside.x + inside.w; ++px) {
                        std::uint8_t* p = pixelOf(img, px, py);
                        p[0] = static_cast<std::uint8_t>(random());
                        p[1] = static_cast<std::uint8_t>(px * 9);
                        p[3] = kind == 0   ? 0
                               : kind == 1 ? 255
                                           : static_cast<std::uint8_t>(random());
                    }
                }
            }
            const SoftSource* kept = cache.prepare(*texture, c.source, c.w, c.h);
            ASSERT_NE(kept, nullptr);
            // A new, empty cache can only prepare the picture whole, which makes it the reference
            // for the one kept and updated in `cache`.
            SoftCopyCache fresh;
            const SoftSource* whole = fresh.prepare(*texture, c.source, c.w, c.h);
            ASSERT_NE(whole, nullptr);
            expectSamePicture(*kept, *whole);
            if (::testing::Test::HasFatalFailure())
                return;
            // Ends the frame only after the comparison, while `kept` is still in use.
            cache.endFrame();
        }
        EXPECT_EQ(cache.size(), 1u) << "the old pixels' picture is not kept beside the new";
        // Leaving out the steps with twelve edits, those with the whole image opened and the
        // change of sampling, 35 of the 40 make only a few small edits. The bound of 20 leaves
        // room below that.
        EXPECT_GT(cache.updatedCount(), 20u) << "most frames update only the changed part";
        // The prepare before the loop accounts for one, so at least one more has to come from the
        // steps.
        EXPECT_GT(cache.preparedCount(), 1u) << "past the kept edits it is prepared whole";
    }
}
