// Turned pictures drawn by our triangle blitter give, byte for byte, what SDL's software
// renderer draws for the same vertices with SDL_RenderGeometry: every turn, size, position
// (partly off the frame), clip, colour and blend mode of the table, over a frame of noise.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/soft_triangle.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;

namespace {

// The frame is 96 x 80 pixels at four bytes each. firstDifference divides by kW to turn a byte
// offset into a position, so the images it compares must be exactly this wide.
constexpr int kW = 96, kH = 80;

// Fills a picture from the seed alone, so the same arguments give the same bytes on each run.
// Alpha depends on k: 0 makes the pixel fully transparent, 1 fully opaque, and 2 or 3 draw one
// more random number for it. About half the pixels therefore sit at the two extremes. Transparent
// pixels keep their random colour, so a blend that lets it leak through shows up.
Image noisePicture(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    Image img(w, h);
    for (std::size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = static_cast<std::uint8_t>(random());
        img.pixels[i + 1] = static_cast<std::uint8_t>(random());
        img.pixels[i + 2] = static_cast<std::uint8_t>(random());
        const unsigned k = random() % 4;
        img.pixels[i + 3] = static_cast<std::uint8_t>(k == 0 ? 0 : k == 1 ? 255 : random());
    }
    return img;
}

// Sizes and positions are in frame pixels, while u0, v0, u1 and v1 are fractions of the picture at
// its left, top, right and bottom edges. Swapping u0 with u1, or v0 with v1, mirrors the picture
// without moving the corners.
struct Case {
    const char* name;
    float cx, cy;     // centre in the frame
    float w, h;       // size
    float angle;      // turn, degrees
    SDL_Color color;  // the same at every corner
    bool additive;
    SDL_Rect clip;  // w < 0: none
    float u0, v0, u1, v1;
};

// The quad's corners (bottom-left, bottom-right, top-right, top-left, as the renderer gives).
void cornersOf(const Case& c, SDL_Vertex out[4]) {
    // Since y grows downwards in the frame, a positive angle turns clockwise. With w 30, h 22 and
    // 90 degrees, the bottom-left corner (-15, 11) becomes (-11, -15) from the centre, which is
    // the top-left of the turned quad.
    const float a = c.angle * 3.14159265f / 180.0f;
    const float cs = std::cos(a), sn = std::sin(a);
    const float local[4][2] = {
        {-c.w / 2, c.h / 2}, {c.w / 2, c.h / 2}, {c.w / 2, -c.h / 2}, {-c.w / 2, -c.h / 2}};
    // The two bottom corners come first and take v1, because a positive local y lies below the
    // centre. The order must match that of local, or the picture would be twisted across the quad.
    const float uv[4][2] = {{c.u0, c.v1}, {c.u1, c.v1}, {c.u1, c.v0}, {c.u0, c.v0}};
    for (int i = 0; i < 4; ++i) {
        out[i].position = SDL_FPoint{c.cx + local[i][0] * cs - local[i][1] * sn,
                                     c.cy + local[i][0] * sn + local[i][1] * cs};
        out[i].color = c.color;
        out[i].tex_coord = SDL_FPoint{uv[i][0], uv[i][1]};
    }
}

// The surface borrows the image's pixels instead of copying them, so whatever is drawn on it lands
// in img. The image must outlive the surface and its pixel vector must not be resized meanwhile.
// SDL_FreeSurface releases only the surface, not these pixels.
SDL_Surface* surfaceOf(Image& img) {
    return SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32,
                                              img.width * 4, SDL_PIXELFORMAT_RGBA32);
}

