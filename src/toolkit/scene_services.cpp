/*
 * Gives the screens shared helpers for popups, preloading, muting, image files and rectangles.
 * showPopup passes a close callback to the factory, then places the result over the parent and
 * lists it for touches; the callback later undoes those steps. saveImageFile borrows a node,
 * changes its scale and position for one off-screen drawing and restores them before it writes the
 * file. soundMute changes the audio volumes and the shared flag together.
 */
#include "toolkit/scene_services.h"

#include <cmath>

#include "core/ads_popup_manager.h"
#include "core/canvas.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/clock.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render_texture.h"
#include "engine/texture_cache.h"
#include "toolkit/layer.h"

namespace G {

namespace {
constexpr const char* kPopupCloseKey = "G.showPopup.close";
}

std::shared_ptr<Layer> showPopup(const PopupFactory& factory, const std::shared_ptr<Layer>& parent,
                                 std::optional<bool> hideBanner) {
    if (!factory || !parent) {
        engine::log("showPopup: no %s", factory ? "parent layer" : "popup factory");
        return nullptr;
    }
    // Settled once, before anything is changed, and copied into the callback, so closing brings
    // the banner back exactly when opening asked to hide it.
    const bool hide = hideBanner ? *hideBanner : AdsPopupManager::sharedManager().bannerIsShowing();

    // The close callback is handed out before the popup exists.
    auto popupRef = std::make_shared<std::weak_ptr<Layer>>();
    // Copies of the callback share this flag and popupRef, so a second call through another copy
    // finds it set and schedules nothing.
    auto closed = std::make_shared<bool>(false);
    std::weak_ptr<Layer> weakParent = parent;
    PopupClose close = [popupRef, closed, weakParent, hide] {
        // Nothing can be locked while the factory is still running, so a close call made in there
        // has no effect; the same holds once the popup is destroyed.
        auto popup = popupRef->lock();
        if (!popup || *closed) {
            return;
        }
        *closed = true;
        Layer* raw = popup.get();
        // Removal waits 0.1 s instead of happening inside the call, which may come from a button
        // within the popup itself.
        popup->scheduleOnce(
            [raw, weakParent, hide](float) {
                // Holds the popup through the removal, since removeFromParent may drop the last
                // other reference.
                auto self = std::static_pointer_cast<Layer>(raw->shared_from_this());
                if (auto owner = weakParent.lock()) {
                    owner->removeFromTouchResponders(self);
                }
                self->removeFromParent();
                if (hide) {
                    AdsPopupManager::sharedManager().showBannerAd();
                }
            },
            0.1f, kPopupCloseKey);
    };

    std::shared_ptr<Layer> popup = factory(close);
    // A null result returns before the parent or the banner is touched.
    if (!popup) {
        engine::log("showPopup: the factory made no popup");
        return nullptr;
    }
    *popupRef = popup;

    // On the canvas centre, whatever the parent's own place: a scene's root lies at the canvas
    // origin or at 0 (the journey map, the care scene), which differ on a screen taller than the
    // canvas.
    popup->setPosition(parent->convertToNodeSpace(canvasCenter));
    popup->setTouchPriority(kPopupPriority);
    parent->addChild(popup, kPopupPriority);
    parent->addToTouchResponders(popup);
    if (hide) {
        AdsPopupManager::sharedManager().hideBannerAd();
    }
    popup->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f),
                                              engine::ScaleTo::create(0.1f, 1.0f)));
    return popup;
}

