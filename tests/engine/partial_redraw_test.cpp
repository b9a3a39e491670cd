// Partial redraw: a software frame that draws again only where its draw list changed gives
// exactly the pixels of the same frame drawn whole, frame after frame, whatever moves, appears,
// goes, changes order, blends, is clipped, turns or has its pixels rewritten. And the changed
// region: rectangles joined when they overlap or are too many, the whole frame past its share.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/dirty_region.h"
#include "engine/renderer.h"
#include "engine/texture.h"

using namespace engine;

namespace {

// Feeds the same list of drawn items to two headless renderers, one with partial redraw on, and
// compares their pixels after every random change. Item and World describe the draw list,
// drawWorld submits it to a renderer and change alters it between frames. The partial renderer
// works from what it drew before, so both must receive each state of the world in turn. The
// remaining tests take the pieces singly: the exact rectangles redrawn, a texture's record of its
// edits, the joining of rectangles in DirtyRegion, and the comparison of two draw lists by
// changedItems.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// One thing drawn: a picture (or a solid rectangle, texture < 0) centred at (x, y).
struct Item {
    int texture = 0;
    float x = 0, y = 0, w = 10, h = 10;
    float angle = 0;  // degrees; 90 takes the triangles turned by a quarter
    std::uint8_t alpha = 255;
    bool additive = false;
    bool clipped = false;
    bool flipped = false;
    SDL_Color tint{255, 255, 255, 255};
};

// Items are drawn in vector order, so swapping two neighbours can change the picture where they
// overlap. Item::texture is an index into textures, and entry 0 doubles as the background picture.
// One clip serves all clipped items, in frame coordinates.
struct World {
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<Item> items;
    Rect clip{30, 20, 70, 60};
    bool background = false;  // an opaque picture over the whole frame first
};

// Pictures with opaque, half-transparent and clear pixels.
std::shared_ptr<Texture> patternTexture(int w, int h, int seed, bool translucent) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            // The casts wrap at 256, so the channels repeat unevenly and a shifted or mirrored
            // copy does not match by accident. With seed 1, the pixel at x = 7, y = 0 gets red 7 *
            // 37 + 11 = 270, stored as 14.
            p[0] = static_cast<std::uint8_t>(x * 37 + seed * 11);
            p[1] = static_cast<std::uint8_t>(y * 53 + seed * 29);
            p[2] = static_cast<std::uint8_t>((x + y) * 19 + seed);
            // Alpha runs through the whole range: x = 8, y = 1 gives 248 + 17 = 265, which wraps
            // to 9, next to pixels that are nearly opaque.
            p[3] = translucent ? static_cast<std::uint8_t>((x * 31 + y * 17) % 256) : 255;
        }
    }
    auto texture = Texture::create(std::move(image), "pattern" + std::to_string(seed));
    // Odd seeds turn smoothing off and even ones leave it on, so a set of textures with
    // consecutive seeds covers both ways of sampling.
    texture->setAntiAlias(seed % 2 == 0);
    return texture;
}

// Submits one complete frame. It reads the world without altering it, so calling it for two
// renderers in a row gives both the same draw list.
void drawWorld(Renderer& renderer, const World& world) {
    renderer.beginFrame(Color4B{20, 30, 40, 255});
    const QuadUV whole{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};
    // Differs from whole only in the horizontal coordinate, 0 and 1 exchanged at each corner; the
    // vertical one stays.
    const QuadUV mirrored{Vec2{1, 1}, Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}};
    if (world.background) {
        renderer.drawTexture(*world.textures[0], AffineTransform::identity(),
                             Rect(0, 0, kWidth, kHeight), whole, SDL_Color{255, 255, 255, 255});
    }
    for (const Item& item : world.items) {
        if (item.clipped)
            renderer.pushClip(AffineTransform::identity(), world.clip);
        // The rectangle below is centred on the origin, so turning comes first and moving second:
        // the item spins about its own middle and then lands at (x, y). In the other order it
        // would swing around the frame's origin.
        const AffineTransform at = AffineTransform::rotation(item.angle)
                                       .concat(AffineTransform::translation(item.x, item.y));
        const Rect local(-item.w / 2, -item.h / 2, item.w, item.h);
        SDL_Color color = item.tint;
        // The item's alpha replaces the one in its tint, so a change to tint.a has no effect on
        // the picture.
        color.a = item.alpha;
        const BlendFunc blend = item.additive ? BlendFunc::additive() : BlendFunc::alpha();
        if (item.texture < 0) {
            renderer.drawSolidRect(at, local, color, blend);
        } else {
            renderer.drawTexture(*world.textures[static_cast<std::size_t>(item.texture)], at, local,
                                 item.flipped ? mirrored : whole, color, blend);
        }
        // Each push is matched by a pop within the same item, so the clip does not carry over to
        // the next one.
        if (item.clipped)
            renderer.popClip();
    }
    renderer.endFrame();
}

