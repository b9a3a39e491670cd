#pragma once
// Draws the scene through SDL2's renderer: GPU-accelerated in a window, software into an
// off-screen surface when headless (and inside render textures, and for a window without a
// graphics processor, which then draws at the window's own resolution and shows the surface in
// the window). Nodes add quads to one draw list during the traversal; endFrame() sends it to
// SDL in batches of equal texture, blend mode and clip rectangle. With partial redraw on, a
// software frame draws again only the parts where its list differs from the frame shown.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/dirty_region.h"
#include "engine/draw_state.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/soft_copy.h"

namespace engine {

class Director;
class Texture;

// The vertex colour of a node drawn with the given cascaded state.
inline SDL_Color drawColor(const DrawState& state, const Color3B& tint = Color3B::WHITE) {
    const float o = std::clamp(state.opacity, 0.0f, 1.0f);
    return SDL_Color{static_cast<Uint8>(state.color.r * tint.r / 255),
                     static_cast<Uint8>(state.color.g * tint.g / 255),
                     static_cast<Uint8>(state.color.b * tint.b / 255),
                     static_cast<Uint8>(o * 255.0f + 0.5f)};
}

// Texture coordinates (0..1, v down from the texture's top) of a quad's corners.
struct QuadUV {
    Vec2 bl, br, tr, tl;
    // Corners of the part (u0..u1, v0..v1 as fractions along the quad, v up) of this quad.
    QuadUV sub(float u0, float v0, float u1, float v1) const;
};

// UVs of a frame stored at `pixels` (y down, unrotated size) in a texture, optionally stored
// rotated 90 degrees clockwise, optionally flipped.
QuadUV frameUV(const Texture& texture, const Rect& pixels, bool rotated, bool flipX = false,
               bool flipY = false);

// One quad as it lands in the frame (pixels, y down), for tools that draw the same frame by
// other means (the benchmarks' plain SDL loop).
struct DrawnQuad {
    const Texture* texture = nullptr;  // null: a solid rectangle
    SDL_Vertex corners[4]{};           // bottom-left, bottom-right, top-right, top-left
    BlendFunc blend;
    SDL_Rect clip{0, 0, -1, -1};  // w < 0: not clipped
};

class Renderer {
  public:
    // A window of frameWidth x frameHeight pixels shown at `zoom`. Null (logged) on failure.
    static std::unique_ptr<Renderer> createWindow(const std::string& title, int frameWidth,
                                                  int frameHeight, float zoom = 1.0f);
    // Off-screen software rendering into a frame of the given size; needs no display.
    static std::unique_ptr<Renderer> createHeadless(int frameWidth, int frameHeight);
    // Software rendering into a caller-owned RGBA32 surface (render textures).
    static std::unique_ptr<Renderer> createForSurface(SDL_Surface* surface);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool isHeadless() const { return window_ == nullptr; }
    // The frame's size in the pixels callers draw in (the view transform's pixels).
    int getFrameWidth() const { return logicalWidth_; }
    int getFrameHeight() const { return logicalHeight_; }
    // The pixels the frame is drawn at: the frame's size, or in a window without a graphics
    // processor the size of the frame's box in the window.
    int getDrawnWidth() const { return frameWidth_; }
    int getDrawnHeight() const { return frameHeight_; }
    // A window position (as SDL's mouse events give it) as a frame pixel, and back.
    Vec2 windowToFrame(const Vec2& windowPoint) const;
    Vec2 frameToWindow(const Vec2& framePixel) const;
    SDL_Window* getWindow() const { return window_; }
    SDL_Renderer* getSDLRenderer() const { return renderer_; }

    // World (design points, y up) to frame pixels (y down). Director::drawScene sets it from
    // the design resolution; by default one point is one pixel. Frames drawn at another size
    // than the frame's are scaled on top of it.
    void setViewTransform(const AffineTransform& worldToFrame);
    const AffineTransform& getViewTransform() const { return callerView_; }
    // pixel.x = (x - origin.x) * scaleX, pixel.y = frameHeight - (y - origin.y) * scaleY.
    void setView(const Vec2& origin, float scaleX, float scaleY);
    // Stretches the design size over the whole frame.
    void setDesignSize(const Size& design);
    // Window zoom (window pixels per frame pixel); the frame size stays.
    void setZoom(float zoom);
    float getZoom() const { return zoom_; }

    // Starts a frame: clears the draw list and the target.
    void beginFrame(const Color4B& clearColor = Color4B{0, 0, 0, 255});
    // Starts drawing over what the target holds (render textures).
    void begin();
    // beginFrame, the director's scene under its design-to-frame mapping, endFrame.
    void renderScene(Director& director, const Color4B& clearColor = Color4B{0, 0, 0, 255});
    // Draws the list; in a window the frame is then shown.
    void endFrame();
    // Draws what is queued so far without ending the frame.
    void flush();

