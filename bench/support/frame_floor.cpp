/*
 * Turns a list of drawn quads into prepared pixels and then replays only the pixel work. Setting
 * the quads does the costly part once: each quad is cut to the frame, its picture scaled, and each
 * row split into runs by alpha. Drawing then walks those runs in quad order, so later quads land
 * over earlier ones. The runs point into the stored pictures, so the two are rebuilt together.
 * Drawing, the full copy and the full blend write to one frame buffer, which none of them clears
 * first.
 */
#include "support/frame_floor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/soft_blend.h"
#include "engine/texture.h"

namespace bench {
namespace {

// The fallback must exist: its pointer is used unchecked when there is no SSE2 table.
engine::BlendRowFunction plainBlend() {
    const engine::BlendRows* rows = engine::blendRows(engine::BlendPath::Sse2);
    if (!rows)
        rows = engine::blendRows(engine::BlendPath::Scalar);
    return rows->rows[0][0][2];
}

// The quad's bounding box in the frame, cut to its clip and the frame.
bool boundsOf(const engine::DrawnQuad& q, int w, int h, SDL_Rect& out) {
    // Inverted extremes, so the first corner replaces all four.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const SDL_Vertex& v : q.corners) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    // Position and size are rounded separately: x from 10.4 to 20.6 gives column 10 and width 10,
    // so the box ends at 20, not 21.
    const SDL_Rect box{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                       static_cast<int>(std::lround(x1 - x0)),
                       static_cast<int>(std::lround(y1 - y0))};
    const SDL_Rect frame{0, 0, w, h};
    SDL_Rect inFrame;
    if (SDL_IntersectRect(&box, &frame, &inFrame) != SDL_TRUE)
        return false;
    // A negative clip width means the quad has no clip. An empty overlap returns false in either
    // case, so an accepted box has at least one pixel.
    if (q.clip.w < 0) {
        out = inFrame;
        return true;
    }
    return SDL_IntersectRect(&inFrame, &q.clip, &out) == SDL_TRUE;
}

// Corners run 0-1 along one horizontal edge and 3-2 along the other. A mirrored quad passes too,
// since only alignment is tested, to a thousandth of a pixel.
bool upright(const engine::DrawnQuad& q) {
    const SDL_Vertex* c = q.corners;
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    return same(c[0].position.y, c[1].position.y) && same(c[3].position.y, c[2].position.y) &&
           same(c[0].position.x, c[3].position.x) && same(c[1].position.x, c[2].position.x);
}

}  // namespace

FrameFloor::FrameFloor(int w, int h, const std::vector<engine::DrawnQuad>& quads)
    : width_(w), height_(h), frame_(static_cast<std::size_t>(w) * h * 4, 0), whole_(frame_.size()) {
    // Alpha 128 in every fourth byte keeps each pixel partly transparent; the other bytes wrap at
    // 256, so byte 40 holds 280 - 256 = 24.
    for (std::size_t i = 0; i < whole_.size(); ++i)
        whole_[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 128 : i * 7);
    setQuads(quads);
}

void FrameFloor::setQuads(const std::vector<engine::DrawnQuad>& quads) {
    const int w = width_, h = height_;
    pictures_.clear();
    runs_.clear();
    // Counts quads that fall outside the frame too, though they add no runs.
    quads_ = static_cast<int>(quads.size());
    for (const engine::DrawnQuad& q : quads) {
        SDL_Rect box;
        if (!boundsOf(q, w, h, box))
            continue;
        // The quad's pixels as it lands: a picture stretched over its box, or one colour.
        const std::size_t n = static_cast<std::size_t>(box.w) * box.h * 4;
        // Starts zeroed, so a picture that could not be stretched stays clear and yields no runs.
        std::vector<std::uint8_t> pixels(n);
        const SDL_Color c = q.corners[0].color;
        if (q.texture && upright(q)) {
            const engine::Image& image = q.texture->getImage();
            // Both surfaces wrap existing memory, so freeing them leaves the pixels in place.
            SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
                image.width * 4, SDL_PIXELFORMAT_RGBA32);
            SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), box.w, box.h, 32,
                                                                 box.w * 4, SDL_PIXELFORMAT_RGBA32);
            // Taking the smaller and larger coordinate gives a mirrored quad a source rectangle of
            // positive size.
            const float u0 = std::min(q.corners[0].tex_coord.x, q.corners[1].tex_coord.x);
            const float u1 = std::max(q.corners[0].tex_coord.x, q.corners[1].tex_coord.x);
            const float v0 = std::min(q.corners[0].tex_coord.y, q.corners[3].tex_coord.y);
            const float v1 = std::max(q.corners[0].tex_coord.y, q.corners[3].tex_coord.y);
            SDL_Rect src{static_cast<int>(u0 * image.width), static_cast<int>(v0 * image.height),
                         std::max(1, static_cast<int>((u1 - u0) * image.width)),
                         std::max(1, static_cast<int>((v1 - v0) * image.height))};
            if (from && to)
                SDL_SoftStretch(from, &src, to, nullptr);
            SDL_FreeSurface(from);
            SDL_FreeSurface(to);
            // Fading can move pixels from copied to blended: 255 * 128 / 255 = 128.
            if (c.a < 255) {
                for (std::size_t i = 3; i < n; i += 4)
                    pixels[i] = static_cast<std::uint8_t>(pixels[i] * c.a / 255);
            }
        } else {
            // A solid rectangle, or a turned picture counted as partly transparent.
            const std::uint8_t a = q.texture ? 128 : c.a;
            for (std::size_t i = 0; i < n; i += 4) {
                pixels[i] = c.r;
                pixels[i + 1] = c.g;
                pixels[i + 2] = c.b;
                pixels[i + 3] = a;
            }
        }
        for (int y = 0; y < box.h; ++y) {
            const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * box.w * 4;
            for (int x = 0; x < box.w;) {
                const std::uint8_t a = row[x * 4 + 3];
                int end = x + 1;
                // Alphas 0, 0, 255, 255, 90, 40 make three runs: two pixels skipped, two copied,
                // two blended.
                auto kind = [](std::uint8_t v) { return v == 0 ? 0 : v == 255 ? 1 : 2; };
                while (end < box.w && kind(row[end * 4 + 3]) == kind(a))
                    ++end;
                if (a != 0)
                    runs_.push_back(Run{box.y + y, box.x + x, box.x + end, row + x * 4, a == 255});
                x = end;
            }
        }
        // Moving keeps the heap buffer the runs point into; a copy would leave them dangling.
        pictures_.push_back(std::move(pixels));
    }
}

void FrameFloor::draw() {
    static const engine::BlendRowFunction blend = plainBlend();
    static const std::uint8_t plain[4] = {255, 255, 255, 255};
    for (const Run& r : runs_) {
        std::uint8_t* d = frame_.data() + (static_cast<std::size_t>(r.y) * width_ + r.x0) * 4;
        if (r.opaque) {
            // No bounds check is needed here, as the boxes were already cut to the frame.
            std::memcpy(d, r.pixels, static_cast<std::size_t>(r.x1 - r.x0) * 4);
        } else {
            blend(r.pixels, d, r.x1 - r.x0, plain);
        }
    }
}

void FrameFloor::copyFrame() {
    std::memcpy(frame_.data(), whole_.data(), frame_.size());
}

void FrameFloor::blendFrame() {
    static const engine::BlendRowFunction blend = plainBlend();
    static const std::uint8_t plain[4] = {255, 255, 255, 255};
    // Rows are contiguous, so the whole frame goes through as one long row.
    blend(whole_.data(), frame_.data(), width_ * height_, plain);
}

}  // namespace bench