// A change of the world as a game frame makes them: things move, appear, go, swap places,
// fade, turn, are clipped, have their pixels rewritten.
void change(World& world, std::mt19937& rng) {
    // Returns 0 to n - 1. It divides by n, so n must not be 0; that is why the cases below look at
    // the item count before picking an item.
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int count = static_cast<int>(world.items.size());
    switch (pick(12)) {
        case 0:
        case 1:
        case 2:
            if (count > 0) {
                Item& item = world.items[static_cast<std::size_t>(pick(count))];
                // A step of -3 to 3 across and -2 to 2 up, in fractions of a pixel, so edges also
                // fall between pixels. Both can come out as 0, which leaves the item where it was.
                item.x += static_cast<float>(pick(9) - 4) * 0.75f;
                item.y += static_cast<float>(pick(9) - 4) * 0.5f;
            }
            break;
        case 3: {
            Item item;
            // Gives -1 to 3: a solid rectangle or one of four textures, so the world needs at
            // least four of them.
            item.texture = pick(5) - 1;
            item.x = static_cast<float>(pick(kWidth));
            item.y = static_cast<float>(pick(kHeight));
            item.w = static_cast<float>(4 + pick(40));
            item.h = static_cast<float>(4 + pick(30));
            item.angle = pick(4) == 0 ? (pick(2) ? 90.0f : 30.0f) : 0.0f;
            item.alpha = pick(3) == 0 ? static_cast<std::uint8_t>(40 + pick(200)) : 255;
            item.additive = pick(6) == 0;
            item.clipped = pick(4) == 0;
            item.flipped = pick(3) == 0;
            item.tint = SDL_Color{static_cast<Uint8>(128 + pick(128)), 255,
                                  static_cast<Uint8>(128 + pick(128)), 255};
            // The place is drawn from 0 to count inclusive, so a new item can go beneath
            // everything, on top or in between, and the items after it shift by one index.
            world.items.insert(world.items.begin() + pick(count + 1), item);
            break;
        }
        case 4:
            // The last item is kept, so the list does not run empty through removals.
            if (count > 1)
                world.items.erase(world.items.begin() + pick(count));
            break;
        case 5:
            if (count > 1) {
                const int i = pick(count - 1);
                // Only neighbours change places: two items alter their order while all others keep
                // their index.
                std::swap(world.items[static_cast<std::size_t>(i)],
                          world.items[static_cast<std::size_t>(i + 1)]);
            }
            break;
        case 6:
            if (count > 0) {
                Item& item = world.items[static_cast<std::size_t>(pick(count))];
                item.alpha = static_cast<std::uint8_t>(pick(256));
                item.additive = !item.additive;
            }
            break;
        case 7:
            if (count > 0) {
                Item& item = world.items[static_cast<std::size_t>(pick(count))];
                // Steps through 0, 90, 30 and back to 0, so an item passes between upright,
                // quarter-turned and slanted drawing.
                item.angle = item.angle == 0 ? 90.0f : (item.angle == 90 ? 30.0f : 0.0f);
                item.clipped = !item.clipped;
            }
            break;
        case 8: {
            // Pixels rewritten in place: all over, or (painting) in a part said to be the
            // only one changed.
            Texture& texture = *world.textures[static_cast<std::size_t>(1 + pick(3))];
            const int tw = texture.getPixelsWide(), th = texture.getPixelsHigh();
            // The corner lies inside the texture, but the size of 1 to 6 may reach past its edge:
            // in a texture 16 wide, x = 14 with w = 5 would end at 19.
            const SDL_Rect part{pick(tw), pick(th), 1 + pick(6), 1 + pick(6)};
            const bool partly = pick(4) != 0;
            Image& image = partly ? texture.editImage(part) : texture.editImage();
            for (int k = 0; k < 12; ++k) {
                // For a partial edit the pixels written must stay within the part announced, or
                // the renderer would not know to redraw them. The min also holds them inside the
                // texture when the part sticks out: 14 + 4 becomes 15.
                const int x = partly ? std::min(tw - 1, part.x + pick(part.w)) : pick(tw);
                const int y = partly ? std::min(th - 1, part.y + pick(part.h)) : pick(th);
                image.pixels[(static_cast<std::size_t>(y) * tw + x) * 4 +
                             static_cast<std::size_t>(pick(4))] =
                    static_cast<std::uint8_t>(pick(256));
            }
            break;
        }
        case 9:
            // This alters what clipped items show although their own fields stay as they were, so
            // a change of clip alone must lead to a redraw.
            world.clip.origin.x += static_cast<float>(pick(7) - 3);
            world.clip.size.height += static_cast<float>(pick(5) - 2);
            break;
        case 10:
            if (pick(8) == 0)
                world.background = !world.background;
            break;
        default:
            break;  // nothing changed
    }
}

