/*
 * Redraws a list of recorded quads with plain SDL calls on a software renderer that paints into a
 * surface of its own. The constructor makes the surface and renderer and hands the list to
 * setQuads, which decides for each quad whether it can be an upright copy and uploads its picture;
 * draw then only walks the prepared list. Uploaded pictures are shared between quads and kept
 * across calls of setQuads, while scaled ones last until the next call. Without a renderer the
 * list stays empty and draw does nothing.
 */
#include "support/raw_sdl_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/texture.h"

namespace bench {
namespace {

// The one tolerance serves screen positions and texture coordinates alike; in a picture 1000
// pixels wide 0.001 is one whole texel.
bool same(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

// An upright rectangle on screen sampling an upright rectangle of the texture: source and
// target rectangles and the flip for SDL_RenderCopyEx.
bool asCopy(const SDL_Vertex (&c)[4], int tw, int th, SDL_Rect& source, SDL_FRect& target,
            SDL_RendererFlip& flip) {
    // The corners run bottom left, bottom right, top right, top left. SDL's y grows downwards, so
    // an unflipped quad has tl.y below bl.y in value.
    const SDL_Vertex &bl = c[0], &br = c[1], &tr = c[2], &tl = c[3];
    if (!same(bl.position.y, br.position.y) || !same(tl.position.y, tr.position.y) ||
        !same(bl.position.x, tl.position.x) || !same(br.position.x, tr.position.x))
        return false;
    // A picture turned by a quarter in its texture has u changing along the upright edges and is
    // refused here, although its outline on screen is upright.
    if (!same(bl.tex_coord.y, br.tex_coord.y) || !same(tl.tex_coord.y, tr.tex_coord.y) ||
        !same(bl.tex_coord.x, tl.tex_coord.x) || !same(br.tex_coord.x, tr.tex_coord.x))
        return false;
    // Kept as an int because ^= on the enum does not compile. Toggling lets two mirrorings cancel:
    // with u running from 0.5 to 0.25 and x from 100 to 60, both tests flip horizontally and the
    // result is no flip.
    int f = SDL_FLIP_NONE;
    float u0 = tl.tex_coord.x, u1 = tr.tex_coord.x, v0 = tl.tex_coord.y, v1 = bl.tex_coord.y;
    if (u0 > u1) {
        std::swap(u0, u1);
        f ^= SDL_FLIP_HORIZONTAL;
    }
    if (v0 > v1) {
        std::swap(v0, v1);
        f ^= SDL_FLIP_VERTICAL;
    }
    if (tl.position.x > tr.position.x)
        f ^= SDL_FLIP_HORIZONTAL;
    if (tl.position.y > bl.position.y)
        f ^= SDL_FLIP_VERTICAL;
    target = SDL_FRect{
        std::min(tl.position.x, tr.position.x), std::min(tl.position.y, bl.position.y),
        std::fabs(tr.position.x - tl.position.x), std::fabs(bl.position.y - tl.position.y)};
    // From shares of the texture to texels: u0 = 0.25 and u1 = 0.75 in a texture 200 wide give x =
    // 50 and w = 100.
    source =
        SDL_Rect{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                 static_cast<int>(std::lround((u1 - u0) * tw)),
                 static_cast<int>(std::lround((v1 - v0) * th))};
    flip = static_cast<SDL_RendererFlip>(f);
    return true;
}

// The part `source` of a picture scaled to the size of `target` (rounded) as the game scales it
// (SDL's stretchers, linear for smooth pictures); null when it cannot be.
SDL_Texture* scaledCopy(SDL_Renderer* renderer, const engine::Texture& texture,
                        const SDL_Rect& source, SDL_FRect& target) {
    // The edges are rounded, not the width, so quads that share an edge still meet: x = 10.4 and w
    // = 20.3 give a left edge of 10, a right edge of 31 and so a width of 21.
    const int x0 = static_cast<int>(std::lround(target.x));
    const int y0 = static_cast<int>(std::lround(target.y));
    const int w = static_cast<int>(std::lround(target.x + target.w)) - x0;
    const int h = static_cast<int>(std::lround(target.y + target.h)) - y0;
    if (w <= 0 || h <= 0 || source.w <= 0 || source.h <= 0)
        return nullptr;
    const engine::Image& image = texture.getImage();
    // Wraps the picture's pixels without copying them, so the image must outlive this surface. The
    // cast is only for SDL's non-const parameter; the stretch reads from it.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* out = nullptr;
    SDL_Rect src = source;
    // Both surfaces have the same 32-bit format, as SDL's stretchers require; they return 0 on
    // success.
    if (from && to &&
        (texture.isAntiAlias() ? SDL_SoftStretchLinear(from, &src, to, nullptr)
                               : SDL_SoftStretch(from, &src, to, nullptr)) == 0) {
        out = SDL_CreateTextureFromSurface(renderer, to);
    }
    // SDL_FreeSurface accepts null, so a failed allocation takes this path too.
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    // The target is snapped to whole pixels only on success; on failure the caller goes on with
    // the exact one.
    if (out)
        target = SDL_FRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w),
                           static_cast<float>(h)};
    return out;
}

}  // namespace

