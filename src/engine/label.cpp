/*
 * Turns a string into a texture and places it in a box. create() and the setters store their
 * values and end in layout(), which rasterises the text in white with SDL_ttf, copies the pixels
 * into an Image, makes the texture and works out textRect_ and the content size. draw() then
 * paints that texture into textRect_ with the colour from drawColor(). Sizes are in pixels while
 * rasterising and are divided by the render scale to return to design points.
 */
#include "engine/label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/font_library.h"
#include "engine/renderer.h"

namespace engine {

namespace {
// Shared by all labels and read in layout(); changing it leaves existing pictures as they are
// until their next layout.
float gRenderScale = 1.0f;
}

void Label::setRenderScale(float scale) {
    // Zero, negative and NaN factors become 1, since layout() divides by this value.
    gRenderScale = scale > 0 ? scale : 1.0f;
}
float Label::getRenderScale() {
    return gRenderScale;
}

Label::Label() {
    setAnchorPoint(Vec2{0.5f, 0.5f});
}

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& fontName,
                                     float fontSize, const Size& dimensions, TextHAlignment hAlign,
                                     TextVAlignment vAlign) {
    // The fields are set directly so that layout() runs once, not once per setter.
    auto label = std::make_shared<Label>();
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->layout();
    return label;
}

void Label::setString(const std::string& text) {
    // The same text needs no new picture, so the costly layout is skipped.
    if (text == text_)
        return;
    text_ = text;
    layout();
}

void Label::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    layout();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    layout();
}

void Label::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    layout();
}

void Label::setHorizontalAlignment(TextHAlignment align) {
    hAlign_ = align;
    layout();
}

void Label::setVerticalAlignment(TextVAlignment align) {
    vAlign_ = align;
    layout();
}

void Label::layout() {
    // Dropped first, so empty text, a missing font or a failed render leaves no stale picture.
    texture_.reset();
    const float scale = gRenderScale;
    // Rounded to whole pixels and at least 1: size 12 at scale 1.5 gives 18.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    TTF_Font* font =
        text_.empty() ? nullptr : FontLibrary::getInstance().getFont(fontName_, pixelSize);
    Size textSize;
    if (font) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = nullptr;
        const bool wrap = dimensions_.width > 0;
        // The plain renderer makes a single line, so explicit line breaks also need the wrapping
        // one; width 0 tells it to break at newlines alone.
        if (wrap || text_.find('\n') != std::string::npos) {
            TTF_SetFontWrappedAlign(font, hAlign_ == TextHAlignment::Left ? TTF_WRAPPED_ALIGN_LEFT
                                          : hAlign_ == TextHAlignment::Right
                                              ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_CENTER);
            const auto wrapPixels =
                wrap ? static_cast<Uint32>(std::max(1.0f, dimensions_.width * scale)) : 0u;
            surface = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, wrapPixels);
        } else {
            surface = TTF_RenderUTF8_Blended(font, text_.c_str(), white);
        }
        if (surface) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface);
            if (rgba) {
                Image image(rgba->w, rgba->h);
                SDL_LockSurface(rgba);
                for (int y = 0; y < rgba->h; ++y) {
                    // Row by row, because the surface's pitch may be larger than width x 4.
                    std::memcpy(&image.pixels[static_cast<size_t>(y) * rgba->w * 4],
                                static_cast<const std::uint8_t*>(rgba->pixels) +
                                    static_cast<size_t>(y) * rgba->pitch,
                                static_cast<size_t>(rgba->w) * 4);
                }
                SDL_UnlockSurface(rgba);
                SDL_FreeSurface(rgba);
                textSize = Size{image.width / scale, image.height / scale};
                texture_ = Texture::create(std::move(image), "label:" + text_);
            }
        }
    }
    // Each axis is decided on its own: a zero width follows the text even when the height is
    // fixed.
    const Size box{dimensions_.width > 0 ? dimensions_.width : textSize.width,
                   dimensions_.height > 0 ? dimensions_.height : textSize.height};
    float x = 0, y = 0;
    switch (hAlign_) {
        case TextHAlignment::Left:
            x = 0;
            break;
        case TextHAlignment::Center:
            x = (box.width - textSize.width) / 2;
            break;
        case TextHAlignment::Right:
            x = box.width - textSize.width;
            break;
    }
    switch (vAlign_) {
        case TextVAlignment::Top:
            // y points up, so top alignment has the larger offset: a text 20 high in a box 100
            // high sits at 80, centred at 40, at the bottom at 0.
            y = box.height - textSize.height;
            break;
        case TextVAlignment::Center:
            y = (box.height - textSize.height) / 2;
            break;
        case TextVAlignment::Bottom:
            y = 0;
            break;
    }
    textRect_ = Rect{Vec2{x, y}, textSize};
    setContentSize(box);
}

void Label::draw(Renderer& renderer, const AffineTransform& world, const DrawState& state) {
    if (!texture_ || texture_->isEmpty())
        return;
    const Rect px{0, 0, static_cast<float>(texture_->getPixelsWide()),
                  static_cast<float>(texture_->getPixelsHigh())};
    renderer.drawTexture(*texture_, world, textRect_, frameUV(*texture_, px, false),
                         drawColor(state));
}

}  // namespace engine