// Returns the index of the first pixel that differs in any channel, or -1 if there is none. The
// loop is bounded by a alone, so b must be at least as long; the caller compares the sizes first.
int firstDifference(const Image& a, const Image& b) {
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] != b.pixels[i])
            return static_cast<int>(i / 4);
    }
    return -1;
}

TEST(PartialRedraw, GivesThePixelsOfAWholeRedrawAfterEveryFrame) {
    auto partial = Renderer::createHeadless(kWidth, kHeight);
    auto whole = Renderer::createHeadless(kWidth, kHeight);
    ASSERT_NE(partial, nullptr);
    ASSERT_NE(whole, nullptr);
    partial->setPartialRedraw(true);

    World world;
    world.textures = {patternTexture(kWidth, kHeight, 1, false), patternTexture(16, 16, 2, false),
                      patternTexture(24, 12, 3, true), patternTexture(64, 48, 4, true)};
    for (int i = 0; i < 10; ++i) {
        Item item;
        // Runs through -1 to 3 twice, so the start already holds solid rectangles and every
        // texture. Item 4 is the translucent one turned by 90 degrees.
        item.texture = i % 5 - 1;
        item.x = static_cast<float>(15 + i * 13);
        item.y = static_cast<float>(20 + (i * 29) % 80);
        item.w = static_cast<float>(8 + i * 3);
        item.h = static_cast<float>(6 + (i * 7) % 20);
        item.alpha = i % 3 == 0 ? 150 : 255;
        item.angle = i == 4 ? 90.0f : 0.0f;
        item.clipped = i % 4 == 1;
        world.items.push_back(item);
    }

    // A fixed seed makes the run repeatable, so the frame number in a failure message leads to the
    // same world again.
    std::mt19937 rng(7);
    int partFrames = 0;
    for (int frame = 0; frame < 400; ++frame) {
        change(world, rng);
        // Every third frame gets a second change, so two separate places may need redrawing at
        // once.
        if (frame % 3 == 0)
            change(world, rng);
        drawWorld(*partial, world);
        drawWorld(*whole, world);
        const std::vector<SDL_Rect>& drawn = partial->getLastDrawnRects();
        // Counts every frame except those reported as one rectangle of full size. A frame with
        // nothing to redraw, and so an empty list, counts as well.
        if (drawn.size() != 1 || drawn[0].w != kWidth || drawn[0].h != kHeight)
            ++partFrames;
        const Image got = partial->readPixels();
        const Image want = whole->readPixels();
        ASSERT_EQ(got.pixels.size(), want.pixels.size());
        const int at = firstDifference(got, want);
        // Turns the index back into a column and row: 325 is pixel (5, 2), as 325 = 2 * 160 + 5.
        ASSERT_EQ(at, -1) << "frame " << frame << ": pixel (" << at % kWidth << ", " << at / kWidth
                          << ") differs from the whole redraw";
    }
    // Most frames change a small part: they were drawn in part.
    EXPECT_GT(partFrames, 200);
}