RawSdlFrame::RawSdlFrame(int w, int h, const std::vector<engine::DrawnQuad>& quads, bool prescaled)
    : prescaled_(prescaled) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    setQuads(quads);
}

// The old quads point at the scaled textures destroyed here, so both lists are emptied together.
void RawSdlFrame::setQuads(const std::vector<engine::DrawnQuad>& quads) {
    for (SDL_Texture* t : scaled_)
        SDL_DestroyTexture(t);
    scaled_.clear();
    quads_.clear();
    copies_ = 0;
    if (!renderer_)
        return;
    for (const engine::DrawnQuad& in : quads) {
        Quad q;
        std::copy(std::begin(in.corners), std::end(in.corners), q.corners);
        q.blend = in.blend.isAdditive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        // A negative clip width stands for no clipping; a width of 0 still clips.
        q.clipped = in.clip.w >= 0;
        q.clip = in.clip;
        if (in.texture) {
            // The first quad with a texture creates an empty entry and fills it below; later quads
            // find the picture uploaded.
            Uploaded& up = textures_[in.texture];
            const engine::Image& image = in.texture->getImage();
            // The pixels changed since the upload. The previous list is already cleared, so none
            // of its quads still uses the old picture.
            if (up.texture && up.version != in.texture->getVersion()) {
                SDL_DestroyTexture(up.texture);
                up.texture = nullptr;
            }
            if (!up.texture) {
                up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                               SDL_TEXTUREACCESS_STATIC, image.width, image.height);
                // The quad is dropped, so quadCount can be lower than the number of quads passed
                // in.
                if (!up.texture)
                    continue;
                up.version = in.texture->getVersion();
                SDL_UpdateTexture(up.texture, nullptr, image.pixels.data(), image.width * 4);
                SDL_SetTextureScaleMode(up.texture, in.texture->isAntiAlias()
                                                        ? SDL_ScaleModeLinear
                                                        : SDL_ScaleModeNearest);
            }
            q.texture = up.texture;
            q.copy = asCopy(in.corners, image.width, image.height, q.source, q.target, q.flip);
            copies_ += q.copy ? 1 : 0;
            if (q.copy && prescaled_) {
                // When scaling fails, the quad keeps the uploaded picture and SDL scales it in
                // draw.
                if (SDL_Texture* scaled = scaledCopy(renderer_, *in.texture, q.source, q.target)) {
                    scaled_.push_back(scaled);
                    q.texture = scaled;
                    int sw = 0, sh = 0;
                    SDL_QueryTexture(scaled, nullptr, nullptr, &sw, &sh);
                    // The scaled picture holds just the quad's part, so all of it is the source
                    // now. It is not mirrored; q.flip still does that in draw.
                    q.source = SDL_Rect{0, 0, sw, sh};
                }
            }
        }
        quads_.push_back(q);
    }
}

// Textures go before the renderer that owns them, and the renderer before the surface it paints
// into.
RawSdlFrame::~RawSdlFrame() {
    for (SDL_Texture* t : scaled_)
        SDL_DestroyTexture(t);
    for (auto& [key, up] : textures_) {
        if (up.texture)
            SDL_DestroyTexture(up.texture);
    }
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

void RawSdlFrame::draw() {
    if (!renderer_)
        return;
    // Two triangles that share the diagonal from bottom left to top right.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Quad& q : quads_) {
        SDL_RenderSetClipRect(renderer_, q.clipped ? &q.clip : nullptr);
        const SDL_Color c = q.corners[0].color;
        if (!q.texture) {
            SDL_SetRenderDrawBlendMode(renderer_, q.blend);
            SDL_RenderGeometry(renderer_, nullptr, q.corners, 4, indices, 6);
            continue;
        }
        SDL_SetTextureBlendMode(q.texture, q.blend);
        if (q.copy) {
            SDL_SetTextureColorMod(q.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(q.texture, c.a);
            SDL_RenderCopyExF(renderer_, q.texture, &q.source, &q.target, 0, nullptr, q.flip);
        } else {
            // Colour and alpha modulation stay with the texture, and an upright copy sharing it
            // may have set them. Triangles carry their colour in the corners, so the modulation
            // goes back to neutral.
            SDL_SetTextureColorMod(q.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(q.texture, 255);
            SDL_RenderGeometry(renderer_, q.texture, q.corners, 4, indices, 6);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // SDL may queue its draw calls; the flush makes the painting happen within this call.
    SDL_RenderFlush(renderer_);
}

}  // namespace bench