    // Queues a textured quad: the local rectangle under the world transform, sampled at uv.
    void drawTexture(const Texture& texture, const AffineTransform& world, const Rect& local,
                     const QuadUV& uv, SDL_Color color, BlendFunc blend = BlendFunc::alpha());
    // Queues a solid rectangle.
    void drawSolidRect(const AffineTransform& world, const Rect& local, SDL_Color color,
                       BlendFunc blend = BlendFunc::alpha());

    // Clipping to a rectangle of a node's space (the axis-aligned bounds of its world box),
    // nested clips intersect.
    void pushClip(const AffineTransform& world, const Rect& local);
    void popClip();

    // The pixels of the frame drawn last (call after endFrame or flush), at the drawn size.
    Image readPixels() const;

    // Frame counters of the last endFrame: quads queued and SDL draw calls issued.
    int getLastQuadCount() const { return lastQuads_; }
    int getLastBatchCount() const { return lastBatches_; }
    // Pictures prepared for software frames (scaled to their size and scanned) so far.
    std::uint64_t getPreparedPictureCount() const { return softCopies_.preparedCount(); }

    // A frame whose draw list (quads, pictures and their versions, clips, clear colour) equals
    // the one drawn last is then neither drawn nor shown: the window keeps showing it. For
    // windows; invalidate() makes the next frame draw (the window was uncovered or resized).
    void setSkipUnchangedFrames(bool on);
    void invalidate();
    bool lastFrameWasSkipped() const { return lastSkipped_; }
    std::uint64_t getDrawnFrameCount() const { return drawnFrames_; }
    std::uint64_t getSkippedFrameCount() const { return skippedFrames_; }
    // Software frames: each frame draws again only the rectangles where its draw list differs
    // from the frame drawn last (all of it when that is most of the frame), and a window shows
    // only those. No effect on frames drawn by a graphics processor.
    void setPartialRedraw(bool on);
    // The rectangles (drawn pixels) the last frame drew; the whole frame when it drew all.
    const std::vector<SDL_Rect>& getLastDrawnRects() const { return lastDrawnRects_; }
    // The frames drawn so far, counted in whole frames' pixels (a frame that drew a quarter of
    // itself adds 0.25; rectangles that overlap count twice).
    double getDrawnShare() const { return drawnShare_; }

    // While set, every quad queued is appended to `sink` as well (null stops it).
    void setQuadObserver(std::vector<DrawnQuad>* sink) { quadSink_ = sink; }

    // Called by textures as they die, so no renderer keeps their GPU copy.
    static void forgetTexture(const Texture* texture);

