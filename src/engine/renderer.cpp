/*
 * Collects a frame's rectangles as batches and draws them at its end, through SDL's triangles or,
 * on an RGBA32 surface, through software copies where these can do it. begin or beginFrame empties
 * the queue, drawTexture and drawSolidRect fill it through addQuad, and endFrame decides: skip a
 * frame equal to the last one, redraw only changed rectangles, or draw it whole. shown_ holds the
 * last frame's queue for that comparison, and whatever makes the picture on screen doubtful must
 * set shown_.valid to false. The frame is drawn at frameWidth_ x frameHeight_, while callers keep
 * working in logicalWidth_ x logicalHeight_.
 */
#include "engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/soft_triangle.h"
#include "engine/texture.h"
#include "engine/transition.h"

namespace engine {

namespace {

// Never destroyed: textures held by caches die at exit, after ordinary statics may be gone.
std::vector<Renderer*>& liveRenderers() {
    static auto* all = new std::vector<Renderer*>();
    return *all;
}

Vec2 lerp2(const Vec2& a, const Vec2& b, float t) {
    return Vec2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vec2 bilinear(const QuadUV& q, float u, float v) {
    // u runs from left to right and v from bottom to top, so u = 0.5, v = 0 is the middle of the
    // bottom edge. Since it works from the corners, it also holds for turned or mirrored
    // coordinates.
    const Vec2 bottom = lerp2(q.bl, q.br, u);
    const Vec2 top = lerp2(q.tl, q.tr, u);
    return lerp2(bottom, top, v);
}

// The corners (bottom-left, bottom-right, top-right, top-left) of a local rectangle in the
// frame, with their colour and texture coordinates.
void frameCorners(const AffineTransform& f, const Rect& local, const QuadUV* uv, SDL_Color color,
                  SDL_Vertex out[4]) {
    const float x0 = local.origin.x, y0 = local.origin.y;
    const float x1 = x0 + local.size.width, y1 = y0 + local.size.height;
    // This corner order is shared with tex below and with the index pattern in addQuad, so the
    // three have to change together. A null uv gives zero coordinates, which is enough for a solid
    // rectangle.
    const Vec2 corners[4] = {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
    const Vec2 tex[4] = {uv ? uv->bl : Vec2{}, uv ? uv->br : Vec2{}, uv ? uv->tr : Vec2{},
                         uv ? uv->tl : Vec2{}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = f.apply(corners[i]);
        out[i].position = SDL_FPoint{p.x, p.y};
        out[i].color = color;
        out[i].tex_coord = SDL_FPoint{tex[i].x, tex[i].y};
    }
}

// Two vectors of plain records hold the same bytes (SDL's vertices and rectangles have no
// padding).
template <typename T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // The empty case is answered before memcmp, because data() of an empty vector may be null.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// An OpenGL renderer whose driver rasterises on the processor (Mesa's llvmpipe and the like,
// what a machine without a graphics driver gets): our own software frame costs a fraction of
// its processor time. SDL_RENDER_DRIVER, when set, is obeyed as it is.
bool drawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Six characters also match SDL's "opengles" and "opengles2" drivers.
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) || SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // Fetched through SDL, so the program need not link against OpenGL. The answer is that of the
    // current context, so this has to run while the given renderer's context is current.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name)
        return false;
    const std::string driver(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
        if (driver.find(soft) != std::string::npos) {
            log("renderer: %s draws on the processor; drawing the frames in software",
                driver.c_str());
            return true;
        }
    }
    return false;
}

// The whole pixels a copy batch's target covers (where copyPlacement puts it): two copies of
// one picture placed on the same pixels draw the same, wherever their targets lie within
// those pixels.
SDL_Rect placedPixels(const SDL_FRect& target) {
    // Both edges are rounded and the size is their difference, so neighbours that share an edge
    // leave no gap. A target at x = 10.4 with width 5.3 covers 10 to 16, and one that starts at
    // 15.7 begins at pixel 16.
    const int x0 = static_cast<int>(std::lround(target.x));
    const int y0 = static_cast<int>(std::lround(target.y));
    return SDL_Rect{x0, y0, static_cast<int>(std::lround(target.x + target.w)) - x0,
                    static_cast<int>(std::lround(target.y + target.h)) - y0};
}

// Turned by a quarter: SDL's software renderer draws such a quad as an axis-aligned copy and
// loses the turn of its texture coordinates. A hair's offset on one corner keeps it on the
// triangle path (and blendSoftQuad, drawing as that path does, gets the same corners).
void nudgeQuarterTurn(const AffineTransform& f, SDL_Vertex corners[4]) {
    // In a quarter turn both a and d vanish; other turns leave at least one of them clearly above
    // the limit and need no offset.
    if (std::fabs(f.a) < 1e-6f && std::fabs(f.d) < 1e-6f)
        corners[0].position.x += 1e-3f;
}

SDL_BlendMode sdlBlend(const BlendFunc& blend) {
    return blend.isAdditive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

QuadUV QuadUV::sub(float u0, float v0, float u1, float v1) const {
    // Cuts a part out of the picture in its upright sense, whatever way it is stored: the corners
    // are interpolated, not the texture's axes.
    return QuadUV{bilinear(*this, u0, v0), bilinear(*this, u1, v0), bilinear(*this, u1, v1),
                  bilinear(*this, u0, v1)};
}

QuadUV frameUV(const Texture& texture, const Rect& px, bool rotated, bool flipX, bool flipY) {
    // At least 1, so that a texture without pixels does not cause a division by zero.
    const float tw = std::max(1, texture.getPixelsWide());
    const float th = std::max(1, texture.getPixelsHigh());
    QuadUV uv;
    if (!rotated) {
        // Texture rows count from the top, so the bottom corners get the larger v. In a 100 x 100
        // texture a rectangle at (10, 20) of 30 x 40 gives l = 0.1, r = 0.4, t = 0.2 and b = 0.6.
        const float l = px.origin.x / tw, r = (px.origin.x + px.size.width) / tw;
        const float t = px.origin.y / th, b = (px.origin.y + px.size.height) / th;
        uv = QuadUV{Vec2{l, b}, Vec2{r, b}, Vec2{r, t}, Vec2{l, t}};
    } else {
        // Stored turned clockwise: the stored region is height x width; the picture's top-left
        // corner sits at the region's top-right.
        const float l = px.origin.x / tw, r = (px.origin.x + px.size.height) / tw;
        const float t = px.origin.y / th, b = (px.origin.y + px.size.width) / th;
        uv = QuadUV{Vec2{l, t}, Vec2{l, b}, Vec2{r, b}, Vec2{r, t}};
    }
    // Swapped after the turn is resolved, so the flips mirror the upright picture and not the
    // stored region.
    if (flipX) {
        std::swap(uv.bl, uv.br);
        std::swap(uv.tl, uv.tr);
    }
    if (flipY) {
        std::swap(uv.bl, uv.tl);
        std::swap(uv.br, uv.tr);
    }
    return uv;
}

std::unique_ptr<Renderer> Renderer::createWindow(const std::string& title, int frameWidth,
                                                 int frameHeight, float zoom) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("renderer: cannot start video (%s)", SDL_GetError());
        return nullptr;
    }
    // From here on a plain return is enough on failure: the destructor frees whatever has been
    // made so far.
    std::unique_ptr<Renderer> r(new Renderer());
    r->frameWidth_ = r->logicalWidth_ = frameWidth;
    r->frameHeight_ = r->logicalHeight_ = frameHeight;
    r->zoom_ = zoom > 0 ? zoom : 1.0f;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(std::lround(frameWidth * r->zoom_)),
                                  static_cast<int>(std::lround(frameHeight * r->zoom_)),
                                  SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) {
        log("renderer: cannot open a window (%s)", SDL_GetError());
        return nullptr;
    }
    r->renderer_ =
        SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->renderer_)
        log("renderer: no accelerated renderer (%s), using software", SDL_GetError());
    // Also takes care of a null renderer_, so the final check for failure has to come after it.
    r->drawOffScreenIfSoftware();
    if (!r->renderer_) {
        log("renderer: cannot create a renderer (%s)", SDL_GetError());
        return nullptr;
    }
    r->init();
    // Called again for the logical size of a window renderer, which can be set only once the
    // renderer exists.
    r->setZoom(r->zoom_);
    return r;
}

