/*
 * Paints a picture onto a surface, or erases from it, through the shape of a brush sprite. Both
 * paint calls run the same path: beginStroke gathers the sizes, views and coverage mask, dab
 * changes the canvas pixels row by row, and endStroke commits the box that was touched. A
 * keep-canvas stroke also needs setMode with the flag on and a saveCanvas call on the same surface
 * beforehand; its dabs then blend over the saved copy instead of over each other. The mask, the
 * saved canvas and the stroke's coverage outlive a paint call.
 */
#include "native/desktop_brush_painter.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/log.h"
#include "engine/sprite.h"
#include "native/desktop_drawing_surface.h"

namespace native {
namespace {

// Rounds to the nearest whole number: 200 * 130 = 26000, plus 127 is 26127, and dividing by 255
// gives 102 (exactly 101.96).
unsigned scale255(unsigned value, unsigned factor) {
    return (value * factor + 127u) / 255u;
}

// Where the texture pixels of a sprite's picture lie: the frame's rectangle in its texture,
// and where that rectangle sits in the untrimmed picture (pixels, rows from the top).
struct PictureView {
    // Borrowed from the frame's texture; null means there is nothing to draw from, and callers
    // test it before using the other fields.
    const engine::Image* image = nullptr;
    int rectX = 0, rectY = 0, rectW = 0, rectH = 0;
    int left = 0, top = 0;

    static PictureView of(const engine::Sprite& sprite) {
        PictureView view;
        const auto& frame = sprite.getSpriteFrame();
        // A rotated frame is refused because the rows and columns below are read as if the picture
        // stood upright in its texture.
        if (!frame || !frame->texture || frame->texture->isEmpty() || frame->rotated) {
            return view;
        }
        view.image = &frame->texture->getImage();
        view.rectX = static_cast<int>(frame->rect.origin.x);
        view.rectY = static_cast<int>(frame->rect.origin.y);
        view.rectW = static_cast<int>(frame->rect.size.width);
        view.rectH = static_cast<int>(frame->rect.size.height);
        // The trimmed rectangle sits at the centre of the untrimmed picture, moved by the offset:
        // 100 wide, trimmed to 60, offset 5 gives (100 - 60) / 2 + 5 = 25. For the top the offset
        // is subtracted, since it counts upwards while rows count downwards.
        view.left = static_cast<int>(std::lround(
            (frame->originalSize.width - frame->rect.size.width) / 2.0f + frame->offset.x));
        view.top = static_cast<int>(std::lround(
            (frame->originalSize.height - frame->rect.size.height) / 2.0f - frame->offset.y));
        // The painting loops index the image without checks of their own, so a rectangle reaching
        // outside it is dropped here.
        const bool inside = view.rectX >= 0 && view.rectY >= 0 && view.rectW > 0 &&
                            view.rectH > 0 && view.rectX + view.rectW <= view.image->width &&
                            view.rectY + view.rectH <= view.image->height;
        if (!inside) {
            view.image = nullptr;
        }
        return view;
    }
};

}  // namespace

DesktopBrushPainter::DesktopBrushPainter(std::shared_ptr<engine::Sprite> brush)
    : _brush(std::move(brush)) {}

void DesktopBrushPainter::setMode(Mode mode, bool keepCanvas) {
    _mode = mode;
    _keepCanvas = keepCanvas;
}

// Starts a keep-canvas stroke by copying the canvas and zeroing one coverage byte for each
// four-byte pixel. Call it again for each new stroke, or the old coverage and the old copy stay in
// force. On a foreign surface the earlier save is left as it was.
void DesktopBrushPainter::saveCanvas(DrawingSurface& surface) {
    auto* desktop = dynamic_cast<DesktopDrawingSurface*>(&surface);
    if (!desktop) {
        engine::log("brush painter: cannot save a surface of another platform");
        return;
    }
    const auto pixels = desktop->renderTexture().editCanvasPixels();
    _saved.assign(pixels.begin(), pixels.end());
    _strokeCoverage.assign(pixels.size() / 4, 0);
    _savedFrom = &surface;
}

namespace {

// The pixels a stroke changed, to commit at once (rows from the top).
struct DirtyRect {
    // Half-open: x1 and y1 lie one past the last pixel, so a width is simply x1 - x0.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    void add(int ax0, int ay0, int ax1, int ay1) {
        // The first box replaces the zero one; a plain union would stretch it to the corner at 0,
        // 0.
        if (empty()) {
            *this = {ax0, ay0, ax1, ay1};
            return;
        }
        x0 = std::min(x0, ax0);
        y0 = std::min(y0, ay0);
        x1 = std::max(x1, ax1);
        y1 = std::max(y1, ay1);
    }
};

}  // namespace

