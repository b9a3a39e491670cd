#pragma once
// The part of a frame that changed since the frame shown: a few rectangles that together cover
// every pixel that may differ, or the whole frame when drawing it anew is the cheaper way.
// Fed with the bounds of what was drawn before and what is drawn now where the two frames'
// draw lists differ (changedItems finds those).

#include <SDL.h>

#include <vector>

namespace engine {

class DirtyRegion {
  public:
    // Past this many rectangles the two that waste the least area when joined become one:
    // every rectangle is drawn and shown on its own, walking the whole draw list each time.
    static constexpr int kMaxRects = 8;
    // Past this share of the frame the whole frame is drawn: each rectangle draws the pictures
    // that meet it again (a background under all of them), and a few rectangles covering half
    // the frame cost about what one pass over all of it costs.
    static constexpr double kWholeShare = 0.5;

    // Starts empty over a frame of that size.
    void reset(int frameWidth, int frameHeight);
    // Adds a rectangle of the frame (clipped to it; an empty one adds nothing).
    void add(const SDL_Rect& rect);
    // Marks the whole frame changed.
    void addWhole();

    // True when the whole frame is to be drawn (marked, or the rectangles cover more than
    // kWholeShare of it).
    bool whole() const;
    bool empty() const { return !whole_ && rects_.empty(); }
    // The changed rectangles (disjoint or not; never more than kMaxRects), when not whole.
    const std::vector<SDL_Rect>& rects() const { return rects_; }

  private:
    void mergeOverlapping();
    SDL_Rect frame_{0, 0, 0, 0};
    std::vector<SDL_Rect> rects_;
    bool whole_ = false;
};

// Compares the list shown (`before` items) with the one queued (`after` items): the items both
// lists start and end with alike are skipped; between them the items are compared pair by pair
// when both parts have the same length, else every one of them counts as changed.
// same(i, j) tells whether item i of the queued list equals item j of the shown one;
// changed(shown, queued) is called for each pair compared that differs, and with -1 for the
// other for each item between the common ends otherwise.
template <typename Same, typename Changed>
void changedItems(int before, int after, Same same, Changed changed) {
    int head = 0;
    while (head < before && head < after && same(head, head))
        ++head;
    int tail = 0;
    while (tail < before - head && tail < after - head && same(after - 1 - tail, before - 1 - tail))
        ++tail;
    const int oldCount = before - head - tail;
    const int newCount = after - head - tail;
    if (oldCount == newCount) {
        for (int k = head; k < head + newCount; ++k) {
            if (!same(k, k))
                changed(k, k);
        }
        return;
    }
    for (int k = head; k < head + oldCount; ++k)
        changed(k, -1);
    for (int k = head; k < head + newCount; ++k)
        changed(-1, k);
}

}  // namespace engine