void Renderer::drawOffScreenIfSoftware() {
    SDL_RendererInfo info{};
    // The SDL renderer is kept only when its info can be read, it is not SDL's software one and
    // its driver does not draw on the processor. In all other cases, a missing renderer among
    // them, the frame is drawn on a surface.
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE) == 0 && !drawsOnTheProcessor(renderer_))
        return;
    // Without a graphics processor the frame is drawn off-screen as headless frames are (copies
    // of pictures, many times faster than SDL's triangles), at the size it shows in the window,
    // and copied onto the window's own pixels: no renderer on the window, and not through a
    // processor-bound driver again.
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Set before fitToWindow, which does nothing without it; taken back when no drawing surface
    // could be made.
    onWindowSurface_ = true;
    fitToWindow();
    if (!renderer_) {
        log("renderer: cannot draw into the window (%s)", SDL_GetError());
        onWindowSurface_ = false;
    }
}

bool Renderer::makeDrawingSurface(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* offScreen = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    // The new surface and renderer are complete before the old ones are touched, so a failure
    // leaves the old pair in use.
    if (!offScreen) {
        if (surface)
            SDL_FreeSurface(surface);
        return false;
    }
    // Copied onto the window as it is.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    // The pictures uploaded to the renderer go with it.
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    // The map is only emptied: SDL_DestroyRenderer has destroyed the SDL textures, and destroying
    // them again would be an error.
    uploaded_.clear();
    if (ownsSurface_ && surface_)
        SDL_FreeSurface(surface_);
    renderer_ = offScreen;
    surface_ = surface;
    ownsSurface_ = true;
    frameWidth_ = surface->w;
    frameHeight_ = surface->h;
    // The scale from logical to drawn size has changed with the surface, so the caller's view is
    // applied anew.
    setViewTransform(callerView_);
    shown_.valid = false;
    return true;
}

void Renderer::fitToWindow() {
    if (!onWindowSurface_)
        return;
    // Fetched each time, because SDL makes a window surface invalid when the window is resized.
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown)
        return;
    if (renderer_ && shown->w == windowPixelsWide_ && shown->h == windowPixelsHigh_)
        return;
    const SDL_Rect box = fittedBox(shown->w, shown->h);
    // When only the bars around the frame change, the box keeps its size and the drawing surface
    // is reused.
    if (!renderer_ || box.w != frameWidth_ || box.h != frameHeight_) {
        if (!makeDrawingSurface(box.w, box.h))
            return;
    }
    // Recorded only after success, so that a failed fit is tried again at the next frame.
    windowPixelsWide_ = shown->w;
    windowPixelsHigh_ = shown->h;
    box_ = box;
    shown_.valid = false;
}

SDL_Rect Renderer::fittedBox(int pixelsWide, int pixelsHigh) const {
    // The frame's shape, as large as fits, centred.
    const double scale = std::min(static_cast<double>(pixelsWide) / logicalWidth_,
                                  static_cast<double>(pixelsHigh) / logicalHeight_);
    // A logical frame of 480 x 320 in a window of 1000 x 600 pixels: the scales are 2.08 and
    // 1.875, the smaller wins, and the box is 900 x 600 at (50, 0).
    const int w = std::max(1, static_cast<int>(std::lround(logicalWidth_ * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(logicalHeight_ * scale)));
    return SDL_Rect{(pixelsWide - w) / 2, (pixelsHigh - h) / 2, w, h};
}

bool Renderer::windowMapping(SDL_Rect& box, Vec2& pixelsPerPoint) const {
    // Through a window renderer's logical size SDL gives frame pixels already.
    if (!onWindowSurface_)
        return false;
    // The window as it is now: it may have been resized since the last frame was fitted.
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (pw <= 0 || ph <= 0 || ww <= 0 || wh <= 0)
        return false;
    box = fittedBox(pw, ph);
    // Window sizes in points and in pixels differ on high-density displays, and mouse positions
    // come in points.
    pixelsPerPoint = Vec2{static_cast<float>(pw) / ww, static_cast<float>(ph) / wh};
    return true;
}

Vec2 Renderer::windowToFrame(const Vec2& p) const {
    SDL_Rect box;
    Vec2 per;
    if (!windowMapping(box, per))
        return p;
    // Points to pixels, then off with the bar, then from box to logical size. With a 900 x 600 box
    // at (50, 0), a 480 x 320 frame and one pixel per point, (500, 300) becomes (240, 160). A
    // point on a bar gives a position outside the frame.
    return Vec2{(p.x * per.x - box.x) * logicalWidth_ / box.w,
                (p.y * per.y - box.y) * logicalHeight_ / box.h};
}

Vec2 Renderer::frameToWindow(const Vec2& p) const {
    SDL_Rect box;
    Vec2 per;
    if (!windowMapping(box, per))
        return p;
    // The steps of windowToFrame undone in reverse order.
    return Vec2{(p.x * box.w / logicalWidth_ + box.x) / per.x,
                (p.y * box.h / logicalHeight_ + box.y) / per.y};
}

std::unique_ptr<Renderer> Renderer::createHeadless(int frameWidth, int frameHeight) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, frameWidth), std::max(1, frameHeight), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("renderer: cannot create a %dx%d frame (%s)", frameWidth, frameHeight, SDL_GetError());
        return nullptr;
    }
    auto r = createForSurface(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // Ownership is taken only on success; in the failure branch above the surface is freed by
    // hand.
    r->ownsSurface_ = true;
    return r;
}

