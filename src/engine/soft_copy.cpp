/*
 * Keeps ready-to-draw pictures of texture parts and draws them, or plain rectangles, onto a
 * software frame. SoftCopyCache::prepare looks a picture up by texture, version, part and size; on
 * a miss, refresh reuses an older picture of the same part where it can, or scales and scans a new
 * one. blendSoftCopy then walks the runs found by the scan and copies, skips or blends each.
 * endFrame closes each frame, since the ages it judges by are counted in its calls, and
 * scaledBytes_ must follow each change to a kept scaled buffer.
 */
#include "engine/soft_copy.h"

#include <algorithm>
#include <cstring>

#include "engine/log.h"
#include "engine/soft_blend.h"
#include "engine/soft_stretch.h"
#include "engine/texture.h"

namespace engine {

namespace {

// Opaque or clear runs shorter than this are blended pixel by pixel with their neighbours:
// a run's bookkeeping costs more than it saves.
constexpr int kShortestRun = 8;

// Only the exact ends count: alpha 254 is Mixed and gets blended.
SoftSource::Run classify(std::uint8_t alpha) {
    return alpha == 0 ? SoftSource::Run::Clear
                      : (alpha == 255 ? SoftSource::Run::Opaque : SoftSource::Run::Mixed);
}

// One row's runs, appended to `spans`.
void scanRow(const std::uint8_t* row, int width, std::vector<SoftSource::Span>& spans) {
    // Marks where this row begins in `spans`, so its first run is never joined to the last run of
    // the row above.
    const std::size_t first = spans.size();
    for (int x = 0; x < width;) {
        const SoftSource::Run kind = classify(row[x * 4 + 3]);
        int end = x + 1;
        while (end < width && classify(row[end * 4 + 3]) == kind)
            ++end;
        // Storing a short run as Mixed changes no pixel, as blending is exact at alpha 0 and 255.
        // For example 3 clear, 5 opaque and 22 clear pixels become Mixed 0 to 8, then Clear 8 to
        // 30.
        const bool isShort = kind != SoftSource::Run::Mixed && end - x < kShortestRun;
        const SoftSource::Run stored = isShort ? SoftSource::Run::Mixed : kind;
        if (spans.size() > first && spans.back().kind == stored) {
            spans.back().end = end;
        } else {
            spans.push_back({x, end, stored});
        }
        x = end;
    }
}

void scan(SoftSource& s) {
    s.spans.clear();
    // One entry more than there are rows, so that rows[y + 1] also ends the last row's runs.
    s.rows.assign(static_cast<std::size_t>(s.height) + 1, 0);
    s.opaque = true;
    for (int y = 0; y < s.height; ++y) {
        s.rows[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(s.spans.size());
        const std::size_t first = s.spans.size();
        scanRow(s.pixels + static_cast<std::size_t>(y) * s.pitch, s.width, s.spans);
        if (s.spans.size() != first + 1 || s.spans[first].kind != SoftSource::Run::Opaque)
            s.opaque = false;
    }
    s.rows[static_cast<std::size_t>(s.height)] = static_cast<std::uint32_t>(s.spans.size());
}

// Rows [y0, y1) scanned again, the other rows' runs kept; `fresh` is scratch space.
void rescan(SoftSource& s, int y0, int y1, std::vector<SoftSource::Span>& fresh) {
    const auto first = static_cast<std::size_t>(y0);
    const auto last = static_cast<std::size_t>(y1);
    const std::uint32_t begin = s.rows[first];
    // The old end of the replaced runs; rows[last] itself is shifted only in the final loop.
    const std::uint32_t end = s.rows[last];
    fresh.clear();
    for (int y = y0; y < y1; ++y) {
        s.rows[static_cast<std::size_t>(y)] = begin + static_cast<std::uint32_t>(fresh.size());
        scanRow(s.pixels + static_cast<std::size_t>(y) * s.pitch, s.width, fresh);
    }
    // The gap is resized before the new runs go in. If the rows owned spans 5 to 9 and 6 fresh
    // runs came out, 2 places are inserted at 9, the runs fill 5 to 11, and later rows move by 2.
    // With equal counts the erase covers an empty range.
    if (fresh.size() > end - begin) {
        s.spans.insert(s.spans.begin() + end, fresh.size() - (end - begin), SoftSource::Span{});
    } else {
        s.spans.erase(s.spans.begin() + begin + static_cast<std::ptrdiff_t>(fresh.size()),
                      s.spans.begin() + end);
    }
    std::copy(fresh.begin(), fresh.end(), s.spans.begin() + begin);
    const std::uint32_t moved = begin + static_cast<std::uint32_t>(fresh.size());
    // Runs through the closing entry as well. Each value here is at least `end`, so the unsigned
    // subtraction cannot wrap.
    for (std::size_t y = last; y < s.rows.size(); ++y)
        s.rows[y] = s.rows[y] - end + moved;
    // Opaque when every row is one opaque run.
    s.opaque = s.spans.size() == static_cast<std::size_t>(s.height) &&
               std::all_of(s.spans.begin(), s.spans.end(), [](const SoftSource::Span& span) {
                   // With a width above zero each row has at least one run, so as many runs as
                   // rows means exactly one per row.
                   return span.kind == SoftSource::Run::Opaque;
               });
}

// The geometry of a picture of `source` at w x h.
StretchSize sizeOf(const SDL_Rect& source, int w, int h) {
    return StretchSize{source.w, source.h, w, h};
}

const std::uint8_t* sourcePixels(const Texture& texture, const SDL_Rect& source) {
    const Image& image = texture.getImage();
    return image.pixels.data() + (static_cast<std::size_t>(source.y) * image.width + source.x) * 4;
}

// The source part scaled to w x h into `out` (linear when the texture is smooth, nearest
// otherwise, as SDL's stretchers scale); false (logged) when the part is not in the texture.
bool stretch(const Texture& texture, const SDL_Rect& source, int w, int h,
             std::vector<std::uint8_t>& out) {
    const Image& image = texture.getImage();
    // The checks come before `out` is touched, so a refused part leaves the buffer as it was.
    if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 ||
        source.x + source.w > image.width || source.y + source.h > image.height || w <= 0 ||
        h <= 0) {
        log("renderer: cannot scale \"%s\" (part %d,%d %dx%d of %dx%d)", texture.getKey().c_str(),
            source.x, source.y, source.w, source.h, image.width, image.height);
        return false;
    }
    out.resize(static_cast<std::size_t>(w) * h * 4);
    stretchPart(sourcePixels(texture, source), static_cast<std::size_t>(image.width) * 4,
                out.data(), static_cast<std::size_t>(w) * 4, sizeOf(source, w, h),
                SDL_Rect{0, 0, w, h}, texture.isAntiAlias());
    return true;
}

// Opaque source pixels under a plain colour: the frame takes them as they are.
void copyPixels(const std::uint8_t* row, int sx, int dir, std::uint8_t* d, int count) {
    if (dir > 0) {
        std::memcpy(d, row + static_cast<std::size_t>(sx) * 4, static_cast<std::size_t>(count) * 4);
        return;
    }
    // Mirrored: the frame pointer goes right while the source index goes left from `sx`, so the
    // pixels cannot be copied as one block.
    for (int i = 0; i < count; ++i, d += 4, --sx)
        std::memcpy(d, row + static_cast<std::size_t>(sx) * 4, 4);
}

}  // namespace

// The version is part of the key, so a rewritten texture misses here and goes through refresh. The
// returned pointer lies inside a map entry: other insertions leave it valid, but it ends when the
// entry is dropped by endFrame, forget or a refresh for a newer version of the texture.
const SoftSource* SoftCopyCache::prepare(const Texture& texture, const SDL_Rect& source, int w,
                                         int h) {
    const Key key{&texture, texture.getVersion(), source.x, source.y, source.w, source.h, w, h};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = refresh(texture, source, w, h, key);
        if (it == entries_.end())
            return nullptr;
    }
    // Stamped on hits and misses alike; endFrame measures age from this.
    it->second.lastFrame = frame_;
    return &it->second.source;
}