// An absent list is skipped and counts 0. Images count only when a non-empty texture comes back;
// sounds and music are counted per request, since no result of their preload is looked at.
void loadResources(const PathList& images, const PathList& sounds, const PathList& musics) {
    const double start = engine::wallClock();
    int imageCount = 0;
    int soundCount = 0;
    int musicCount = 0;
    if (images) {
        for (const std::string& path : *images) {
            auto texture = engine::TextureCache::getInstance().addImage(path);
            if (texture && !texture->isEmpty()) {
                ++imageCount;
            }
        }
    }
    auto& audio = engine::AudioEngine::getInstance();
    if (sounds) {
        for (const std::string& path : *sounds) {
            audio.preloadEffect(path);
            ++soundCount;
        }
    }
    if (musics) {
        for (const std::string& path : *musics) {
            audio.preloadBackgroundMusic(path);
            ++musicCount;
        }
    }
    engine::log("loaded %d images, %d sounds and %d musics in %.2f seconds", imageCount, soundCount,
                musicCount, engine::wallClock() - start);
}

void soundMute(bool mute) {
    auto& audio = engine::AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(mute ? 0.0f : defaultMusicVolume);
    audio.setEffectsVolume(mute ? 0.0f : defaultEffectsVolume);
    isSoundMute = mute;
}

std::optional<std::string> saveImageFile(const std::shared_ptr<engine::Node>& node,
                                         const std::string& fileName) {
    if (!node || canvasScaleFactor <= 0.0f) {
        engine::log("saveImageFile: %s", node ? "the canvas is not set" : "no node");
        return std::nullopt;
    }
    // Checked before any drawing: only a plain name inside the writable directory.
    if (engine::FileUtils::getInstance().writablePathFor(fileName).empty()) {
        engine::log("saveImageFile: refusing \"%s\"", fileName.c_str());
        return std::nullopt;
    }
    const float f = canvasScaleFactor;
    // Canvas points divided by the scale factor: a 640x960 canvas at 0.5 gives a picture of
    // 1280x1920.
    const int width = static_cast<int>(std::lround(canvasSize.width / f));
    const int height = static_cast<int>(std::lround(canvasSize.height / f));
    auto target = engine::RenderTexture::create(width, height);
    if (!target) {
        return std::nullopt;
    }

    const float scaleX = node->getScaleX();
    const float scaleY = node->getScaleY();
    const engine::Vec2 position = node->getPosition();
    // The node's middle on the picture's middle, however the node is placed: a sprite layer by
    // its centre, a plain layer by its lower-left corner.
    const float scale = 1.0f / f;
    // For a 640x960 node on a 1280x1920 picture the scale is 2. A centre anchor (320, 480) gives
    // place (640, 960), the picture's middle; if the node ignores its anchor for positioning, the
    // anchor is taken off, giving (320, 480).
    const engine::Size size = node->getContentSize();
    const engine::Vec2 anchor = node->getAnchorPointInPoints();
    engine::Vec2 place{static_cast<float>(width) / 2.0f - scale * (size.width / 2.0f - anchor.x),
                       static_cast<float>(height) / 2.0f - scale * (size.height / 2.0f - anchor.y)};
    if (node->isIgnoreAnchorPointForPosition()) {
        place = place - anchor;
    }
    // Replaces whatever scale the node had, so its own scaling does not show in the file; its
    // rotation is left as it is.
    node->setScale(scale);
    node->setPosition(place);
    target->beginWithClear(engine::Color4B(0, 0, 0, 0));
    target->drawNode(*node);
    target->end();
    node->setScale(scaleX, scaleY);
    node->setPosition(position);

    // Written into the writable directory; the format follows the name (".jpg": JPEG).
    const std::string path = target->saveToFile(fileName);
    if (path.empty()) {
        engine::log("saveImageFile: could not write \"%s\"", fileName.c_str());
        return std::nullopt;
    }
    return path;
}

engine::Rect nodeWorldRect(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 lowerLeft = node.convertToWorldSpace({0.0f, 0.0f});
    const engine::Vec2 upperRight = node.convertToWorldSpace({size.width, size.height});
    return {lowerLeft, engine::Size(upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y)};
}

// For a 100x40 node at (200, 300) this is (150, 280, 100, 40); scale, rotation and anchor are not
// taken into account.
engine::Rect nodeRect(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 position = node.getPosition();
    return {position.x - size.width / 2.0f, position.y - size.height / 2.0f, size.width,
            size.height};
}

}  // namespace G