// What one stroke of dabs needs, worked out once per paint call.
struct DesktopBrushPainter::Stroke {
    // Its pointers reach into the surface, the sprites' images and the painter's mask, so a Stroke
    // must not be kept beyond its paint call.
    engine::RenderTexture* target = nullptr;
    PictureView brush;
    PictureView source;
    int width = 0, height = 0;
    int dabW = 0, dabH = 0;
    unsigned opacity = 0;
    bool fromSaved = false;
    const std::uint8_t* mask = nullptr;  // the dab's coverage, dabW x dabH
    DirtyRect dirty;
};

// Returns false when nothing can be painted; the caller then skips both the dabs and the commit.
bool DesktopBrushPainter::beginStroke(const engine::Sprite& picture, DrawingSurface& surface,
                                      Stroke& stroke) {
    auto* desktop = dynamic_cast<DesktopDrawingSurface*>(&surface);
    if (!desktop) {
        engine::log("brush painter: cannot paint on a surface of another platform");
        return false;
    }
    stroke.brush = PictureView::of(*_brush);
    if (!stroke.brush.image) {
        return false;
    }
    stroke.target = &desktop->renderTexture();
    stroke.width = stroke.target->getPixelsWide();
    stroke.height = stroke.target->getPixelsHigh();
    // The dab's box on the surface, in pixels.
    stroke.dabW = std::max(1, static_cast<int>(std::lround(static_cast<float>(stroke.brush.rectW) *
                                                           std::fabs(_brush->getScaleX()))));
    // The absolute value keeps a mirrored brush's size positive, and the minimum of 1 keeps the
    // divisor in coverageMask from being zero. A height of 64 at scale 0.3 gives 19, at scale
    // 0.001 it gives 1.
    stroke.dabH = std::max(1, static_cast<int>(std::lround(static_cast<float>(stroke.brush.rectH) *
                                                           std::fabs(_brush->getScaleY()))));
    stroke.opacity = _brush->getOpacity();
    if (stroke.opacity == 0) {
        // No dab covers anything: nothing to paint or commit.
        return false;
    }
    // Without a save of this very surface at its present size, the stroke quietly paints over the
    // live canvas. The size test also keeps dab's indexes within _saved and _strokeCoverage.
    stroke.fromSaved = _keepCanvas && _savedFrom == &surface &&
                       _saved.size() == static_cast<std::size_t>(stroke.width) * stroke.height * 4;
    // May come back without an image. That does not stop the stroke, because an eraser needs no
    // picture and a brush treats the missing pixels as transparent.
    stroke.source = PictureView::of(picture);
    stroke.mask = coverageMask(stroke);
    return true;
}