std::map<SoftCopyCache::Key, SoftCopyCache::Entry>::iterator SoftCopyCache::refresh(
    const Texture& texture, const SDL_Rect& source, int w, int h, const Key& key) {
    // Pictures of the texture's earlier pixels will not be drawn again, but the one of this
    // part at this size is brought up to date where the pixels changed.
    std::map<Key, Entry>::node_type earlier;
    // Keys sort by texture address first, so one texture's entries lie side by side and the walk
    // stops at the next texture.
    for (auto old = entries_.lower_bound(Key{&texture, 0, 0, 0, 0, 0, 0, 0});
         old != entries_.end() && std::get<0>(old->first) == &texture;) {
        // Pictures of the present version are other parts or sizes, still good to draw.
        if (std::get<1>(old->first) == texture.getVersion()) {
            ++old;
            continue;
        }
        // Taken before `old` leaves the map, after which it could no longer be advanced.
        const auto next = std::next(old);
        const bool same =
            std::tie(std::get<2>(old->first), std::get<3>(old->first), std::get<4>(old->first),
                     std::get<5>(old->first), std::get<6>(old->first), std::get<7>(old->first)) ==
            std::tie(source.x, source.y, source.w, source.h, w, h);
        // Extracting keeps the entry's buffers alive and still counted in scaledBytes_; further
        // matches are erased.
        if (same && earlier.empty()) {
            earlier = entries_.extract(old);
        } else {
            scaledBytes_ -= old->second.source.scaled.size();
            entries_.erase(old);
        }
        old = next;
    }
    // Known when the texture says where it changed and is still scaled the same way.
    SDL_Rect changed{0, 0, 0, 0};
    // The version in the old key tells changedSince where to count from. A switch between linear
    // and nearest scaling alters pixels outside the changed part, so it forces a whole
    // preparation.
    const bool known = !earlier.empty() && earlier.mapped().smooth == texture.isAntiAlias() &&
                       texture.changedSince(std::get<1>(earlier.key()), changed);
    std::map<Key, Entry>::iterator it;
    if (earlier.empty()) {
        it = entries_.try_emplace(key).first;
    } else {
        // A key can be changed only while its node is outside the map. prepare has just missed
        // this key, so the insertion finds no duplicate.
        earlier.key() = key;
        it = entries_.insert(std::move(earlier)).position;
    }
    SoftSource& s = it->second.source;
    const bool scaled = w != source.w || h != source.h;
    // The size is part of the match, so the scaled buffer keeps its length and scaledBytes_ needs
    // no change.
    if (known) {
        updatePart(s, texture, source, changed);
        return it;
    }
    // Takes off what a reused entry still counted, zero for a new one; the new size is added only
    // once scaling succeeds.
    scaledBytes_ -= s.scaled.size();
    it->second.smooth = texture.isAntiAlias();
    s.width = w;
    s.height = h;
    if (scaled) {
        if (!stretch(texture, source, w, h, s.scaled)) {
            // Removes the entry that was made or moved above, so a later prepare does not find a
            // picture without pixels.
            entries_.erase(it);
            return entries_.end();
        }
        scaledBytes_ += s.scaled.size();
        // Read after stretch, whose resize may move the buffer.
        s.pixels = s.scaled.data();
        s.pitch = static_cast<std::size_t>(w) * 4;
    } else {
        s.scaled.clear();
        // Unscaled pictures point straight into the texture's image, so a row step is the full
        // image width, not the part's.
        s.pitch = static_cast<std::size_t>(texture.getImage().width) * 4;
        s.pixels = sourcePixels(texture, source);
    }
    scan(s);
    ++prepared_;
    return it;
}