std::unique_ptr<Renderer> Renderer::createForSurface(SDL_Surface* surface) {
    std::unique_ptr<Renderer> r(new Renderer());
    // The surface stays the caller's and must outlive the renderer, which draws into its pixels.
    r->surface_ = surface;
    r->frameWidth_ = r->logicalWidth_ = surface->w;
    r->frameHeight_ = r->logicalHeight_ = surface->h;
    r->renderer_ = SDL_CreateSoftwareRenderer(surface);
    if (!r->renderer_) {
        log("renderer: cannot create a software renderer (%s)", SDL_GetError());
        return nullptr;
    }
    r->init();
    return r;
}

void Renderer::init() {
    // From now on forgetTexture reaches this renderer; the destructor takes it out again.
    liveRenderers().push_back(this);
    // Fade transitions cover the scenes with a colour layer once something draws them.
    if (!TransitionFade::overlayFactory) {
        TransitionFade::overlayFactory = [](const Color3B& color, const Size& size) {
            return std::static_pointer_cast<Node>(
                ColorLayer::create(Color4B(color, 255), size.width, size.height));
        };
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ =
            (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
    }
    vertices_.reserve(4096);
    indices_.reserve(6144);
    batches_.reserve(256);
    clips_.reserve(16);
    clipStack_.reserve(16);
    // Until a caller sets another view, one unit is one drawn pixel, with y pointing up from the
    // lower edge.
    setDesignSize(Size{static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)});
}

Renderer::~Renderer() {
    auto& all = liveRenderers();
    // Taken off the list first, so forgetTexture cannot reach a renderer that is being torn down.
    // Then the textures go before the renderer they belong to, the renderer before its window, and
    // the surface last, as a software renderer draws into it.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    for (auto& [tex, up] : uploaded_) {
        if (up.texture)
            SDL_DestroyTexture(up.texture);
    }
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (ownsSurface_ && surface_)
        SDL_FreeSurface(surface_);
}

void Renderer::forgetTexture(const Texture* texture) {
    for (Renderer* r : liveRenderers()) {
        r->softCopies_.forget(texture);
        // The map is keyed by address, and a new texture may be given the address of a destroyed
        // one. Without this removal it could be taken for the old picture.
        auto it = r->uploaded_.find(texture);
        if (it == r->uploaded_.end())
            continue;
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        r->uploaded_.erase(it);
    }
}

void Renderer::setViewTransform(const AffineTransform& worldToFrame) {
    // Kept unscaled, so that makeDrawingSurface can apply it again for another frame size.
    callerView_ = worldToFrame;
    if (frameWidth_ == logicalWidth_ && frameHeight_ == logicalHeight_) {
        view_ = worldToFrame;
        return;
    }
    // Drawn at another size than the frame's: frame pixels to drawn pixels on top.
    const float sx = static_cast<float>(frameWidth_) / static_cast<float>(logicalWidth_);
    const float sy = static_cast<float>(frameHeight_) / static_cast<float>(logicalHeight_);
    view_ = worldToFrame.concat(AffineTransform::scaling(sx, sy));
}

void Renderer::setView(const Vec2& origin, float scaleX, float scaleY) {
    const float H = static_cast<float>(logicalHeight_);
    // World y points up and frame y down, hence the negative scale and the shift by the height.
    // With origin (0, 0), scale 2 and a height of 640, the point (10, 20) lands at (20, 600).
    setViewTransform(
        AffineTransform{scaleX, 0, 0, -scaleY, -origin.x * scaleX, H + origin.y * scaleY});
}

void Renderer::setDesignSize(const Size& design) {
    // Each axis gets its own scale, so a design of another shape is stretched to fill the frame. A
    // size that is not positive counts as scale 1.
    const float sx = design.width > 0 ? logicalWidth_ / design.width : 1.0f;
    const float sy = design.height > 0 ? logicalHeight_ / design.height : 1.0f;
    setView(Vec2{0, 0}, sx, sy);
}

void Renderer::setZoom(float zoom) {
    zoom_ = zoom > 0 ? zoom : 1.0f;
    if (!window_)
        return;
    SDL_SetWindowSize(window_, static_cast<int>(std::lround(logicalWidth_ * zoom_)),
                      static_cast<int>(std::lround(logicalHeight_ * zoom_)));
    // A window renderer shows the frame at its own size (bars around it) and reports mouse
    // positions in frame pixels; a window surface is fitted before each frame.
    if (!onWindowSurface_)
        SDL_RenderSetLogicalSize(renderer_, logicalWidth_, logicalHeight_);
    invalidate();
}