TEST(PartialRedraw, AFrameOnlyPartlyChangedDrawsOnlyAroundTheChange) {
    auto renderer = Renderer::createHeadless(kWidth, kHeight);
    ASSERT_NE(renderer, nullptr);
    renderer->setPartialRedraw(true);
    World world;
    world.textures = {patternTexture(kWidth, kHeight, 1, false), patternTexture(16, 16, 2, false)};
    world.background = true;
    world.items = {Item{1, 30, 30, 16, 16}, Item{1, 120, 90, 16, 16}};
    drawWorld(*renderer, world);
    ASSERT_EQ(renderer->getLastDrawnRects().size(), 1u);
    EXPECT_EQ(renderer->getLastDrawnRects()[0].w, kWidth) << "the first frame is drawn whole";

    world.items[1].x += 2;  // 16 wide at 112..128, now 114..130 (y up: rows 22..38)
    drawWorld(*renderer, world);
    const std::vector<SDL_Rect>& drawn = renderer->getLastDrawnRects();
    ASSERT_EQ(drawn.size(), 1u);
    // The redrawn part has to cover the old place, to bring back the background there, and the new
    // one: 112..128 joined with 114..130 is 112..130, 18 wide.
    EXPECT_EQ(drawn[0].x, 112);
    EXPECT_EQ(drawn[0].w, 18);
    // Rectangles count rows from the top while items are placed with y up: the item's upper edge
    // is at 90 + 8 = 98, so its first row is 120 - 98 = 22.
    EXPECT_EQ(drawn[0].y, kHeight - 98);
    EXPECT_EQ(drawn[0].h, 16);

    // A picture painted on in a part it names: only around where that part shows (64 x 48
    // drawn at twice its size, the part 4 x 4 at (10, 10): 8 x 8 from (88 + 20, 40 + 20), with
    // a margin for the scaling).
    world.textures.push_back(patternTexture(64, 48, 5, true));
    world.items.push_back(Item{2, 120, 70, 128, 96});
    // Draws the new picture once first, so that the next frame differs by the painted part alone
    // and not by a whole item appearing.
    drawWorld(*renderer, world);
    // The pixel at (10, 10) lies in the part named, and flipping all bits of a byte is sure to
    // change it.
    world.textures[2]->editImage(SDL_Rect{10, 10, 4, 4}).pixels[(10 * 64 + 10) * 4] ^= 0xFF;
    drawWorld(*renderer, world);
    ASSERT_EQ(renderer->getLastDrawnRects().size(), 1u);
    const SDL_Rect painted = renderer->getLastDrawnRects()[0];
    // The picture's left edge is at 120 - 64 = 56 and its top row at 120 - (70 + 48) = 2. At twice
    // the size the part covers x 76..84 and rows 22..30; the bounds demand that much and leave
    // room for a margin below 24 in all.
    EXPECT_LE(painted.x, 56 + 20);
    EXPECT_GE(painted.x + painted.w, 56 + 28);
    EXPECT_LE(painted.y, 2 + 20);
    EXPECT_GE(painted.y + painted.h, 2 + 28);
    EXPECT_LT(painted.w, 24);
    EXPECT_LT(painted.h, 24);

    // The background moved: everything changed, drawn whole.
    world.textures[0]->editImage();
    // No pixel was written: asking for the whole image to edit is enough to count all of it as
    // changed, and this picture fills the frame.
    drawWorld(*renderer, world);
    ASSERT_EQ(renderer->getLastDrawnRects().size(), 1u);
    EXPECT_EQ(renderer->getLastDrawnRects()[0].w, kWidth);
}

TEST(PartialRedraw, ATextureKnowsWhereItChangedSinceARecentVersion) {
    auto texture = Texture::create(Image(32, 32), "canvas");
    const std::uint64_t start = texture->getVersion();
    SDL_Rect changed;
    EXPECT_TRUE(texture->changedSince(start, changed));
    EXPECT_EQ(changed.w, 0) << "nothing since now";
    texture->editImage(SDL_Rect{2, 3, 4, 5});
    const std::uint64_t middle = texture->getVersion();
    texture->editImage(SDL_Rect{10, 10, 2, 2});
    ASSERT_TRUE(texture->changedSince(start, changed));
    // The answer is one rectangle around all edits since that version: 2..6 and 10..12 across give
    // 2..12, and 3..8 and 10..12 down give 3..12.
    EXPECT_TRUE(changed.x == 2 && changed.y == 3 && changed.w == 10 && changed.h == 9);
    ASSERT_TRUE(texture->changedSince(middle, changed));
    EXPECT_TRUE(changed.x == 10 && changed.y == 10 && changed.w == 2 && changed.h == 2);
    // More partial edits than are kept: the start is forgotten, the recent past is not.
    std::uint64_t recent = 0;
    for (int i = 0; i < 12; ++i) {
        // Taken before each edit, so after the loop it is the version just ahead of the last one,
        // and only that edit, at x = 11, lies after it.
        recent = texture->getVersion();
        texture->editImage(SDL_Rect{i, 0, 1, 1});
    }
    EXPECT_FALSE(texture->changedSince(start, changed));
    ASSERT_TRUE(texture->changedSince(recent, changed));
    EXPECT_EQ(changed.x, 11);
    // Rewritten whole: nothing before is known.
    recent = texture->getVersion();
    texture->editImage();
    EXPECT_FALSE(texture->changedSince(recent, changed));
}

