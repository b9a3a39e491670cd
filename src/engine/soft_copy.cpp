#include "engine/soft_copy.h"

#include <algorithm>
#include <cstring>

#include "engine/log.h"
#include "engine/soft_blend.h"
#include "engine/texture.h"

namespace engine {

namespace {

// Opaque or clear runs shorter than this are blended pixel by pixel with their neighbours:
// a run's bookkeeping costs more than it saves.
constexpr int kShortestRun = 8;

SoftSource::Run classify(std::uint8_t alpha) {
    return alpha == 0 ? SoftSource::Run::Clear
                      : (alpha == 255 ? SoftSource::Run::Opaque : SoftSource::Run::Mixed);
}

// One row's runs, appended to `spans`.
void scanRow(const std::uint8_t* row, int width, std::vector<SoftSource::Span>& spans) {
    const std::size_t first = spans.size();
    for (int x = 0; x < width;) {
        const SoftSource::Run kind = classify(row[x * 4 + 3]);
        int end = x + 1;
        while (end < width && classify(row[end * 4 + 3]) == kind)
            ++end;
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

// The source part scaled to w x h into `out` with SDL's stretchers (linear when the texture is
// smooth); false (logged) on failure.
bool stretch(const Texture& texture, const SDL_Rect& source, int w, int h,
             std::vector<std::uint8_t>& out) {
    const Image& image = texture.getImage();
    out.resize(static_cast<std::size_t>(w) * h * 4);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormatFrom(out.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect src = source;
    SDL_Rect all{0, 0, w, h};
    const int rc = !from || !to            ? -1
                   : texture.isAntiAlias() ? SDL_SoftStretchLinear(from, &src, to, &all)
                                           : SDL_SoftStretch(from, &src, to, &all);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (rc != 0) {
        log("renderer: cannot scale \"%s\" (%s)", texture.getKey().c_str(), SDL_GetError());
        return false;
    }
    return true;
}

// Opaque source pixels under a plain colour: the frame takes them as they are.
void copyPixels(const std::uint8_t* row, int sx, int dir, std::uint8_t* d, int count) {
    if (dir > 0) {
        std::memcpy(d, row + static_cast<std::size_t>(sx) * 4, static_cast<std::size_t>(count) * 4);
        return;
    }
    for (int i = 0; i < count; ++i, d += 4, --sx)
        std::memcpy(d, row + static_cast<std::size_t>(sx) * 4, 4);
}

}  // namespace

const SoftSource* SoftCopyCache::prepare(const Texture& texture, const SDL_Rect& source, int w,
                                         int h) {
    const Key key{&texture, texture.getVersion(), source.x, source.y, source.w, source.h, w, h};
    auto [it, added] = entries_.try_emplace(key);
    if (added) {
        // Pictures of the texture's earlier pixels will not be drawn again.
        for (auto old = entries_.lower_bound(Key{&texture, 0, 0, 0, 0, 0, 0, 0});
             old != entries_.end() && std::get<0>(old->first) == &texture;) {
            if (std::get<1>(old->first) != texture.getVersion()) {
                scaledBytes_ -= old->second.source.scaled.size();
                old = entries_.erase(old);
            } else {
                ++old;
            }
        }
        SoftSource& s = it->second.source;
        s.width = w;
        s.height = h;
        if (w != source.w || h != source.h) {
            if (!stretch(texture, source, w, h, s.scaled)) {
                entries_.erase(it);
                return nullptr;
            }
            scaledBytes_ += s.scaled.size();
            s.pixels = s.scaled.data();
            s.pitch = static_cast<std::size_t>(w) * 4;
        } else {
            const Image& image = texture.getImage();
            s.pitch = static_cast<std::size_t>(image.width) * 4;
            s.pixels = image.pixels.data() + static_cast<std::size_t>(source.y) * s.pitch +
                       static_cast<std::size_t>(source.x) * 4;
        }
        scan(s);
        ++prepared_;
    }
    it->second.lastFrame = frame_;
    return &it->second.source;
}

void SoftCopyCache::endFrame() {
    auto drop = [this](std::map<Key, Entry>::iterator it) {
        scaledBytes_ -= it->second.source.scaled.size();
        return entries_.erase(it);
    };
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.lastFrame + kKeepFrames <= frame_ ? drop(it) : std::next(it);
    while (scaledBytes_ > kKeepBytes) {
        // The one unused longest (never one of this frame's while older ones are there).
        auto oldest = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.lastFrame < oldest->second.lastFrame)
                oldest = it;
        }
        if (oldest == entries_.end() || oldest->second.lastFrame == frame_)
            break;
        drop(oldest);
    }
    ++frame_;
}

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

void blendSoftCopy(const SoftSource& s, SDL_Surface* frame, int x0, int y0, const SDL_Rect& visible,
                   bool flipX, bool flipY, SDL_Color color, bool additive) {
    const bool plain = (color.r & color.g & color.b & color.a) == 255;
    const int dir = flipX ? -1 : 1;
    const int vx0 = visible.x, vx1 = visible.x + visible.w;
    const BlendRowFunction blend = blendRowFor(dir, color, additive);
    const std::uint8_t mod[4] = {color.r, color.g, color.b, color.a};
    SDL_LockSurface(frame);
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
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
            int to = flipX ? x0 + s.width - span.begin : x0 + span.end;
            from = std::max(from, vx0);
            to = std::min(to, vx1);
            if (from >= to)
                continue;
            const int sx = flipX ? s.width - 1 - (from - x0) : from - x0;
            std::uint8_t* d = line + static_cast<std::size_t>(from) * 4;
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
    if (color.a == 0 || visible.w <= 0)
        return;
    // The white picture's pixel under the colour is the colour itself: blended as one colour.
    const std::uint8_t pixel[4] = {color.r, color.g, color.b, color.a};
    const std::uint8_t plain[4] = {255, 255, 255, 255};
    const BlendRowFunction blend = blendRowFor(0, SDL_Color{255, 255, 255, 255}, additive);
    const std::size_t bytes = static_cast<std::size_t>(visible.w) * 4;
    SDL_LockSurface(frame);
    const std::uint8_t* first = nullptr;
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        std::uint8_t* d = static_cast<std::uint8_t*>(frame->pixels) +
                          static_cast<std::size_t>(y) * frame->pitch +
                          static_cast<std::size_t>(visible.x) * 4;
        if (color.a != 255 || additive) {
            blend(pixel, d, visible.w, plain);
        } else if (first) {
            // An opaque colour: every row is the first one.
            std::memcpy(d, first, bytes);
        } else {
            for (std::size_t i = 0; i < bytes; i += 4)
                std::memcpy(d + i, pixel, 4);
            first = d;
        }
    }
    SDL_UnlockSurface(frame);
}

}  // namespace engine