// Returns a pointer into the cached mask, valid until the next rebuild resizes it.
const std::uint8_t* DesktopBrushPainter::coverageMask(const Stroke& stroke) {
    const PictureView& brush = stroke.brush;
    const engine::Image* image = brush.image;
    const std::uint64_t version = _brush->getSpriteFrame()->texture->getVersion();
    // The rectangle is compared as well as the version because several frames can share one
    // texture. Anything new that affects the coverage must join this key, or a stale mask would be
    // used.
    const bool same = _mask.version == version && _mask.rectX == brush.rectX &&
                      _mask.rectY == brush.rectY && _mask.rectW == brush.rectW &&
                      _mask.rectH == brush.rectH && _mask.dabW == stroke.dabW &&
                      _mask.dabH == stroke.dabH && _mask.opacity == stroke.opacity;
    if (!same) {
        _mask.version = version;
        _mask.rectX = brush.rectX;
        _mask.rectY = brush.rectY;
        _mask.rectW = brush.rectW;
        _mask.rectH = brush.rectH;
        _mask.dabW = stroke.dabW;
        _mask.dabH = stroke.dabH;
        _mask.opacity = stroke.opacity;
        _mask.coverage.resize(static_cast<std::size_t>(stroke.dabW) * stroke.dabH);
        std::uint8_t* out = _mask.coverage.data();
        for (int v = 0; v < stroke.dabH; ++v) {
            // Takes the nearest lower brush row without smoothing. With 64 brush rows and 19 dab
            // rows, row 18 reads 18 * 64 / 19 = 60; since v stays below dabH, the result stays
            // inside the rectangle.
            const int brushY = brush.rectY + v * brush.rectH / stroke.dabH;
            for (int u = 0; u < stroke.dabW; ++u) {
                const int brushX = brush.rectX + u * brush.rectW / stroke.dabW;
                *out++ = static_cast<std::uint8_t>(
                    scale255(image->pixel(brushX, brushY)[3], stroke.opacity));
            }
        }
    }
    return _mask.coverage.data();
}

