#pragma once
// Upright picture copies onto a software frame (RGBA32), the renderer's fast path off-screen.
//
// A picture is prepared once for the size it is drawn at: scaled as SDL's stretchers scale
// (engine/soft_stretch.h) when that size differs from its pixels, and scanned into runs of
// opaque, clear and partly transparent pixels per row. When a texture is rewritten only in a
// known part (Texture::changedSince: a brush's dabs), its picture is scaled and scanned again
// only where that part reaches, with the same pixels and runs as a whole preparation gives. Drawing
// then copies opaque runs whole, skips clear ones and blends only the rest. Prepared pictures are
// kept while frames use them and a while after (kKeepFrames, within kKeepBytes of scaled pixels,
// the longest unused let go first), so a picture drawn at the same size frame after frame is scaled
// and scanned once, and so are the frames of an animation and the sizes a pulsing picture comes
// back to.
//
//   SoftCopyCache cache;
//   if (const SoftSource* s = cache.prepare(texture, sourceRect, w, h))
//       blendSoftCopy(*s, surface, x0, y0, visible, flipX, flipY, color, additive);
//   cache.endFrame();

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace engine {

class Texture;

// One prepared picture: w x h straight-alpha pixels, rows from the top, and its runs.
struct SoftSource {
    enum class Run : std::uint8_t { Clear, Opaque, Mixed };
    struct Span {
        int begin;  // first pixel of the run
        int end;    // one past its last
        Run kind;
    };
    const std::uint8_t* pixels = nullptr;
    std::size_t pitch = 0;
    int width = 0;
    int height = 0;
    std::vector<Span> spans;           // every row's runs, row after row
    std::vector<std::uint32_t> rows;   // row y's runs are spans[rows[y]] .. spans[rows[y + 1]]
    bool opaque = false;               // every pixel is opaque
    std::vector<std::uint8_t> scaled;  // the pixels when scaled (else they are the texture's)
};

class SoftCopyCache {
  public:
    static constexpr std::uint64_t kKeepFrames = 120;
    static constexpr std::size_t kKeepBytes = std::size_t{16} << 20;

    // The part `source` (texture pixels) of the texture at w x h pixels; null (logged) when
    // it cannot be scaled.
    const SoftSource* prepare(const Texture& texture, const SDL_Rect& source, int w, int h);
    // Ends a frame: drops the pictures unused for kKeepFrames frames, and the longest unused ones
    // while the scaled pixels kept pass kKeepBytes.
    void endFrame();
    // Drops every picture of a texture (it is going away).
    void forget(const Texture* texture);
    std::size_t size() const { return entries_.size(); }
    // Pictures prepared (scaled or scanned) whole so far.
    std::uint64_t preparedCount() const { return prepared_; }
    // Pictures brought up to date only where their texture changed, so far.
    std::uint64_t updatedCount() const { return updated_; }

  private:
    using Key = std::tuple<const Texture*, std::uint64_t, int, int, int, int, int, int>;
    struct Entry {
        SoftSource source;
        std::uint64_t lastFrame = 0;
        bool smooth = false;  // scaled linear (else nearest)
    };
    // The picture for `key`, made or brought up to date; entries_.end() (logged) on failure.
    std::map<Key, Entry>::iterator refresh(const Texture& texture, const SDL_Rect& source, int w,
                                           int h, const Key& key);
    // Scales and scans again only what the texture's pixels inside `changed` reach.
    void updatePart(SoftSource& s, const Texture& texture, const SDL_Rect& source,
                    const SDL_Rect& changed);

    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 1;
    std::size_t scaledBytes_ = 0;
    std::uint64_t prepared_ = 0;
    std::uint64_t updated_ = 0;
    std::vector<SoftSource::Span> rescanned_;  // scratch for rows scanned again
};

// Blends a prepared picture whose top-left lands at (x0, y0) onto the frame, inside `visible`
// (already within the frame), as SDL_BLENDMODE_BLEND / _ADD do with the colour `color`
// modulating it, rounded to the nearest step: a clear pixel leaves the frame as it is and an
// opaque frame stays opaque.
void blendSoftCopy(const SoftSource& source, SDL_Surface* frame, int x0, int y0,
                   const SDL_Rect& visible, bool flipX, bool flipY, SDL_Color color, bool additive);

// Fills `visible` (within the frame) with a colour as blendSoftCopy blends an opaque white
// picture modulated by it.
void fillSoftRect(SDL_Surface* frame, const SDL_Rect& visible, SDL_Color color, bool additive);

}  // namespace engine
