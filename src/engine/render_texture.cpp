/*
 * Keeps a premultiplied canvas that an SDL software renderer draws into, and a separate texture
 * with straight alpha that the sprite child shows. Drawing goes through begin, drawNode and end;
 * painting tools write the canvas and commit it. While drawing_ is set the commits do nothing and
 * clear leaves the texture alone, because end copies the whole canvas over once.
 */
#include "engine/render_texture.h"

#include <algorithm>

#include "engine/file_utils.h"
#include "engine/image_io.h"
#include "engine/log.h"

namespace engine {

RenderTexture::RenderTexture() {
    setAnchorPoint(Vec2{0.5f, 0.5f});
}

RenderTexture::~RenderTexture() {
    // The renderer draws into the surface and has to go first. The surface does not own its
    // pixels: they belong to canvas_, which outlives this body.
    renderer_.reset();
    if (surface_)
        SDL_FreeSurface(surface_);
}

std::shared_ptr<RenderTexture> RenderTexture::create(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > 16384 || pixelHeight > 16384) {
        log("render texture: bad size %dx%d", pixelWidth, pixelHeight);
        return nullptr;
    }
    auto rt = std::make_shared<RenderTexture>();
    rt->width_ = pixelWidth;
    rt->height_ = pixelHeight;
    // Must be allocated before the surface takes its pixel pointer, and must not be reallocated
    // afterwards.
    rt->canvas_ = Image(pixelWidth, pixelHeight);
    // The surface draws straight into the canvas pixels.
    rt->surface_ =
        SDL_CreateRGBSurfaceWithFormatFrom(rt->canvas_.pixels.data(), pixelWidth, pixelHeight, 32,
                                           pixelWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (!rt->surface_) {
        log("render texture: cannot make a %dx%d canvas (%s)", pixelWidth, pixelHeight,
            SDL_GetError());
        return nullptr;
    }
    rt->renderer_ = Renderer::createForSurface(rt->surface_);
    if (!rt->renderer_)
        return nullptr;
    // The texture gets an image of its own, since its colours are not premultiplied.
    rt->texture_ = Texture::create(Image(pixelWidth, pixelHeight), "render texture");
    rt->sprite_ = Sprite::createWithTexture(rt->texture_);
    rt->setContentSize(Size{static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)});
    rt->sprite_->setPosition(Vec2{pixelWidth / 2.0f, pixelHeight / 2.0f});
    rt->addChild(rt->sprite_);
    return rt;
}

void RenderTexture::clear(const Color4B& color) {
    const std::uint8_t a = color.a;
    // Premultiplied by hand because the canvas is written directly, not through the renderer: red
    // 255 with alpha 128 is stored as 128.
    const std::uint8_t px[4] = {static_cast<std::uint8_t>(color.r * a / 255),
                                static_cast<std::uint8_t>(color.g * a / 255),
                                static_cast<std::uint8_t>(color.b * a / 255), a};
    for (size_t i = 0; i < canvas_.pixels.size(); i += 4) {
        std::copy(px, px + 4, canvas_.pixels.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!drawing_)
        syncTexture();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    auto to8 = [](float v) {
        // Clamped first, then rounded to nearest: 0.5 gives 128.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    clear(Color4B{to8(r), to8(g), to8(b), to8(a)});
}

void RenderTexture::begin() {
    if (drawing_)
        return;
    drawing_ = true;
    renderer_->begin();
}

void RenderTexture::beginWithClear(const Color4B& color) {
    // begin comes first, so that clear finds drawing_ set and does not copy the canvas over before
    // end does.
    begin();
    clear(color);
}

void RenderTexture::end() {
    if (!drawing_)
        return;
    renderer_->endFrame();
    drawing_ = false;
    syncTexture();
}

void RenderTexture::drawNode(Node& node) {
    // Inside an open batch the node is only queued; outside one a batch is opened and closed
    // around it.
    const bool wrap = !drawing_;
    if (wrap)
        begin();
    node.visit(*renderer_, AffineTransform::identity(), DrawState{});
    if (wrap)
        end();
}

void RenderTexture::commitCanvas() {
    if (!drawing_)
        syncTexture();
}

void RenderTexture::commitCanvasRect(int x, int y, int width, int height) {
    if (drawing_)
        return;
    // Clipped by its edges: x = -5 with width 20 leaves the columns 0 to 14.
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + width, width_);
    const int y1 = std::min(y + height, height_);
    if (x0 >= x1 || y0 >= y1)
        return;
    Image& straight = texture_->editImage(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
    const auto rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
    for (int row = y0; row < y1; ++row) {
        // Canvas and texture have the same size, so one offset serves both.
        const std::size_t offset = (static_cast<std::size_t>(row) * width_ + x0) * 4;
        std::uint8_t* target = straight.pixels.data() + offset;
        std::copy_n(canvas_.pixels.data() + offset, rowBytes, target);
        unpremultiplyAlpha(std::span<std::uint8_t>(target, rowBytes));
    }
}

void RenderTexture::syncTexture() {
    // Copied into the texture's own buffer, which keeps its size: no allocation per commit.
    Image& straight = texture_->editImage();
    straight = canvas_;
    unpremultiplyAlpha(straight.pixels);
}

Image RenderTexture::readPixels() const {
    // Works on a copy; the canvas has to stay premultiplied for further drawing.
    Image straight = canvas_;
    unpremultiplyAlpha(straight.pixels);
    return straight;
}

std::string RenderTexture::saveToFile(const std::string& name) const {
    // Only into the writable directory: an absolute path or a name with folders is refused.
    std::string path = FileUtils::getInstance().writablePathFor(name);
    if (path.empty()) {
        log("render texture: refusing to save under \"%s\"", name.c_str());
        return {};
    }
    if (!saveImage(readPixels(), path))
        return {};
    return path;
}

}  // namespace engine
