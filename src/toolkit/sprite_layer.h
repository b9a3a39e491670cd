#pragma once

// SpriteLayer: a Layer showing one sprite, positioned by its centre, that can follow the finger.
//
//   auto card = SpriteLayer::create("cards/back.png");   // takes the picture's size
//   card->moveOnTouch = true;                             // drag it
//   card->moveBounds = engine::Rect(0, 0, 640, 480);      // world rectangle it stays inside
//   card->restoreOnTouchEnded = true;                     // glides back when released
//   root->addChild(card);
//   root->addToTouchResponders(card);
//
// create(): no sprite, default size; create(path or sprite): with that sprite;
// create(width, height): no sprite, that content size; any other argument count: as create().
// The sprite is the child with tag `kSpriteTag` at z-order 0.

#include <memory>
#include <optional>

#include "engine/math.h"
#include "toolkit/layer.h"
#include "toolkit/sprite_source.h"
#include "toolkit/toolkit_tags.h"

namespace engine {
class Sprite;
}

class SpriteLayer : public Layer {
  public:
    static constexpr int kSpriteTag = toolkit_tag::layerSprite;

    static std::shared_ptr<SpriteLayer> create();
    static std::shared_ptr<SpriteLayer> create(const SpriteSource& source);
    static std::shared_ptr<SpriteLayer> create(float width, float height);
    template <class A, class B, class C, class... Rest>
    static std::shared_ptr<SpriteLayer> create(A&&, B&&, C&&, Rest&&...) {
        return create();
    }

    SpriteLayer();

    // setSprite on a layer without a sprite gives the layer the sprite's size.
    bool autosize = true;
    // The layer follows the finger during a touch sequence.
    bool moveOnTouch = false;
    // While dragging, keep the finger at `moveOnTouchCenterOffset` from the centre instead of
    // keeping the grab offset.
    bool moveOnTouchAutoCenter = false;
    // The finger's place relative to the centre, in unscaled layer units.
    engine::Vec2 moveOnTouchCenterOffset{0.0f, 0.0f};
    // At the end of a drag, glide back to `originalPosition` (0.2 s, not hittable meanwhile).
    bool restoreOnTouchEnded = false;
    // Each drag start records the current position as `originalPosition`.
    bool autoChangeOriginalPosition = true;
    std::optional<engine::Vec2> originalPosition;
    // World rectangle that the dragged layer's box stays inside (and where it is left when it
    // does not glide back).
    std::optional<engine::Rect> moveBounds;

    // A new sprite takes the old one's place (the layer keeps its size); the first sprite, with
    // `autosize`, gives the layer its size and is centred in it.
    virtual void setSprite(const SpriteSource& source);
    std::shared_ptr<engine::Sprite> getSprite() const;

    bool onTouchBegan(float x, float y) override;
    void onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    void applyLayoutImage(const LayoutRecord& record) override;

  protected:
    // The world point in the parent's coordinates.
    engine::Vec2 toParentSpace(float x, float y) const;

  private:
    // moveOnTouchCenterOffset at the layer's current scale.
    engine::Vec2 scaledCenterOffset() const;
    // The centre moved so that the layer's box lies inside moveBounds, when it has some.
    engine::Vec2 insideMoveBounds(engine::Vec2 centre) const;

    engine::Vec2 _grabOffset{0.0f, 0.0f};
};