namespace {

// One row of a dab: `count` pixels from `x` (surface columns), under the dab's coverage; the
// picture's pixels lie on [pictureFrom, pictureTo) of the surface's columns.
struct DabRow {
    const std::uint8_t* coverage;
    std::uint8_t* out;             // the canvas at x
    const std::uint8_t* saved;     // the saved canvas at x, or null
    std::uint8_t* strokeCoverage;  // the stroke's coverage at x, or null
    const std::uint8_t* picture;   // the picture's row at column `pictureLeft`, or null
    // pictureLeft is the unclipped column where the picture's row begins, while pictureFrom is
    // clipped to the dab. With pictureLeft 10 and a dab from column 14, the first pixel read is
    // number 4 of the row.
    int x, count, pictureFrom, pictureTo, pictureLeft;
};

// The mode is a template parameter, so each combination gets its own loop with no mode test per
// pixel.
template <bool kEraser, bool kFromSaved>
void paintRow(const DabRow& row) {
    for (int i = 0; i < row.count; ++i) {
        unsigned coverage = row.coverage[i];
        // Skipped pixels keep what earlier dabs put there, also in a keep-canvas stroke.
        if (coverage == 0) {
            continue;
        }
        std::uint8_t* out = row.out + static_cast<std::size_t>(i) * 4;
        // Over the live canvas, overlapping dabs add up, as each one starts from the result of the
        // last.
        const std::uint8_t* base = out;
        if constexpr (kFromSaved) {
            // The strongest coverage since saveCanvas wins and is applied to the saved pixel. A
            // dab of 100 followed by one of 60 stays at 100, so overlapping dabs do not build up.
            coverage = std::max<unsigned>(coverage, row.strokeCoverage[i]);
            row.strokeCoverage[i] = static_cast<std::uint8_t>(coverage);
            base = row.saved + static_cast<std::size_t>(i) * 4;
        }
        if constexpr (kEraser) {
            // All four channels shrink together, which keeps the canvas premultiplied. Coverage 64
            // leaves 191 of 255, so a value of 200 becomes 150; coverage 255 clears the pixel.
            const unsigned keep = 255u - coverage;
            for (int k = 0; k < 4; ++k) {
                out[k] = static_cast<std::uint8_t>(scale255(base[k], keep));
            }
        } else {
            // Brush: the picture's pixel, as strong as the dab, over what is there.
            const int x = row.x + i;
            const std::uint8_t* p =
                x >= row.pictureFrom && x < row.pictureTo
                    ? row.picture + static_cast<std::size_t>(x - row.pictureLeft) * 4
                    : nullptr;
            // The picture's colour is not yet premultiplied, so it is multiplied by the final
            // alpha here. An opaque pixel of colour 200 under coverage 128 has alpha 128 and adds
            // 100; a canvas value of 100 keeps 50 of itself, making 150.
            const unsigned alpha = p ? scale255(p[3], coverage) : 0u;
            const unsigned under = 255u - alpha;
            for (int k = 0; k < 3; ++k) {
                const unsigned colour = p ? scale255(p[k], alpha) : 0u;
                out[k] =
                    static_cast<std::uint8_t>(std::min(255u, colour + scale255(base[k], under)));
            }
            out[3] = static_cast<std::uint8_t>(std::min(255u, alpha + scale255(base[3], under)));
        }
    }
}

#ifdef __SSE2__
// (t + 127) / 255 in each 16-bit lane, for t up to 255 * 255: scale255's rounding.
__m128i divide255(__m128i t) {
    // Nothing overflows the unsigned 16-bit lane: 65025 + 128 = 65153, and adding its upper byte,
    // 254, gives 65407, which shifts down to 255.
    t = _mm_add_epi16(t, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels of a brush dab, as paintRow<false, false> paints them one at a time. A pixel the
// dab does not cover comes out as it was (no strength: the canvas times 255 / 255).
void brushTwo(const std::uint8_t* coverage, const std::uint8_t* picture, std::uint8_t* out) {
    // Reads and writes eight bytes at once, so both pixels must lie inside the row. Bytes are
    // widened to 16 bits to leave room for the products.
    const __m128i zero = _mm_setzero_si128();
    const __m128i base =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
    const __m128i p =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(picture)), zero);
    const auto c0 = static_cast<short>(coverage[0]);
    const auto c1 = static_cast<short>(coverage[1]);
    // Each pixel's coverage is repeated over its four channels, the first pixel in the low half.
    const __m128i strength = _mm_set_epi16(c1, c1, c1, c1, c0, c0, c0, c0);
    const __m128i pictureAlpha = _mm_shufflehi_epi16(
        _mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i alpha = divide255(_mm_mullo_epi16(pictureAlpha, strength));
    // Selects the fourth lane of each pixel. There the alpha itself is wanted; the colour lanes
    // take the picture's colour times that alpha.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i over =
        _mm_or_si128(_mm_and_si128(alphaLanes, alpha),
                     _mm_andnot_si128(alphaLanes, divide255(_mm_mullo_epi16(p, alpha))));
    const __m128i under =
        divide255(_mm_mullo_epi16(base, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
    // Sums past 255 saturate as the min does.
    const __m128i sum = _mm_add_epi16(over, under);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(sum, sum));
}
#endif

// A brush dab's row over the canvas as it is (no saved canvas): only pixels over the picture
// can change.
void brushRow(const DabRow& row) {
    if (!row.picture) {
        return;
    }
    // Offsets count from the row's first pixel. With x 10 and a picture on [13, 18), i is 3 and
    // end is 8: pairs start at 3 and 5, and pixel 7 is left for the tail. If the picture misses
    // the dab, end is not above i and nothing is painted.
    int i = row.pictureFrom - row.x;
    const int end = row.pictureTo - row.x;
#ifdef __SSE2__
    for (; i + 2 <= end; i += 2) {
        brushTwo(row.coverage + i,
                 row.picture + static_cast<std::size_t>(row.x + i - row.pictureLeft) * 4,
                 row.out + static_cast<std::size_t>(i) * 4);
    }
#endif
    // Paints the odd last pixel, or the whole span where SSE2 is not available. The picture
    // pointer stays unshifted because paintRow finds its pixel from the absolute column.
    if (i < end) {
        DabRow rest = row;
        rest.coverage += i;
        rest.out += static_cast<std::size_t>(i) * 4;
        rest.x += i;
        rest.count = end - i;
        paintRow<false, false>(rest);
    }
}

}  // namespace

void DesktopBrushPainter::dab(Stroke& stroke, const engine::Vec2& local) {
    const int width = stroke.width;
    const int height = stroke.height;
    const int dabW = stroke.dabW;
    const int dabH = stroke.dabH;
    // The dab's box, rows from the top.
    const int left = static_cast<int>(std::floor(local.x - static_cast<float>(dabW) / 2.0f));
    // The point's y counts upwards and rows count downwards, hence the flip: height 100, y 30 and
    // a dab 20 high give 100 - 30 - 10 = 60, so the dab covers rows 60 to 79.
    const int top = static_cast<int>(
        std::floor(static_cast<float>(height) - local.y - static_cast<float>(dabH) / 2.0f));
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    const int x1 = std::min(left + dabW, width);
    const int y1 = std::min(top + dabH, height);
    // A dab wholly off the surface leaves the dirty box alone, so it causes no commit.
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const bool eraser = _mode == Mode::Eraser;
    // brushRow may skip pixels outside the picture only because no save is in use; with one,
    // paintRow must still record their coverage.
    void (*const paintRows)(const DabRow&) =
        eraser ? (stroke.fromSaved ? paintRow<true, true> : paintRow<true, false>)
               : (stroke.fromSaved ? paintRow<false, true> : brushRow);
    std::uint8_t* canvas = stroke.target->editCanvasPixels().data();
    const PictureView& source = stroke.source;
    for (int y = y0; y < y1; ++y) {
        const std::size_t index = static_cast<std::size_t>(y) * width + x0;
        // The mask pointer skips the part clipped away: with left at -3 and x0 at 0, the row
        // starts at mask column 3. The picture range starts out empty (x1 to x1), so the null
        // picture pointer is not read.
        DabRow row{stroke.mask + static_cast<std::size_t>(y - top) * dabW + (x0 - left),
                   canvas + index * 4,
                   stroke.fromSaved ? _saved.data() + index * 4 : nullptr,
                   stroke.fromSaved ? _strokeCoverage.data() + index : nullptr,
                   nullptr,
                   x0,
                   x1 - x0,
                   x1,
                   x1,
                   source.left};
        // The picture's pixels on this row.
        const int v = y - source.top;
        // The picture is fixed to the surface's top left corner, not to the brush, so a moving dab
        // uncovers different parts of it. Rows above or below the picture keep the null pointer.
        if (!eraser && source.image && v >= 0 && v < source.rectH) {
            row.picture = source.image->pixel(source.rectX, source.rectY + v);
            row.pictureFrom = std::max(x0, source.left);
            row.pictureTo = std::min(x1, source.left + source.rectW);
        }
        paintRows(row);
    }
    stroke.dirty.add(x0, y0, x1, y1);
}

void DesktopBrushPainter::endStroke(Stroke& stroke) {
    // Still empty when no dab reached the surface.
    if (!stroke.dirty.empty()) {
        stroke.target->commitCanvasRect(stroke.dirty.x0, stroke.dirty.y0,
                                        stroke.dirty.x1 - stroke.dirty.x0,
                                        stroke.dirty.y1 - stroke.dirty.y0);
    }
}

void DesktopBrushPainter::paint(const engine::Sprite& picture, DrawingSurface& surface,
                                const engine::Vec2& worldPoint) {
    Stroke stroke;
    if (!beginStroke(picture, surface, stroke)) {
        return;
    }
    dab(stroke, stroke.target->convertToNodeSpace(worldPoint));
    endStroke(stroke);
}

// Commits once for the whole line, after its last dab.
void DesktopBrushPainter::paintLine(const engine::Sprite& picture, DrawingSurface& surface,
                                    const engine::Vec2& fromWorld, const engine::Vec2& toWorld) {
    Stroke stroke;
    if (!beginStroke(picture, surface, stroke)) {
        return;
    }
    const engine::Vec2 from = stroke.target->convertToNodeSpace(fromWorld);
    const engine::Vec2 to = stroke.target->convertToNodeSpace(toWorld);
    // A 40 x 24 dab gives 24 * 0.25 = 6 pixels. The minimum of 1 keeps a tiny brush from placing
    // several dabs per pixel.
    const float spacing =
        std::max(1.0f, static_cast<float>(std::min(stroke.dabW, stroke.dabH)) * kDabSpacing);
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    // Rounding up keeps the gaps within the spacing: length 20 at spacing 6 takes 4 steps of 5
    // pixels. At least one step means a line of no length still gets a dab, and t is not divided
    // by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
    // Starts at 1, so the line's first point gets no dab of its own. Joined segments therefore do
    // not paint their shared point twice, which would show over a live canvas; a stroke's very
    // first point needs paint().
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        dab(stroke, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    endStroke(stroke);
}

}  // namespace native