// Works in the part's coordinates: a change at (110, 60) in a part starting at (100, 50) is at
// (10, 10), and one to the left of the part has a negative x. The reach then says which output
// pixels depend on it.
void SoftCopyCache::updatePart(SoftSource& s, const Texture& texture, const SDL_Rect& source,
                               const SDL_Rect& changed) {
    // The change in the part's own pixels.
    const SDL_Rect local{changed.x - source.x, changed.y - source.y, changed.w, changed.h};
    const bool scaled = s.width != source.w || s.height != source.h;
    const StretchSize size = sizeOf(source, s.width, s.height);
    // Unscaled, each pixel is its own (nearest at equal sizes): the reach is the change, clipped.
    const SDL_Rect reach = stretchReach(size, local, scaled && texture.isAntiAlias());
    // The change lies outside this part, so the pixels and runs still hold and nothing is counted
    // as updated.
    if (reach.w <= 0 || reach.h <= 0)
        return;
    if (scaled) {
        stretchPart(sourcePixels(texture, source),
                    static_cast<std::size_t>(texture.getImage().width) * 4, s.scaled.data(),
                    s.pitch, size, reach, texture.isAntiAlias());
    } else {
        s.pixels = sourcePixels(texture, source);
    }
    // Runs are stored per row, so the touched rows are scanned over their full width even when the
    // reach is narrow.
    rescan(s, reach.y, reach.y + reach.h, rescanned_);
    ++updated_;
}

void SoftCopyCache::endFrame() {
    auto drop = [this](std::map<Key, Entry>::iterator it) {
        scaledBytes_ -= it->second.source.scaled.size();
        return entries_.erase(it);
    };
    // A picture last drawn in frame 10 is dropped at the end of frame 130, as 10 + 120 <= 130.
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.lastFrame + kKeepFrames <= frame_ ? drop(it) : std::next(it);
    // Only scaled copies count. Two of 1920 x 1080 take 16588800 bytes and fit within the 16777216
    // allowed; a third makes the oldest go.
    while (scaledBytes_ > kKeepBytes) {
        // The one unused longest (never one of this frame's while older ones are there).
        auto oldest = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.lastFrame < oldest->second.lastFrame)
                oldest = it;
        }
        // When even the oldest was drawn this frame, all of them were, so they stay although the
        // total is over the limit.
        if (oldest == entries_.end() || oldest->second.lastFrame == frame_)
            break;
        drop(oldest);
    }
    // Advanced last, so the comparisons above refer to the frame that is ending.
    ++frame_;
}

