#pragma once
// A line or block of text in a TrueType font, drawn in the node's colour. Without dimensions
// the content size is the text's size; with dimensions the text is wrapped to their width and
// aligned inside that box.

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
  public:
    Label();
    static std::shared_ptr<Label> create(const std::string& text, const std::string& fontName,
                                         float fontSize, const Size& dimensions = Size{},
                                         TextHAlignment hAlign = TextHAlignment::Center,
                                         TextVAlignment vAlign = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // Zero dimensions: the box follows the text.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment align);
    void setVerticalAlignment(TextVAlignment align);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // The text colour is the node's colour.
    void setTextColor(const Color3B& color) { setColor(color); }

    // Text is rasterised at fontSize x this factor and drawn at fontSize, so it stays sharp on
    // frames with more pixels than design points. Applies to labels laid out afterwards.
    static void setRenderScale(float scale);
    static float getRenderScale();

    // The text picture (empty for an empty string or when no font is available).
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    // Where the text picture lies in the content box.
    const Rect& getTextRect() const { return textRect_; }

    void draw(Renderer& renderer, const AffineTransform& world, const DrawState& state) override;

  private:
    void layout();

    std::string text_;
    std::string fontName_ = "Helvetica";
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Center;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    std::shared_ptr<Texture> texture_;
    Rect textRect_;
};

}  // namespace engine