void Renderer::begin() {
    // Has to come first: it may replace renderer_ and the surface and change the frame size, on
    // which the view and the clips depend.
    fitToWindow();
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clips_.clear();
    clipStack_.clear();
    quads_ = 0;
    pendingClear_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::renderScene(Director& director, const Color4B& clearColor) {
    beginFrame(clearColor);
    setViewTransform(director.getDesignToFrameTransform());
    director.drawScene(*this);
    endFrame();
}

void Renderer::beginFrame(const Color4B& clearColor) {
    begin();
    // Cleared when the frame is drawn, unless a background hides it (clearPending).
    pendingClear_ = clearColor;
    // Kept besides pendingClear_, which is used up in drawing: the comparison with the last frame
    // and the partial redraw still need the colour.
    clearColor_ = clearColor;
}

void Renderer::addQuad(const Texture* texture, const AffineTransform& m, const Rect& local,
                       const QuadUV* uv, SDL_Color color, BlendFunc blend) {
    // Fully transparent quads change no pixel in either blend mode and are not counted in quads_.
    if (color.a == 0)
        return;
    const int clip = clipStack_.empty() ? -1 : clipStack_.back();
    // A clip without area has to be caught here, because an empty clip rectangle given to SDL
    // means no clipping.
    if (clip >= 0 && (clips_[clip].w <= 0 || clips_[clip].h <= 0))
        return;
    if (quadSink_) {
        // A recorded clip with width and height -1 stands for no clip.
        DrawnQuad q{texture, {}, blend, clip >= 0 ? clips_[clip] : SDL_Rect{0, 0, -1, -1}};
        frameCorners(m.concat(view_), local, uv, color, q.corners);
        quadSink_->push_back(q);
    }
    // The software copies write RGBA bytes straight into the surface, so other formats and window
    // renderers take the triangles. addCopy returns false for what it leaves to them.
    if (surface_ && surface_->format->format == SDL_PIXELFORMAT_RGBA32 &&
        addCopy(texture, m, local, uv, color, blend, clip))
        return;
    // Quads share a batch only with the one directly before them, never with an earlier one, so
    // the drawing order holds. A copy batch also ends a run.
    if (batches_.empty() || batches_.back().copy || batches_.back().texture != texture ||
        batches_.back().blend != blend || batches_.back().clip != clip) {
        batches_.push_back(Batch{texture, texture ? texture->getVersion() : 0, blend, clip,
                                 static_cast<int>(vertices_.size()), 0,
                                 static_cast<int>(indices_.size()), 0});
    }
    Batch& batch = batches_.back();
    const AffineTransform f = m.concat(view_);
    SDL_Vertex corners[4];
    frameCorners(f, local, uv, color, corners);
    nudgeQuarterTurn(f, corners);
    vertices_.insert(vertices_.end(), corners, corners + 4);
    // Indices count from the batch's first vertex, because drawBatches passes SDL a pointer to
    // that vertex. The third quad of a batch has base 8 and the indices 8, 9, 10, 8, 10, 11.
    const int base = batch.vertexCount;
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), quad, quad + 6);
    batch.vertexCount += 4;
    batch.indexCount += 6;
    ++quads_;
}

bool Renderer::uprightTarget(const AffineTransform& f, const Rect& local, SDL_FRect& target,
                             int& flip) const {
    // Only quads that stay upright rectangles on screen (SDL's turned copies are slower than
    // its triangles).
    if (std::fabs(f.b) > 1e-5f || std::fabs(f.c) > 1e-5f)
        return false;
    const Vec2 p0 = f.apply(Vec2{local.origin.x, local.origin.y + local.size.height});  // top-left
    const Vec2 p1 =
        f.apply(Vec2{local.origin.x + local.size.width, local.origin.y});  // bottom-right
    // Toggled, not set: flip may already hold a mirroring found in the texture coordinates, and
    // two mirrorings cancel out.
    if (p0.x > p1.x)
        flip ^= SDL_FLIP_HORIZONTAL;
    if (p0.y > p1.y)
        flip ^= SDL_FLIP_VERTICAL;
    // Width and height come out positive even when mirrored; the mirroring lives on in flip alone.
    target = SDL_FRect{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                       std::fabs(p1.y - p0.y)};
    return true;
}