// Must run before the texture is destroyed: keys hold its bare address, which a later texture
// could receive, and unscaled pictures point into its pixels.
void SoftCopyCache::forget(const Texture* texture) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (std::get<0>(it->first) == texture) {
            scaledBytes_ -= it->second.source.scaled.size();
            it = entries_.erase(it);
        } else {
            it = std::next(it);
        }
    }
}

// The rows of `visible` must lie within the picture's own rows, because `sy` indexes `rows`
// without a check; columns are cut to each run below.
void blendSoftCopy(const SoftSource& s, SDL_Surface* frame, int x0, int y0, const SDL_Rect& visible,
                   bool flipX, bool flipY, SDL_Color color, bool additive) {
    const bool plain = (color.r & color.g & color.b & color.a) == 255;
    const int dir = flipX ? -1 : 1;
    const int vx0 = visible.x, vx1 = visible.x + visible.w;
    const BlendRowFunction blend = blendRowFor(dir, color, additive);
    const std::uint8_t mod[4] = {color.r, color.g, color.b, color.a};
    SDL_LockSurface(frame);
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        // Flipped, the top frame row shows the last picture row: with height 5, y - y0 = 0 gives
        // 4.
        const int sy = flipY ? s.height - 1 - (y - y0) : y - y0;
        const std::uint8_t* row = s.pixels + static_cast<std::size_t>(sy) * s.pitch;
        std::uint8_t* line =
            static_cast<std::uint8_t*>(frame->pixels) + static_cast<std::size_t>(y) * frame->pitch;
        const std::uint32_t last = s.rows[static_cast<std::size_t>(sy) + 1];
        for (std::uint32_t i = s.rows[static_cast<std::size_t>(sy)]; i < last; ++i) {
            const SoftSource::Span& span = s.spans[i];
            if (span.kind == SoftSource::Run::Clear)
                continue;
            // The run's pixels in the frame, cut to the visible part.
            int from = flipX ? x0 + s.width - span.end : x0 + span.begin;
            // Mirroring swaps a run's ends. With x0 = 100 and width 10, the run 2 to 5 covers
            // frame pixels 105 to 108.
            int to = flipX ? x0 + s.width - span.begin : x0 + span.end;
            from = std::max(from, vx0);
            to = std::min(to, vx1);
            if (from >= to)
                continue;
            // The source pixel under `from`, worked out after clipping. In that mirrored case 10 -
            // 1 - 5 = 4, and the row is then read as 4, 3, 2.
            const int sx = flipX ? s.width - 1 - (from - x0) : from - x0;
            std::uint8_t* d = line + static_cast<std::size_t>(from) * 4;
            // A tint changes opaque pixels and additive drawing needs the frame's values, so only
            // plain blending may copy.
            if (span.kind == SoftSource::Run::Opaque && plain && !additive) {
                copyPixels(row, sx, dir, d, to - from);
            } else {
                blend(row + static_cast<std::ptrdiff_t>(sx) * 4, d, to - from, mod);
            }
        }
    }
    SDL_UnlockSurface(frame);
}

void fillSoftRect(SDL_Surface* frame, const SDL_Rect& visible, SDL_Color color, bool additive) {
    // Alpha 0 leaves the frame unchanged in both modes.
    if (color.a == 0 || visible.w <= 0)
        return;
    // The white picture's pixel under the colour is the colour itself: blended as one colour.
    const std::uint8_t pixel[4] = {color.r, color.g, color.b, color.a};
    const std::uint8_t plain[4] = {255, 255, 255, 255};
    // Step 0 rereads the same 4 bytes for the whole row. White selects the untinted loops, as the
    // colour is already in the pixel and must not be multiplied in twice.
    const BlendRowFunction blend = blendRowFor(0, SDL_Color{255, 255, 255, 255}, additive);
    const std::size_t bytes = static_cast<std::size_t>(visible.w) * 4;
    SDL_LockSurface(frame);
    const std::uint8_t* first = nullptr;
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        std::uint8_t* d = static_cast<std::uint8_t*>(frame->pixels) +
                          static_cast<std::size_t>(y) * frame->pitch +
                          static_cast<std::size_t>(visible.x) * 4;
        // These results depend on what each frame row already holds, so no row can be copied from
        // another.
        if (color.a != 255 || additive) {
            blend(pixel, d, visible.w, plain);
        } else if (first) {
            // An opaque colour: every row is the first one.
            std::memcpy(d, first, bytes);
        } else {
            // Only the first row is written pixel by pixel; the rows after it are copied from it
            // whole.
            for (std::size_t i = 0; i < bytes; i += 4)
                std::memcpy(d + i, pixel, 4);
            first = d;
        }
    }
    SDL_UnlockSurface(frame);
}

}  // namespace engine
