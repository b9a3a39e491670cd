#pragma once
// The backend's own limit for a frame: the quads our renderer drew, drawn again with plain SDL
// calls on SDL's software renderer into a frame of the same size, one call per quad
// (SDL_RenderCopyEx for upright pictures, SDL_RenderGeometry for the rest) and nothing else:
// no scene graph, no batching, no blending of our own.
//
// Made `prescaled`, every upright picture is scaled once, when the quads are taken, to the size it
// lands at, as the game keeps its pictures scaled: the loop then only copies and blends (the
// fair baseline). Otherwise SDL scales every picture every frame.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/renderer.h"

namespace bench {

class RawSdlFrame {
  public:
    // Copies what it needs of the quads (the textures' pixels too) while they are alive.
    RawSdlFrame(int frameWidth, int frameHeight, const std::vector<engine::DrawnQuad>& quads,
                bool prescaled = false);
    ~RawSdlFrame();
    RawSdlFrame(const RawSdlFrame&) = delete;
    RawSdlFrame& operator=(const RawSdlFrame&) = delete;

    // Takes another frame's quads in place of the ones it has (the frame and the pictures of
    // textures it already has stay).
    void setQuads(const std::vector<engine::DrawnQuad>& quads);
    void draw();
    int quadCount() const { return static_cast<int>(quads_.size()); }
    // Quads drawn as upright copies (the rest are triangles).
    int copyCount() const { return copies_; }

  private:
    struct Quad {
        SDL_Texture* texture = nullptr;
        SDL_Vertex corners[4]{};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool clipped = false;
        SDL_Rect clip{};
        bool copy = false;
        SDL_Rect source{};
        SDL_FRect target{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
    };

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    std::map<const engine::Texture*, Uploaded> textures_;
    std::vector<SDL_Texture*> scaled_;  // the pre-scaled pictures, one per upright quad
    std::vector<Quad> quads_;
    int copies_ = 0;
    bool prescaled_ = false;
};

}  // namespace bench