bool Renderer::addCopy(const Texture* texture, const AffineTransform& m, const Rect& local,
                       const QuadUV* uv, SDL_Color color, BlendFunc blend, int clip) {
    const AffineTransform f = m.concat(view_);
    // The counts stay 0: an upright copy is described by source, target and flip and uses no
    // vertices.
    Batch b{texture, texture ? texture->getVersion() : 0, blend, clip, 0, 0, 0, 0};
    b.copy = true;
    b.color = color;
    int flip = SDL_FLIP_NONE;
    if (!texture) {
        // A solid rectangle: filled by fillSoftRect.
        if (!uprightTarget(f, local, b.target, flip))
            return false;
        batches_.push_back(b);
        ++quads_;
        return true;
    }
    if (!uv)
        return false;
    // Turned texture coordinates, or a turned quad: blended as SDL's triangles would be.
    if (uv->tl.x != uv->bl.x || uv->tr.x != uv->br.x || uv->tl.y != uv->tr.y ||
        uv->bl.y != uv->br.y) {
        return addTurnedCopy(texture, f, local, *uv, color, blend, clip);
    }
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    // The coordinates are put in rising order, as a source rectangle cannot have a negative size,
    // and the swap is remembered as a flip.
    float u0 = uv->tl.x, u1 = uv->tr.x, v0 = uv->tl.y, v1 = uv->bl.y;
    if (u0 > u1) {
        std::swap(u0, u1);
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (v0 > v1) {
        std::swap(v0, v1);
        flip ^= SDL_FLIP_VERTICAL;
    }
    if (!uprightTarget(f, local, b.target, flip))
        return addTurnedCopy(texture, f, local, *uv, color, blend, clip);
    // The scaled source is held whole: a copy blown up far past the frame takes the triangles.
    if (b.target.w * b.target.h > 4.0f * static_cast<float>(frameWidth_) * frameHeight_)
        return false;
    // Back from 0..1 to texture pixels: u from 0.1 to 0.4 in a texture 100 wide gives x = 10 and w
    // = 30.
    const float sx = u0 * tw, sy = v0 * th;
    b.source = SDL_Rect{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
                        static_cast<int>(std::lround(u1 * tw - sx)),
                        static_cast<int>(std::lround(v1 * th - sy))};
    const SDL_Rect wanted = b.source;
    const SDL_Rect whole{0, 0, texture->getPixelsWide(), texture->getPixelsHigh()};
    // A source wholly outside the picture has nothing to draw. It counts as done, so the triangles
    // do not get it either.
    if (SDL_IntersectRect(&wanted, &whole, &b.source) != SDL_TRUE)
        return true;
    b.flip = static_cast<SDL_RendererFlip>(flip);
    batches_.push_back(b);
    ++quads_;
    return true;
}

bool Renderer::addTurnedCopy(const Texture* texture, const AffineTransform& f, const Rect& local,
                             const QuadUV& uv, SDL_Color color, BlendFunc blend, int clip) {
    SDL_Vertex corners[4];
    frameCorners(f, local, &uv, color, corners);
    nudgeQuarterTurn(f, corners);  // the corners SDL's triangles were given
    // Left to SDL's triangles: coordinates outside the picture (SDL refuses them and logs it),
    // corners far off the frame.
    if (!softQuadDrawable(corners))
        return false;
    // Four vertices and no indices: blendCopy hands the corners to blendSoftQuad itself.
    // firstVertex has to be taken before they are appended.
    Batch b{texture, texture->getVersion(), blend, clip, static_cast<int>(vertices_.size()), 4, 0,
            0};
    b.copy = true;
    b.turned = true;
    b.color = color;
    vertices_.insert(vertices_.end(), corners, corners + 4);
    batches_.push_back(b);
    ++quads_;
    return true;
}

void Renderer::drawTexture(const Texture& texture, const AffineTransform& world, const Rect& local,
                           const QuadUV& uv, SDL_Color color, BlendFunc blend) {
    if (texture.isEmpty())
        return;
    addQuad(&texture, world, local, &uv, color, blend);
}

void Renderer::drawSolidRect(const AffineTransform& world, const Rect& local, SDL_Color color,
                             BlendFunc blend) {
    addQuad(nullptr, world, local, nullptr, color, blend);
}

void Renderer::pushClip(const AffineTransform& m, const Rect& local) {
    const float x0 = local.origin.x, y0 = local.origin.y;
    const float x1 = x0 + local.size.width, y1 = y0 + local.size.height;
    // All four corners are followed, since a turned or mirrored transform can make any of them the
    // outermost. SDL clips only to upright rectangles, so a turned area clips to the box around
    // it.
    const Vec2 corners[4] = {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    const AffineTransform f = m.concat(view_);
    for (const Vec2& c : corners) {
        const Vec2 p = f.apply(c);
        const float px = p.x;
        const float py = p.y;
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
    SDL_Rect r;
    r.x = static_cast<int>(std::lround(minX));
    r.y = static_cast<int>(std::lround(minY));
    // Edges are rounded, not sizes, as placedPixels does, so a clip and a picture with the same
    // edges cover the same pixels.
    r.w = static_cast<int>(std::lround(maxX)) - r.x;
    r.h = static_cast<int>(std::lround(maxY)) - r.y;
    if (!clipStack_.empty()) {
        const SDL_Rect& outer = clips_[clipStack_.back()];
        SDL_Rect both;
        if (SDL_IntersectRect(&r, &outer, &both) == SDL_TRUE) {
            r = both;
        } else {
            // An area outside the outer clip is still pushed, as an empty one: popClip stays
            // balanced, and addQuad drops what is drawn inside.
            r = SDL_Rect{0, 0, 0, 0};
        }
    }
    // clips_ only grows while a frame is collected, and popClip shortens just the stack. Batches
    // refer to their clip by index, which must stay valid until the frame is drawn.
    clips_.push_back(r);
    clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void Renderer::popClip() {
    if (!clipStack_.empty())
        clipStack_.pop_back();
}

SDL_Texture* Renderer::upload(const Texture& texture) {
    Uploaded& up = uploaded_[&texture];
    // A texture whose version has not moved since the last upload is used as it is.
    if (up.texture && up.version == texture.getVersion())
        return up.texture;
    const Image& image = texture.getImage();
    if (up.texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(up.texture, nullptr, nullptr, &w, &h);
        // SDL textures cannot be resized, so another size needs a new one; the same size is
        // overwritten in place.
        if (w != image.width || h != image.height) {
            SDL_DestroyTexture(up.texture);
            up.texture = nullptr;
        }
    }
    if (!up.texture) {
        up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
        if (!up.texture) {
            log("renderer: cannot create a %dx%d texture for \"%s\" (%s)", image.width,
                image.height, texture.getKey().c_str(), SDL_GetError());
            // up.texture stays null, so the next call tries again and the batch is left out for
            // now.
            up.version = texture.getVersion();
            return nullptr;
        }
        SDL_SetTextureScaleMode(up.texture,
                                texture.isAntiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(up.texture, nullptr, image.pixels.data(), image.width * 4);
    up.version = texture.getVersion();
    return up.texture;
}

bool Renderer::copyPlacement(const Batch& b, SDL_Rect& area, SDL_Rect& visible) const {
    // area is the whole placement, which the scaling needs, and visible the part of it inside both
    // the frame and the clip. False means that nothing shows.
    area = placedPixels(b.target);
    if (area.w <= 0 || area.h <= 0)
        return false;
    const SDL_Rect frame{0, 0, frameWidth_, frameHeight_};
    const SDL_Rect& bounds = b.clip >= 0 ? clips_[b.clip] : frame;
    SDL_Rect inFrame;
    return SDL_IntersectRect(&area, &frame, &inFrame) == SDL_TRUE &&
           SDL_IntersectRect(&inFrame, &bounds, &visible) == SDL_TRUE;
}

bool Renderer::blendCopy(const Batch& b) {
    if (b.turned) {
        const SDL_Rect frame{0, 0, frameWidth_, frameHeight_};
        // Also the answer for an unclipped batch: the whole frame.
        SDL_Rect visible = frame;
        if (b.clip >= 0 && SDL_IntersectRect(&clips_[b.clip], &frame, &visible) != SDL_TRUE)
            return false;
        return blendSoftQuad(b.texture->getImage(), surface_, visible, &vertices_[b.firstVertex],
                             sdlBlend(b.blend) == SDL_BLENDMODE_ADD);
    }
    SDL_Rect area, visible;
    if (!copyPlacement(b, area, visible))
        return false;
    if (!b.texture) {
        fillSoftRect(surface_, visible, b.color, sdlBlend(b.blend) == SDL_BLENDMODE_ADD);
        return true;
    }
    // Scaled to the full area even when only a part is visible, so that clipping does not shift
    // the sampling.
    const SoftSource* source = softCopies_.prepare(*b.texture, b.source, area.w, area.h);
    if (!source)
        return false;
    blendSoftCopy(*source, surface_, area.x, area.y, visible, (b.flip & SDL_FLIP_HORIZONTAL) != 0,
                  (b.flip & SDL_FLIP_VERTICAL) != 0, b.color,
                  sdlBlend(b.blend) == SDL_BLENDMODE_ADD);
    return true;
}

bool Renderer::coversFrame(const Batch& b) {
    // Additive blending, a tint with alpha below 255 or turned corners could let the old pixels
    // through.
    if (!b.copy || b.turned || sdlBlend(b.blend) != SDL_BLENDMODE_BLEND || b.color.a != 255)
        return false;
    SDL_Rect area, visible;
    if (!copyPlacement(b, area, visible) || visible.x != 0 || visible.y != 0 ||
        visible.w != frameWidth_ || visible.h != frameHeight_)
        return false;
    if (!b.texture)
        return true;
    // The picture itself must have no transparent pixels. blendCopy asks for the same source and
    // size when it draws.
    const SoftSource* source = softCopies_.prepare(*b.texture, b.source, area.w, area.h);
    return source && source->opaque;
}

void Renderer::clearPending() {
    if (!pendingClear_)
        return;
    // Used up at once, so a second flush in the same frame would not wipe what the first one drew.
    const Color4B c = *pendingClear_;
    pendingClear_.reset();
    // An opaque picture over the whole frame (a background) hides the clear.
    if (!batches_.empty() && coversFrame(batches_.front()))
        return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

bool Renderer::sameAsShown() const {
    auto sameBatch = [](const Batch& a, const Batch& b) {
        return a.texture == b.texture && a.stamp == b.stamp && a.blend == b.blend &&
               a.clip == b.clip && a.firstVertex == b.firstVertex &&
               a.vertexCount == b.vertexCount && a.copy == b.copy &&
               std::memcmp(&a.source, &b.source, sizeof a.source) == 0 &&
               std::memcmp(&a.target, &b.target, sizeof a.target) == 0 && a.flip == b.flip &&
               std::memcmp(&a.color, &b.color, sizeof a.color) == 0;
    };
    // Indices are left out, since they follow from the vertex counts. A texture edited in place is
    // noticed by its stamp.
    return shown_.valid && shown_.clear == clearColor_ && sameBytes(shown_.vertices, vertices_) &&
           sameBytes(shown_.clips, clips_) &&
           std::equal(batches_.begin(), batches_.end(), shown_.batches.begin(),
                      shown_.batches.end(), sameBatch);
}

void Renderer::flush() {
    clearPending();
    drawBatches(nullptr);
    finishDraw(lastBatches_);
}

void Renderer::drawBatches(const SDL_Rect* within) {
    // -2 is neither a clip index nor the -1 of an unclipped batch, so the first batch always sets
    // SDL's clip.
    int currentClip = -2;
    int calls = 0;
    // Within a rectangle every clip is cut to it, and unclipped batches take it as their clip
    // (the last entry): copyPlacement and SDL's clip see only the rectangle's pixels.
    const int withinClip = static_cast<int>(clips_.size());
    if (within) {
        regionClips_.clear();
        for (const SDL_Rect& c : clips_) {
            SDL_Rect cut{within->x, within->y, 0, 0};
            SDL_IntersectRect(&c, within, &cut);
            // One entry for each clip, in the same order and even when empty, so the indices in
            // the batches still fit after the swap.
            regionClips_.push_back(cut);
        }
        regionClips_.push_back(*within);
        clips_.swap(regionClips_);
    }
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const Batch* batch = &batches_[i];
        Batch cut;
        if (within) {
            if (SDL_HasIntersection(&bounds_[i], within) != SDL_TRUE)
                continue;
            // A copy is changed, not the queue, because the same batches are drawn again for the
            // next rectangle.
            cut = *batch;
            if (cut.clip < 0)
                cut.clip = withinClip;
            // SDL takes an empty clip for none.
            if (clips_[cut.clip].w <= 0 || clips_[cut.clip].h <= 0)
                continue;
            batch = &cut;
        }
        const Batch& b = *batch;
        if (b.clip != currentClip) {
            SDL_RenderSetClipRect(renderer_, b.clip >= 0 ? &clips_[b.clip] : nullptr);
            // Remembered to save calls: neighbouring batches with the same clip do not set it
            // again.
            currentClip = b.clip;
        }
        SDL_Texture* tex = nullptr;
        if (b.copy) {
            // What SDL has queued lands on the surface first.
            SDL_RenderFlush(renderer_);
            if (blendCopy(b))
                ++calls;
            continue;
        }
        if (b.texture) {
            tex = upload(*b.texture);
            if (!tex)
                continue;
            SDL_SetTextureBlendMode(tex, sdlBlend(b.blend));
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(b.blend));
        }
        SDL_RenderGeometry(renderer_, tex, &vertices_[b.firstVertex], b.vertexCount,
                           &indices_[b.firstIndex], b.indexCount);
        ++calls;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    // The full clips come back, for the next rectangle has to be cut from them and not from this
    // one's.
    if (within)
        clips_.swap(regionClips_);
    // A partial redraw calls this once for each rectangle and adds the calls up; redrawChanged
    // starts from 0.
    lastBatches_ = within ? lastBatches_ + calls : calls;
}

void Renderer::finishDraw(int calls) {
    lastQuads_ = quads_;
    lastBatches_ = calls;
    // Only the queue is emptied. clips_ stays until endFrame, which is also where the shown_ copy
    // was taken before drawing.
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    quads_ = 0;
}

SDL_Rect Renderer::batchBounds(const Batch& b) const {
    SDL_Rect area{}, visible{0, 0, 0, 0};
    // An upright copy covers its placement; a turned one and SDL's triangles, their corners.
    if (b.copy && !b.turned) {
        if (!copyPlacement(b, area, visible))
            return SDL_Rect{0, 0, 0, 0};
        return visible;
    }
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int v = b.firstVertex; v < b.firstVertex + b.vertexCount; ++v) {
        const SDL_FPoint& p = vertices_[v].position;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Without vertices the limits were never moved and are still crossed.
    if (minX > maxX)
        return SDL_Rect{0, 0, 0, 0};
    // A pixel of margin for the rasteriser's rounding at the edges.
    const int x0 = static_cast<int>(std::floor(minX)) - 1;
    const int y0 = static_cast<int>(std::floor(minY)) - 1;
    // Corners from 10.2 to 20.7 give 9 to 22, a width of 13: rounded outwards, then one pixel more
    // on either side.
    area = SDL_Rect{x0, y0, static_cast<int>(std::ceil(maxX)) + 1 - x0,
                    static_cast<int>(std::ceil(maxY)) + 1 - y0};
    const SDL_Rect frame{0, 0, frameWidth_, frameHeight_};
    const SDL_Rect& bounds = b.clip >= 0 ? clips_[b.clip] : frame;
    SDL_Rect inFrame;
    if (SDL_IntersectRect(&area, &frame, &inFrame) != SDL_TRUE ||
        SDL_IntersectRect(&inFrame, &bounds, &visible) != SDL_TRUE)
        return SDL_Rect{0, 0, 0, 0};
    return visible;
}

bool Renderer::sameBatchAsShown(int queued, int shown, bool anyVersion) const {
    const Batch& a = batches_[static_cast<std::size_t>(queued)];
    const Batch& b = shown_.batches[static_cast<std::size_t>(shown)];
    // firstVertex and the clip's index are not compared, as both shift when another batch comes or
    // goes; the vertices and the clip rectangle are compared by value instead. Placement is
    // compared in whole pixels, so a copy that moves by less counts as unchanged. anyVersion lets
    // an edited texture pass, for addEditedPart.
    if (a.texture != b.texture || (a.stamp != b.stamp && !anyVersion) || a.blend != b.blend ||
        a.copy != b.copy || a.vertexCount != b.vertexCount || a.flip != b.flip ||
        std::memcmp(&a.color, &b.color, sizeof a.color) != 0 ||
        std::memcmp(&a.source, &b.source, sizeof a.source) != 0 ||
        !SDL_RectEquals(&placed_[static_cast<std::size_t>(queued)],
                        &shown_.placed[static_cast<std::size_t>(shown)]))
        return false;
    if ((a.clip < 0) != (b.clip < 0) ||
        (a.clip >= 0 && std::memcmp(&clips_[a.clip], &shown_.clips[b.clip], sizeof(SDL_Rect)) != 0))
        return false;
    return a.vertexCount == 0 ||
           std::memcmp(&vertices_[a.firstVertex], &shown_.vertices[b.firstVertex],
                       sizeof(SDL_Vertex) * static_cast<std::size_t>(a.vertexCount)) == 0;
}

bool Renderer::findChanges() {
    // Filled even when the comparison cannot be made, because endFrame stores both lists with this
    // frame for the next one to use.
    bounds_.clear();
    placed_.clear();
    for (const Batch& b : batches_) {
        bounds_.push_back(batchBounds(b));
        placed_.push_back(b.copy && !b.turned ? placedPixels(b.target) : SDL_Rect{0, 0, 0, 0});
    }
    dirty_.reset(frameWidth_, frameHeight_);
    // Without a valid last frame of the same size and clear colour, false makes endFrame draw
    // everything.
    if (!shown_.valid || shown_.clear != clearColor_ || shown_.width != frameWidth_ ||
        shown_.height != frameHeight_)
        return false;
    changedItems(
        static_cast<int>(shown_.batches.size()), static_cast<int>(batches_.size()),
        [this](int queued, int shown) { return sameBatchAsShown(queued, shown, false); },
        [this](int shown, int queued) {
            if (shown >= 0 && queued >= 0 && addEditedPart(queued, shown))
                return;
            if (shown >= 0)
                dirty_.add(shown_.bounds[static_cast<std::size_t>(shown)]);
            if (queued >= 0)
                dirty_.add(bounds_[static_cast<std::size_t>(queued)]);
        });
    return !dirty_.whole();
}

bool Renderer::addEditedPart(int queued, int shown) {
    const Batch& a = batches_[static_cast<std::size_t>(queued)];
    const Batch& b = shown_.batches[static_cast<std::size_t>(shown)];
    SDL_Rect changed;
    // Only for an upright copy whose sole difference is the texture's version, and only when the
    // texture can tell what changed since then. Otherwise false makes the caller mark the whole
    // batch.
    if (!a.copy || !a.texture || a.stamp == b.stamp || a.source.w <= 0 || a.source.h <= 0 ||
        !sameBatchAsShown(queued, shown, true) || !a.texture->changedSince(b.stamp, changed))
        return false;
    SDL_Rect part, area, visible;
    if (SDL_IntersectRect(&changed, &a.source, &part) != SDL_TRUE ||
        !copyPlacement(a, area, visible))
        return true;  // nothing of what changed shows
    // The changed part of the picture where it lands in the frame.
    const double sx = static_cast<double>(area.w) / a.source.w;
    const double sy = static_cast<double>(area.h) / a.source.h;
    double x0 = (part.x - a.source.x) * sx, x1 = (part.x + part.w - a.source.x) * sx;
    double y0 = (part.y - a.source.y) * sy, y1 = (part.y + part.h - a.source.y) * sy;
    if ((a.flip & SDL_FLIP_HORIZONTAL) != 0) {
        // Mirrored about the area's width: 20 to 30 in an area of 200 becomes 170 to 180. The swap
        // first keeps x0 the smaller one.
        std::swap(x0, x1);
        x0 = area.w - x0;
        x1 = area.w - x1;
    }
    if ((a.flip & SDL_FLIP_VERTICAL) != 0) {
        std::swap(y0, y1);
        y0 = area.h - y0;
        y1 = area.h - y1;
    }
    // Scaling spreads a picture's pixel over its neighbours: a margin of the filter's reach.
    const int margin = 3 + static_cast<int>(std::ceil(std::max(sx, sy)));
    const int left = area.x + static_cast<int>(std::floor(x0)) - margin;
    const int top = area.y + static_cast<int>(std::floor(y0)) - margin;
    const SDL_Rect mapped{left, top, area.x + static_cast<int>(std::ceil(x1)) + margin - left,
                          area.y + static_cast<int>(std::ceil(y1)) + margin - top};
    SDL_Rect shownPart;
    if (SDL_IntersectRect(&mapped, &visible, &shownPart) == SDL_TRUE)
        dirty_.add(shownPart);
    return true;
}

void Renderer::redrawChanged() {
    SDL_RenderFlush(renderer_);
    // Worked out before pendingClear_ is reset and while clips_ is still uncut, as coversFrame
    // tests the whole frame.
    const bool cleared =
        pendingClear_.has_value() && !(!batches_.empty() && coversFrame(batches_.front()));
    const Color4B c = clearColor_;
    pendingClear_.reset();
    lastBatches_ = 0;
    // SDL's renderer leaves the surface clipped to the last clip it drew with.
    SDL_SetClipRect(surface_, nullptr);
    for (const SDL_Rect& r : dirty_.rects()) {
        if (cleared) {
            // SDL_FillRect obeys the surface's clip, which is why that is lifted before the loop
            // and again after each rectangle.
            SDL_FillRect(surface_, &r, SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a));
        }
        drawBatches(&r);
        SDL_SetClipRect(surface_, nullptr);
    }
    finishDraw(lastBatches_);
}

void Renderer::endFrame() {
    lastSkipped_ = skipUnchanged_ && sameAsShown();
    if (lastSkipped_) {
        // What is on screen is this frame already.
        pendingClear_.reset();
        vertices_.clear();
        indices_.clear();
        batches_.clear();
        lastQuads_ = quads_;
        lastBatches_ = 0;
        quads_ = 0;
        ++skippedFrames_;
    } else {
        // Software frames only: a graphics processor's frame is drawn whole each time.
        const bool partial = partialRedraw_ && surface_ && findChanges();
        // Stored before drawing, because finishDraw empties the queue.
        if (skipUnchanged_ || partialRedraw_) {
            shown_.vertices = vertices_;
            shown_.batches = batches_;
            shown_.clips = clips_;
            shown_.bounds = bounds_;
            shown_.placed = placed_;
            shown_.clear = clearColor_;
            shown_.width = frameWidth_;
            shown_.height = frameHeight_;
            shown_.valid = true;
        }
        if (partial) {
            lastDrawnRects_ = dirty_.rects();
            redrawChanged();
        } else {
            lastDrawnRects_.assign(1, SDL_Rect{0, 0, frameWidth_, frameHeight_});
            flush();
        }
        // Renderers without a window have nothing to present; their picture stays in the surface.
        if (window_)
            present(partial ? &lastDrawnRects_ : nullptr);
        ++drawnFrames_;
        // Adds the share of the frame that was drawn, 1 for a whole one. A 48 x 32 rectangle in a
        // 480 x 320 frame adds 0.01.
        for (const SDL_Rect& r : lastDrawnRects_)
            drawnShare_ +=
                static_cast<double>(r.w) * r.h / (static_cast<double>(frameWidth_) * frameHeight_);
        // Pictures frames have stopped drawing are let go (a skipped frame drew none).
        softCopies_.endFrame();
    }
    clipStack_.clear();
    clips_.clear();
}

void Renderer::present(const std::vector<SDL_Rect>* rects) {
    if (!onWindowSurface_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    // The frame does not fit this window any more and is not shown at all.
    if (!shown || shown->w != windowPixelsWide_ || shown->h != windowPixelsHigh_) {
        // Resized since the frame was fitted: the next frame is fitted and drawn anew.
        invalidate();
        return;
    }
    if (!rects) {
        // The bars beside the frame, then the frame.
        const Uint32 black = SDL_MapRGB(shown->format, 0, 0, 0);
        // The upper and lower bars span the whole width and the side bars only the height of the
        // box, so none overlap. Bars without area are skipped.
        const SDL_Rect bars[4] = {
            {0, 0, shown->w, box_.y},
            {0, box_.y + box_.h, shown->w, shown->h - box_.y - box_.h},
            {0, box_.y, box_.x, box_.h},
            {box_.x + box_.w, box_.y, shown->w - box_.x - box_.w, box_.h},
        };
        for (const SDL_Rect& bar : bars) {
            if (bar.w > 0 && bar.h > 0)
                SDL_FillRect(shown, &bar, black);
        }
        // SDL's blitter converts to the window's format with vector loops.
        SDL_Rect at = box_;
        SDL_BlitSurface(surface_, nullptr, shown, &at);
        SDL_UpdateWindowSurface(window_);
        return;
    }
    windowRects_.clear();
    for (const SDL_Rect& r : *rects) {
        SDL_Rect from = r;
        SDL_Rect at{box_.x + r.x, box_.y + r.y, r.w, r.h};
        SDL_BlitSurface(surface_, &from, shown, &at);
        // Built from r again and not from at, because SDL_BlitSurface writes the clipped rectangle
        // back into at.
        windowRects_.push_back(SDL_Rect{box_.x + r.x, box_.y + r.y, r.w, r.h});
    }
    // The list can be empty, as when an edited part of a picture lies outside the visible area.
    if (!windowRects_.empty())
        SDL_UpdateWindowSurfaceRects(window_, windowRects_.data(),
                                     static_cast<int>(windowRects_.size()));
}

void Renderer::setPartialRedraw(bool on) {
    partialRedraw_ = on;
    // Bounds are worked out only while partial redraw is on, so a frame stored without it has none
    // that fit. The next frame is drawn whole and stores fresh ones.
    shown_.valid = false;
}

void Renderer::setSkipUnchangedFrames(bool on) {
    skipUnchanged_ = on;
    // With both switches off no frame is stored, and shown_ could describe one long gone from the
    // screen.
    shown_.valid = false;
}

void Renderer::invalidate() {
    shown_.valid = false;
}

Image Renderer::readPixels() const {
    if (!surface_) {
        int w = frameWidth_, h = frameHeight_;
        // The output may have another size than the frame, so the image takes the size SDL
        // reports; the frame's size remains if the call fails.
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        Image image(w, h);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             w * 4);
        return image;
    }
    Image image(frameWidth_, frameHeight_);
    {
        SDL_LockSurface(surface_);
        // Copied row by row, since a surface's pitch may be larger than width * 4 while the image
        // has no gaps between rows.
        for (int y = 0; y < frameHeight_; ++y) {
            std::memcpy(&image.pixels[static_cast<size_t>(y) * frameWidth_ * 4],
                        static_cast<const std::uint8_t*>(surface_->pixels) +
                            static_cast<size_t>(y) * surface_->pitch,
                        static_cast<size_t>(frameWidth_) * 4);
        }
        SDL_UnlockSurface(surface_);
    }
    return image;
}

}  // namespace engine
