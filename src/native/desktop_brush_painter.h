#pragma once

// The desktop brush painter: dabs written straight into a DesktopDrawingSurface's canvas
// pixels. Each dab touches only the pixels under the brush, and a call commits only what its
// dabs changed; the dab's coverage is worked out once for a brush, size and opacity; nothing
// is allocated per dab (the keep-canvas buffers are made by saveCanvas,
// once per stroke).

#include <cstdint>
#include <memory>
#include <vector>

#include "core/brush_painter.h"

namespace native {

class DesktopBrushPainter : public BrushPainter {
  public:
    explicit DesktopBrushPainter(std::shared_ptr<engine::Sprite> brush);

    const std::shared_ptr<engine::Sprite>& getBrush() const override { return _brush; }
    void setMode(Mode mode, bool keepCanvas) override;
    void paint(const engine::Sprite& picture, DrawingSurface& surface,
               const engine::Vec2& worldPoint) override;
    void paintLine(const engine::Sprite& picture, DrawingSurface& surface,
                   const engine::Vec2& fromWorld, const engine::Vec2& toWorld) override;
    void saveCanvas(DrawingSurface& surface) override;

    // Dabs along a line lie this share of the dab's smaller side apart.
    static constexpr float kDabSpacing = 0.25f;

  private:
    struct Stroke;
    bool beginStroke(const engine::Sprite& picture, DrawingSurface& surface, Stroke& stroke);
    // One dab centred at a point of the surface (pixels, y up); leaves the commit to endStroke.
    void dab(Stroke& stroke, const engine::Vec2& local);
    void endStroke(Stroke& stroke);
    // The dab's coverage per pixel (the brush's alpha at the dab's size, times its opacity),
    // worked out again only when the brush, its size or its opacity changes.
    const std::uint8_t* coverageMask(const Stroke& stroke);

    std::shared_ptr<engine::Sprite> _brush;
    Mode _mode = Mode::Brush;
    bool _keepCanvas = false;
    // Keep-canvas stroke: the premultiplied picture at saveCanvas, and per pixel the strongest
    // dab coverage since then.
    std::vector<std::uint8_t> _saved;
    std::vector<std::uint8_t> _strokeCoverage;
    const DrawingSurface* _savedFrom = nullptr;
    struct Mask {
        std::uint64_t version = 0;  // the brush texture's (unique across textures)
        int rectX = 0, rectY = 0, rectW = 0, rectH = 0;
        int dabW = 0, dabH = 0;
        unsigned opacity = 0;
        std::vector<std::uint8_t> coverage;
    };
    Mask _mask;
};

}  // namespace native
