/*
 * Gathers changed rectangles, clipped to the frame, and joins them until none overlap and the
 * count is within the limit. reset() has to come first, because add() clips against the frame size
 * it sets. whole() then weighs the covered area against the frame.
 */
#include "engine/dirty_region.h"

#include <cstdint>

namespace engine {

namespace {

// Widened before multiplying, so large frames can't overflow int.
std::int64_t area(const SDL_Rect& r) {
    return static_cast<std::int64_t>(r.w) * r.h;
}

SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

}  // namespace

void DirtyRegion::reset(int frameWidth, int frameHeight) {
    frame_ = SDL_Rect{0, 0, frameWidth, frameHeight};
    rects_.clear();
    whole_ = false;
}

void DirtyRegion::addWhole() {
    whole_ = true;
}

void DirtyRegion::add(const SDL_Rect& rect) {
    if (whole_)
        return;
    SDL_Rect r;
    if (SDL_IntersectRect(&rect, &frame_, &r) != SDL_TRUE)
        return;
    rects_.push_back(r);
    mergeOverlapping();
    while (static_cast<int>(rects_.size()) > kMaxRects) {
        // Join the two whose union adds the least area to what they cover.
        std::size_t bestA = 0, bestB = 1;
        std::int64_t bestWaste = INT64_MAX;
        for (std::size_t a = 0; a < rects_.size(); ++a) {
            for (std::size_t b = a + 1; b < rects_.size(); ++b) {
                // Two 10x10 rectangles with a 10 pixel gap side by side join to 30x10, a waste of
                // 100.
                const std::int64_t waste =
                    area(joined(rects_[a], rects_[b])) - area(rects_[a]) - area(rects_[b]);
                if (waste < bestWaste) {
                    bestWaste = waste;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        rects_[bestA] = joined(rects_[bestA], rects_[bestB]);
        // bestB is always the higher index, so erasing it leaves bestA in place.
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
        mergeOverlapping();
    }
}

void DirtyRegion::mergeOverlapping() {
    // Overlapping rectangles would draw their common part twice: they become one.
    for (bool merged = true; merged;) {
        // Each join starts the search over, since the grown rectangle may now reach ones already
        // passed; every join removes one, so this ends.
        merged = false;
        for (std::size_t a = 0; a < rects_.size() && !merged; ++a) {
            for (std::size_t b = a + 1; b < rects_.size(); ++b) {
                if (SDL_HasIntersection(&rects_[a], &rects_[b]) == SDL_TRUE) {
                    rects_[a] = joined(rects_[a], rects_[b]);
                    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                    break;
                }
            }
        }
    }
}

bool DirtyRegion::whole() const {
    if (whole_)
        return true;
    // The rectangles don't overlap after add(), so no pixel counts twice. Exactly half the frame
    // is not yet whole.
    std::int64_t covered = 0;
    for (const SDL_Rect& r : rects_)
        covered += area(r);
    return static_cast<double>(covered) > kWholeShare * static_cast<double>(area(frame_));
}

}  // namespace engine