// What SDL's software renderer draws.
Image drawnBySdl(const Image& picture, const Image& under, const Case& c) {
    // A copy of the background, so both ways of drawing start from the same bytes and the next
    // case finds it unchanged.
    Image frame = under;
    SDL_Surface* surface = surfaceOf(frame);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(
        renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4);
    SDL_SetTextureBlendMode(texture, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // as the renderer uploads them
    // A negative width leaves the renderer without a clip, so only the edges of the frame limit
    // the drawing.
    if (c.clip.w >= 0)
        SDL_RenderSetClipRect(renderer, &c.clip);
    SDL_Vertex corners[4];
    cornersOf(c, corners);
    // Two triangles that share the diagonal from bottom-left (0) to top-right (2). Pixels on that
    // diagonal must be blended once, which a faded or additive picture makes visible.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, corners, 4, indices, 6);
    // SDL may queue the geometry instead of drawing it at once. The flush makes it reach the
    // frame's pixels while the texture, renderer and surface still exist, and they are then
    // released in the reverse order of their making.
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return frame;
}

Image drawnByUs(const Image& picture, const Image& under, const Case& c) {
    Image frame = under;
    SDL_Surface* surface = surfaceOf(frame);
    SDL_Vertex corners[4];
    // Both ways of drawing get their corners from the same function, so the floats are identical
    // and a difference can come only from the drawing.
    cornersOf(c, corners);
    const SDL_Rect whole{0, 0, kW, kH};
    // Here the clip is handed over as a plain rectangle, so it is first cut to the frame. Without
    // a clip in the case, the whole frame is passed.
    SDL_Rect clip = whole;
    if (c.clip.w >= 0)
        SDL_IntersectRect(&c.clip, &whole, &clip);
    // A false result means that the blitter declined the quad, which is reported apart from wrong
    // pixels. It is EXPECT and not ASSERT because ASSERT returns without a value and this function
    // must return an image.
    EXPECT_TRUE(blendSoftQuad(picture, surface, clip, corners, c.additive)) << c.name;
    SDL_FreeSurface(surface);
    return frame;
}

// Returns an empty string for equal images, so that a failed comparison with "" prints where they
// part. Byte 394, for example, belongs to pixel 98, which is (2, 1) in a frame 96 wide, and is its
// byte 2, blue. The loop runs over the length of a, so b must be at least as long.
std::string firstDifference(const Image& a, const Image& b) {
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] != b.pixels[i]) {
            const std::size_t p = i / 4;
            return "pixel (" + std::to_string(p % kW) + ", " + std::to_string(p / kW) + ") byte " +
                   std::to_string(i % 4) + ": SDL " + std::to_string(a.pixels[i]) + ", ours " +
                   std::to_string(b.pixels[i]);
        }
    }
    return "";
}

}  // namespace

TEST(SoftTriangle, TurnedPicturesAreDrawnAsSdlDrawsTheirTriangles) {
    const SDL_Color plain{255, 255, 255, 255}, star{250, 118, 171, 255};
    const SDL_Color faded{255, 255, 255, 140}, tinted{240, 190, 60, 201};
    const SDL_Rect none{0, 0, -1, -1};
    const Case cases[] = {
        {"a quarter and a bit", 40, 38, 30, 22, 93, plain, false, none, 0, 0, 1, 1},
        {"a small star, added", 30, 30, 17, 17, 27, star, true, none, 0, 0, 1, 1},
        {"tinted and faded", 50, 40, 41, 33, -61, tinted, false, none, 0, 0, 1, 1},
        {"faded, added", 47, 41, 36, 28, 140, faded, true, none, 0, 0, 1, 1},
        {"blown up", 48, 40, 90, 70, 11, plain, false, none, 0, 0, 1, 1},
        {"shrunk", 20.3f, 61.7f, 9.4f, 7.1f, 200, plain, false, none, 0, 0, 1, 1},
        {"half off the frame", 4, 75, 40, 30, 33, tinted, false, none, 0, 0, 1, 1},
        {"clipped", 48, 40, 60, 50, 45, plain, false, SDL_Rect{30, 25, 30, 21}, 0, 0, 1, 1},
        {"clipped, added", 48, 40, 60, 50, 300, star, true, SDL_Rect{10, 5, 50, 60}, 0, 0, 1, 1},
        {"part of the picture", 44, 36, 38, 26, 71, plain, false, none, 0.25f, 0.1f, 0.8f, 0.7f},
        {"mirrored", 44, 36, 38, 26, 17, plain, false, none, 1, 0, 0, 1},
        {"upside down", 44, 36, 38, 26, -17, star, true, none, 0, 1, 1, 0},
        {"thin", 50, 40, 70, 2.5f, 8, plain, false, none, 0, 0, 1, 1},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // And a few hundred more of every kind, from a fixed seed.
    std::mt19937 random(3);
    // Gives lo up to just under hi in 10000 steps: between(2, 70) reaches at most about 69.99.
    auto between = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(random() % 10000) / 10000.0f;
    };
    for (int i = 0; i < 1000; ++i) {
        // Each call draws one number. The braces around the colour, the clip and the Case evaluate
        // their parts from left to right, so the sequence of cases does not depend on the
        // compiler, as it could with ordinary function arguments.
        const auto byte = [&] { return static_cast<std::uint8_t>(random()); };
        const SDL_Color color = i % 3 == 0 ? plain : SDL_Color{byte(), byte(), byte(), byte()};
        const SDL_Rect clip = i % 4 == 0 ? SDL_Rect{static_cast<int>(random() % 40),
                                                    static_cast<int>(random() % 40), 50, 40}
                                         : none;
        all.push_back(Case{"random", between(-10, kW + 10), between(-10, kH + 10), between(2, 70),
                           between(2, 70), between(-360, 360), color, i % 2 == 0, clip, 0, 0, 1,
                           1});
    }
    const Image picture = noisePicture(29, 23, 5);
    const Image under = noisePicture(kW, kH, 9);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        const Image sdl = drawnBySdl(picture, under, c);
        const Image ours = drawnByUs(picture, under, c);
        // Only the cases of the table must change the frame. A random quad may miss it entirely:
        // one of 4 x 4 centred at (-10, -10) reaches less than 3 pixels from its centre, and both
        // ways then rightly leave the background as it was.
        if (i < std::size(cases)) {
            EXPECT_NE(std::memcmp(sdl.pixels.data(), under.pixels.data(), under.pixels.size()), 0)
                << c.name << ": the case draws nothing";
        }
        EXPECT_EQ(firstDifference(sdl, ours), "") << c.name << " " << i;
    }
}