  private:
    Renderer() = default;
    void init();
    // A window without a graphics processor (none at all, or a driver that rasterises on the
    // processor): frames drawn off-screen at the window's size, shown on its own surface.
    void drawOffScreenIfSoftware();
    // Shows the frame drawn in the window: all of it, or only `rects` (drawn pixels).
    void present(const std::vector<SDL_Rect>* rects);
    // A window drawn on its own surface: the drawing surface follows the frame's box in the
    // window (its size and place), before a frame is drawn.
    void fitToWindow();
    // The frame's box on a window surface of that size.
    SDL_Rect fittedBox(int pixelsWide, int pixelsHigh) const;
    // The frame's box in the window as it is now and the window's pixels per point; false
    // when SDL maps the mouse itself (a window renderer).
    bool windowMapping(SDL_Rect& box, Vec2& pixelsPerPoint) const;
    bool makeDrawingSurface(int width, int height);
    // Draws the queued batches (only where they meet `within`, clipped to it, when given).
    void drawBatches(const SDL_Rect* within);
    // Ends a drawn frame's list.
    void finishDraw(int calls);
    // Finds where the queued frame differs from the one shown (into dirty_); false when the
    // whole frame is to be drawn.
    bool findChanges();
    // Draws the changed rectangles of the frame.
    void redrawChanged();
    struct Batch {
        const Texture* texture;
        std::uint64_t stamp;  // the texture's version when queued
        BlendFunc blend;
        int clip;
        int firstVertex;
        int vertexCount;
        int firstIndex;
        int indexCount;
        // Off-screen frames draw upright textured quads as one copy (SDL's scalers are many
        // times faster than its triangle filler), and upright solid rectangles as one fill
        // (texture null): source and target rectangles. The blend onto
        // the frame is done by blendCopy, not by SDL's blitters, whose per-pixel alpha blend
        // rounds by 1/256: every half-transparent pixel, down to alpha 1, took the frame's
        // alpha below 255 and darkened what lay under it.
        bool copy = false;
        // A copy batch of a turned picture: its four corners at firstVertex, blended by
        // blendSoftQuad as SDL's triangles would be, many times faster.
        bool turned = false;
        SDL_Rect source{};
        SDL_FRect target{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{};
    };
    // Where a copy batch lands: its rectangle in the frame and the part of it that is visible.
    bool copyPlacement(const Batch& batch, SDL_Rect& area, SDL_Rect& visible) const;
    // True when the batch is an opaque picture over the whole frame.
    bool coversFrame(const Batch& batch);
    void clearPending();
    // The queued frame is the one shown last.
    bool sameAsShown() const;
    // The frame pixels a batch can touch (clipped to its clip and the frame).
    SDL_Rect batchBounds(const Batch& batch) const;
    // Batch `queued` equals batch `shown` of the frame shown (but for the picture's version
    // with anyVersion).
    bool sameBatchAsShown(int queued, int shown, bool anyVersion) const;
    // A picture partly rewritten since it was shown, all else equal: adds where the rewritten
    // part shows; false when that is not known.
    bool addEditedPart(int queued, int shown);
    // Queues a picture (or, without a texture, an upright solid rectangle) as a copy batch;
    // false when SDL must draw it.
    bool addCopy(const Texture* texture, const AffineTransform& m, const Rect& local,
                 const QuadUV* uv, SDL_Color color, BlendFunc blend, int clip);
    // Queues a turned picture as a copy batch of its corners; false when SDL's triangles must
    // draw it.
    bool addTurnedCopy(const Texture* texture, const AffineTransform& frameTransform,
                       const Rect& local, const QuadUV& uv, SDL_Color color, BlendFunc blend,
                       int clip);
    // The frame rectangle of an upright quad, and the flips its corners make.
    bool uprightTarget(const AffineTransform& f, const Rect& local, SDL_FRect& target,
                       int& flip) const;
    // Scales a copy batch's source (SDL's stretchers) and blends it onto the frame surface.
    bool blendCopy(const Batch& batch);
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    void addQuad(const Texture* texture, const AffineTransform& world, const Rect& local,
                 const QuadUV* uv, SDL_Color color, BlendFunc blend);
    SDL_Texture* upload(const Texture& texture);

    SDL_Window* window_ = nullptr;
    // A window without a graphics processor: frames are drawn off-screen at the size of the
    // frame's box in the window and copied onto the window's own surface.
    bool onWindowSurface_ = false;
    SDL_Rect box_{0, 0, 0, 0};  // where the drawn frame lies on the window surface
    int windowPixelsWide_ = 0;  // the window surface the box was fitted to
    int windowPixelsHigh_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool ownsSurface_ = false;
    bool software_ = false;
    // The pixels drawn into (the target surface's size).
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    // The frame's size as callers see it.
    int logicalWidth_ = 0;
    int logicalHeight_ = 0;
    float zoom_ = 1.0f;
    AffineTransform callerView_;  // as set by setViewTransform
    AffineTransform view_;        // world to drawn pixels

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    std::vector<SDL_Rect> clips_;
    std::vector<int> clipStack_;
    std::unordered_map<const Texture*, Uploaded> uploaded_;
    SoftCopyCache softCopies_;  // blendCopy's prepared pictures, kept between frames
    std::optional<Color4B> pendingClear_;
    Color4B clearColor_{0, 0, 0, 255};
    // The frame shown last, for skipping unchanged ones.
    struct Shown {
        bool valid = false;
        std::vector<SDL_Vertex> vertices;
        std::vector<Batch> batches;
        std::vector<SDL_Rect> clips;
        std::vector<SDL_Rect> bounds;  // batchBounds of each batch
        std::vector<SDL_Rect> placed;  // the pixels each copy batch is placed on
        Color4B clear{0, 0, 0, 255};
        int width = 0, height = 0;  // drawn size
    } shown_;
    bool partialRedraw_ = false;
    std::vector<SDL_Rect> bounds_;       // batchBounds of each queued batch
    std::vector<SDL_Rect> placed_;       // placedPixels of each queued copy batch
    std::vector<SDL_Rect> regionClips_;  // the clips cut to one changed rectangle
    std::vector<SDL_Rect> lastDrawnRects_;
    std::vector<SDL_Rect> windowRects_;  // lastDrawnRects_ on the window surface
    DirtyRegion dirty_;
    bool skipUnchanged_ = false;
    bool lastSkipped_ = false;
    std::uint64_t drawnFrames_ = 0;
    double drawnShare_ = 0;
    std::uint64_t skippedFrames_ = 0;
    std::vector<DrawnQuad>* quadSink_ = nullptr;
    int quads_ = 0;
    int lastQuads_ = 0;
    int lastBatches_ = 0;
};

}  // namespace engine