TEST(DirtyRegion, JoinsOverlapsKeepsAFewRectanglesAndTurnsWholePastItsShare) {
    DirtyRegion region;
    region.reset(100, 100);
    EXPECT_TRUE(region.empty());
    region.add(SDL_Rect{-10, -10, 5, 5});  // outside the frame
    region.add(SDL_Rect{90, 90, 0, 4});    // empty
    EXPECT_TRUE(region.empty());

    region.add(SDL_Rect{0, 0, 10, 10});
    region.add(SDL_Rect{5, 5, 10, 10});  // overlaps: one rectangle
    ASSERT_EQ(region.rects().size(), 1u);
    // 0..10 and 5..15 join into 0..15.
    EXPECT_EQ(region.rects()[0].w, 15);
    region.add(SDL_Rect{95, 95, 20, 20});  // clipped to the frame
    ASSERT_EQ(region.rects().size(), 2u);
    EXPECT_EQ(region.rects()[1].w, 5);

    // Many small ones far apart: never more than the limit, and every one still covered.
    region.reset(1000, 1000);
    std::vector<SDL_Rect> added;
    for (int i = 0; i < 20; ++i) {
        added.push_back(SDL_Rect{(i * 97) % 900, (i * 41) % 900, 6, 6});
        region.add(added.back());
    }
    EXPECT_LE(static_cast<int>(region.rects().size()), DirtyRegion::kMaxRects);
    for (const SDL_Rect& r : added) {
        bool covered = false;
        for (const SDL_Rect& d : region.rects()) {
            SDL_Rect both;
            // The overlap must be as large as the added rectangle itself, so a single rectangle of
            // the region has to hold it whole; being covered piecemeal by several would not pass.
            covered = covered || (SDL_IntersectRect(&r, &d, &both) == SDL_TRUE && both.w == r.w &&
                                  both.h == r.h);
        }
        EXPECT_TRUE(covered) << r.x << "," << r.y;
    }
    // A rectangle grown by joining can run into another one, so the joining must go on until no
    // two overlap. Touching edges are allowed.
    for (std::size_t a = 0; a < region.rects().size(); ++a) {
        for (std::size_t b = a + 1; b < region.rects().size(); ++b)
            EXPECT_FALSE(SDL_HasIntersection(&region.rects()[a], &region.rects()[b]));
    }

    region.reset(100, 100);
    region.add(SDL_Rect{0, 0, 100, 50});
    EXPECT_FALSE(region.whole()) << "half the frame is not more than half";
    // The first rectangle takes 5000 of 10000 pixels, exactly half; these 100 more, apart from it,
    // bring the sum to 5100 and tip the region over.
    region.add(SDL_Rect{0, 60, 10, 10});
    EXPECT_TRUE(region.whole());
}

TEST(DirtyRegion, ChangedItemsSkipsTheCommonStartAndEnd) {
    // Each letter stands for one drawn item and equal letters for equal items. The expected
    // strings list indices as single digits, so a case can hold at most ten items a side.
    struct Case {
        const char* what;
        std::string shown, queued;
        std::string changedShown, changedQueued;  // indices of the items reported
    };
    const Case cases[] = {
        {"equal", "abcd", "abcd", "", ""},
        {"one changed in the middle", "abcd", "abxd", "2", "2"},
        {"two changed apart", "abcde", "xbcdy", "04", "04"},
        {"one appended", "abc", "abcd", "", "3"},
        {"one removed", "abcd", "acd", "1", ""},
        {"two swapped", "abcd", "acbd", "12", "12"},
        {"all new, other length", "ab", "xyz", "01", "012"},
    };
    for (const Case& c : cases) {
        std::string shown, queued;
        // The two callbacks take their indices in opposite order: the comparison gets the queued
        // one first, the report the shown one. A negative index means that side has no item to
        // report, as when one was only appended or removed.
        changedItems(
            static_cast<int>(c.shown.size()), static_cast<int>(c.queued.size()),
            [&c](int q, int s) {
                return c.queued[static_cast<std::size_t>(q)] ==
                       c.shown[static_cast<std::size_t>(s)];
            },
            [&](int inShown, int inQueued) {
                if (inShown >= 0)
                    shown += static_cast<char>('0' + inShown);
                if (inQueued >= 0)
                    queued += static_cast<char>('0' + inQueued);
            });
        EXPECT_EQ(shown, c.changedShown) << c.what;
        EXPECT_EQ(queued, c.changedQueued) << c.what;
    }
}

}  // namespace
