/*
 * Takes a picture of a scene node and opens the photo popup with it, and asks for confirmation
 * before the map. The picture is made by moving and scaling the live node for one off-screen draw
 * and then putting its values back, so the node must stay untouched between those steps.
 */
#include "dress/scene_popups.h"

#include <cmath>

#include "core/canvas.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render_texture.h"
#include "toolkit/config_popup.h"
#include "toolkit/layer.h"

namespace dress_popups {

namespace {

// Null (logged) when the canvas is not set or the picture cannot be made.
std::shared_ptr<engine::RenderTexture> renderAtScreenPlace(engine::Node& node) {
    const float f = G::canvasScaleFactor;
    if (f <= 0.0f) {
        engine::log("render: the canvas is not set");
        return nullptr;
    }
    // Dividing by the factor turns canvas units into frame pixels: a width of 640 at a factor of
    // 0.5 gives 1280.
    const int width = static_cast<int>(std::lround(G::canvasSize.width / f));
    const int height = static_cast<int>(std::lround(G::canvasSize.height / f));
    auto target = engine::RenderTexture::create(width, height);
    if (!target) {
        return nullptr;
    }

    // The node's on-screen transform, from the canvas origin, in frame pixels; drawn as if the
    // node stood at the root with that transform. The scenes' nodes are not rotated.
    const engine::AffineTransform world = node.getNodeToWorldTransform();
    const float k = 1.0f / f;
    const float scaleX = node.getScaleX();
    const float scaleY = node.getScaleY();
    const engine::Vec2 position = node.getPosition();
    // The lengths of the matrix columns are the total scale, with the scales of the parents
    // included.
    const float worldScaleX = std::hypot(world.a, world.b);
    const float worldScaleY = std::hypot(world.c, world.d);
    const engine::Vec2 translation{(world.tx - G::canvasOrigin.x) * k,
                                   (world.ty - G::canvasOrigin.y) * k};
    node.setScale(worldScaleX * k, worldScaleY * k);
    const engine::Vec2 anchor = node.getAnchorPointInPoints();
    const engine::Vec2 offset = node.isIgnoreAnchorPointForPosition() ? anchor : engine::Vec2{};
    // Scaling happens around the anchor, so the anchor's scaled distance is added back. With a
    // translation of 10, an anchor of 100 and a scale of 0.5 the position is 60, or -40 when the
    // node ignores its anchor for positioning.
    node.setPosition({translation.x - offset.x + node.getScaleX() * anchor.x,
                      translation.y - offset.y + node.getScaleY() * anchor.y});

    target->beginWithClear(engine::Color4B(0, 0, 0, 0));
    target->drawNode(node);
    target->end();

    // The node is still part of the running scene, so its own scale and position must return.
    node.setScale(scaleX, scaleY);
    node.setPosition(position);
    return target;
}

}  // namespace

void showPhoto(const std::shared_ptr<Layer>& root, engine::Node& subject) {
    auto picture = renderAtScreenPlace(subject);
    if (!picture) {
        engine::log("photo: the picture could not be taken");
        return;
    }
    auto texture = picture->getTexture();
    G::showPopup(
        [texture](G::PopupClose close) {
            return config_popup::createSaveImage(texture, std::move(close));
        },
        root, true);
}

void askBeforeLeaving(const std::shared_ptr<Layer>& root, std::function<void()> onYes) {
    G::showPopup(
        [onYes = std::move(onYes)](G::PopupClose close) {
            // An answer other than yes, or an empty onYes, does nothing here.
            return config_popup::createRemind(std::move(close), [onYes](const std::string& answer) {
                if (answer == config_popup::kAnswerYes && onYes) {
                    onYes();
                }
            });
        },
        root, false);
}

}  // namespace dress_popups