TEST(SoftTriangle, QuadsOfSeveralColoursBadCoordinatesOrFarCornersAreLeftToSdl) {
    const Image picture = noisePicture(8, 8, 1);
    Image frame(16, 16);
    SDL_Surface* surface = surfaceOf(frame);
    SDL_Vertex corners[4];
    // The unchanged quad is 6 x 6 in the middle of the frame, with one colour and coordinates
    // within 0 to 1. The corners are computed afresh before the second and third change, so each
    // refusal has a single cause.
    const Case c{"", 8, 8, 6, 6, 30, SDL_Color{255, 255, 255, 255}, false, {0, 0, -1, -1},
                 0,  0, 1, 1};
    cornersOf(c, corners);
    const SDL_Rect clip{0, 0, 16, 16};
    corners[2].color.g = 10;  // colours that differ between corners
    EXPECT_FALSE(blendSoftQuad(picture, surface, clip, corners, false));
    cornersOf(c, corners);
    corners[1].tex_coord.x = 1.5f;  // outside the picture
    EXPECT_FALSE(blendSoftQuad(picture, surface, clip, corners, false));
    cornersOf(c, corners);
    corners[3].position.y = -20000.0f;  // far off the frame
    EXPECT_FALSE(blendSoftQuad(picture, surface, clip, corners, false));
    SDL_FreeSurface(surface);
    // A refusal has to come before the first pixel is written, or a caller that then draws the
    // quad by other means would blend part of it twice.
    EXPECT_EQ(frame.pixels, Image(16, 16).pixels) << "nothing drawn";
}

// Through the renderer: turned sprites (a quarter turn too, clipped, added, faded, mirrored)
// drawn on an RGBA32 frame, where our blitter draws them, equal the same sprites on a frame of
// another byte order, where SDL's triangles still do.
TEST(SoftTriangle, TheRendererDrawsTurnedSpritesAsSdlDid) {
    auto texture = Texture::create(noisePicture(21, 17, 11));
    auto root = Node::create();
    const struct {
        float x, y, angle, scale;
        std::uint8_t opacity;
        bool additive, flipped;
    } sprites[] = {
        {30, 30, 25, 1.3f, 255, false, false},  {60, 40, 90, 1.0f, 255, false, false},
        {45, 55, -140, 0.7f, 180, false, true}, {20, 60, 200, 2.1f, 255, true, false},
        {70, 20, 63, 1.6f, 90, true, true},
    };
    for (const auto& s : sprites) {
        auto sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(s.x, s.y);
        sprite->setRotation(s.angle);
        sprite->setScale(s.scale);
        sprite->setOpacity(s.opacity);
        sprite->setFlippedX(s.flipped);
        if (s.additive)
            sprite->setBlendFunc(BlendFunc::additive());
        root->addChild(sprite);
    }
    auto draw = [&](Uint32 format) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        auto renderer = Renderer::createForSurface(surface);
        renderer->beginFrame(Color4B{30, 60, 90, 255});
        // The clip is pushed before the sprites are visited and popped before the frame ends, so
        // it applies to all five of them.
        renderer->pushClip(AffineTransform::identity(), Rect(5, 5, 80, 66));
        root->visit(*renderer, AffineTransform::identity(), DrawState{});
        renderer->popClip();
        renderer->endFrame();
        Image frame = renderer->readPixels();
        // The pixels have been read into frame by now. The renderer goes before the surface it
        // draws on is freed.
        renderer.reset();
        SDL_FreeSurface(surface);
        // BGRA32 stores blue in byte 0 and red in byte 2. Swapping them gives both frames the same
        // byte order, so firstDifference can compare them directly.
        if (format == SDL_PIXELFORMAT_BGRA32) {
            for (std::size_t i = 0; i < frame.pixels.size(); i += 4)
                std::swap(frame.pixels[i], frame.pixels[i + 2]);
        }
        return frame;
    };
    const Image sdl = draw(SDL_PIXELFORMAT_BGRA32);
    const Image ours = draw(SDL_PIXELFORMAT_RGBA32);
    EXPECT_EQ(firstDifference(sdl, ours), "");
    int touched = 0;  // pixels the sprites changed from the clear colour
    // Each comparison adds 0 or 1. Two frames without any sprites would also be equal, so more
    // than 1000 of the 7680 pixels must differ from the clear colour.
    for (std::size_t i = 0; i < ours.pixels.size(); i += 4)
        touched += ours.pixels[i] != 30 || ours.pixels[i + 1] != 60 || ours.pixels[i + 2] != 90;
    EXPECT_GT(touched, 1000);
}
