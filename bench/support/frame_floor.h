#pragma once
// What a frame's pixels cost at the least, for the quads our renderer drew: each picture already
// scaled to the size it lands at and cut into runs per row, then per frame its opaque runs
// copied, its partly transparent runs blended with the SSE2 loop (scalar without SSE2), its clear
// runs skipped, and no clear of the frame. Turned quads count as their bounding box blended.
// Beside it the two costs every frame is measured against: one copy of a whole frame and one
// exact blend of a whole frame.

#include <cstdint>
#include <vector>

#include "engine/renderer.h"

namespace bench {

class FrameFloor {
  public:
    // Copies what it needs of the quads (scaled pixels) while they are alive.
    FrameFloor(int frameWidth, int frameHeight, const std::vector<engine::DrawnQuad>& quads);

    // Takes another frame's quads in place of the ones it has (the frame buffers stay).
    void setQuads(const std::vector<engine::DrawnQuad>& quads);
    // The quads' pixels drawn by runs.
    void draw();
    // The quads the floor is made of.
    int quadCount() const { return quads_; }
    // One whole frame copied over the frame.
    void copyFrame();
    // One whole frame of partly transparent pixels blended over the frame.
    void blendFrame();

  private:
    struct Run {
        int y;
        int x0, x1;                  // frame columns
        const std::uint8_t* pixels;  // the run's first source pixel
        bool opaque;
    };
    int width_ = 0;
    int height_ = 0;
    int quads_ = 0;
    std::vector<std::uint8_t> frame_;
    std::vector<std::uint8_t> whole_;  // a frame of pixels to copy and blend
    std::vector<std::vector<std::uint8_t>> pictures_;
    std::vector<Run> runs_;
};

}  // namespace bench
