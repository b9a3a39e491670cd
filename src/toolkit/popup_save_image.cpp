/*
 * Builds the popup that shows a picture with the logo over it and offers to save the pair as a
 * photo. The picture and logo are composed in one canvas-sized layer, which is displayed shrunk
 * inside a frame but written to file on its own. Saving runs in steps: render the layer to a file,
 * hand it to the photo album, wait for the answer, show a message, then close. The close button
 * goes straight to the same close function.
 */
#include <memory>

#include "core/canvas.h"
#include "core/utils.h"
#include "core/value_pickers.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "toolkit/button_layer.h"
#include "toolkit/config_popup.h"
#include "toolkit/sprite_layer.h"
#include "toolkit/toolkit_tags.h"

namespace config_popup {

namespace {

constexpr const char* kPhotoFile = "screenshot.jpg";
constexpr const char* kLogo = "menu/share/logo.png";
constexpr const char* kSaveButton = "menu/share/1.png";
constexpr const char* kCloseButton = "menu/close-small.png";
constexpr const char* kSaveSound = "sfx/common/bottom icon click.mp3";
constexpr const char* kCloseSound = "sfx/common/share close.mp3";
constexpr float kMessageDelay = 0.2f;
constexpr float kHolderRaise = 20.5f;
constexpr float kButtonMargin = 14.0f;
// Inside the photo: the picture under the logo. On the popup: the frame, the holder of the photo,
// the save button, the close button on top; the close button takes touches before the save.
constexpr int kPictureZ = 0;
constexpr int kLogoZ = 1;
constexpr int kFrameZ = 1;
constexpr int kHolderZ = 2;
constexpr int kSaveZ = 3;
constexpr int kTopZ = 100;
constexpr int kSavePriority = 1;
constexpr int kClosePriority = 2;
constexpr const char* kMessageKey = "photo.savedMessage";

std::string framePicture() {
    return G::iOSValue<std::string>("menu/share/i4.png", "menu/share/i5.png",
                                    "menu/share/ipad.png");
}

// The picture centred in a canvas-sized layer, the logo in its lower-right corner.
std::shared_ptr<SpriteLayer> makePhotoLayer(const std::shared_ptr<engine::Texture>& picture) {
    const engine::Size canvas = G::canvasSize;
    auto photo = SpriteLayer::create(canvas.width, canvas.height);
    // A null or empty picture is only logged: the photo then holds the logo alone, and the popup
    // still opens.
    if (picture && !picture->isEmpty()) {
        // This changes the caller's own texture, not a copy.
        picture->setAntiAlias(true);
        auto sprite = engine::Sprite::createWithTexture(picture);
        const engine::Size size = picture->getContentSize();
        // Each axis has its own scale, so the picture fills the canvas even if its proportions
        // differ. A 1280 by 1920 texture on a 640 by 960 canvas gets 0.5 on both.
        sprite->setScaleX(canvas.width / size.width);
        sprite->setScaleY(canvas.height / size.height);
        sprite->setPosition({canvas.width / 2.0f, canvas.height / 2.0f});
        photo->addChild(sprite, kPictureZ);
    } else {
        engine::log("createSaveImage: no picture to show");
    }
    auto logo = engine::Sprite::create(kLogo);
    const engine::Size logoSize = logo->getContentSize();
    logo->setScale(G::iOSValue2(1.2f, 1.4f));
    // The size used here is the unscaled one, so the enlarged logo reaches into the margin: at
    // scale 1.2 and margin 50, a logo 100 wide ends 40 from the right edge.
    logo->setPosition({canvas.width - logoSize.width / 2.0f - G::iOSValue2(50.0f, 80.0f),
                       20.0f + logoSize.height / 2.0f});
    photo->addChild(logo, kLogoZ);
    return photo;
}

}  // namespace

std::shared_ptr<Layer> createSaveImage(const std::shared_ptr<engine::Texture>& picture,
                                       G::PopupClose close) {
    const engine::Size canvas = G::canvasSize;
    auto popup = createFullScreenDarkLayer();

    auto frame = SpriteLayer::create(framePicture());
    frame->setPosition({canvas.width / 2.0f, canvas.height / 2.0f});
    popup->addChild(frame, kFrameZ);

    // The photo sits in the frame through a shrinking holder; what is saved is the photo
    // layer alone, at the canvas size.
    auto holder = engine::Node::create();
    holder->setPosition({canvas.width / 2.0f, canvas.height / 2.0f + kHolderRaise});
    // Shrinking the holder leaves the photo's own scale at 1. At 0.84375 a photo 640 wide is shown
    // 540 wide.
    holder->setScale(G::iOSValue(0.84375f, 0.7453125f, 0.84375f));
    popup->addChild(holder, kHolderZ);
    auto photo = makePhotoLayer(picture);
    photo->setPosition({0.0f, 0.0f});
    holder->addChild(photo);

    // Both buttons and the delayed message use this one close function. It may be empty, so each
    // use tests it first.
    auto closeShared = std::make_shared<G::PopupClose>(std::move(close));
    // The popup owns the save button, and the button owns its handler; a strong pointer to the
    // popup in there would form a cycle and keep it alive.
    std::weak_ptr<SpriteLayer> weakPopup = popup;
    std::weak_ptr<SpriteLayer> weakPhoto = photo;

    auto save = ButtonLayer::create(kSaveButton);
    const engine::Size saveSize = save->getContentSize();
    // Half the button plus the margin puts its edges 14 from the corner: for a button 100 wide on
    // a 640 canvas the centre is at 576 and the right edge at 626.
    save->setPosition({canvas.width - saveSize.width / 2.0f - kButtonMargin,
                       saveSize.height / 2.0f + kButtonMargin});
    save->touchSound = kSaveSound;
    save->setTouchPriority(kSavePriority);
    save->clickHandler = [weakPopup, weakPhoto, closeShared](ButtonLayer&) {
        auto photoLayer = weakPhoto.lock();
        if (!photoLayer) {
            return;
        }
        const std::optional<std::string> path = G::saveImageFile(photoLayer, kPhotoFile);
        // On failure the popup stays open, so the player can tap save again.
        if (!path) {
            engine::log("createSaveImage: \"%s\" could not be written", kPhotoFile);
            return;
        }
        Utils::sharedUtils().saveToPhotosAlbum(
            *path, [weakPopup, closeShared](const std::string& result) {
                if (result != "saveToPhotosAlbumSuccess") {
                    engine::log("createSaveImage: the photo album answered \"%s\"", result.c_str());
                    return;
                }
                // The popup may have been closed before the album answers; then no message is
                // shown.
                auto popupLayer = weakPopup.lock();
                if (!popupLayer) {
                    return;
                }
                popupLayer->scheduleOnce(
                    [closeShared](float) {
                        Utils::sharedUtils().messageBox("Photo Saved!",
                                                        "Your image was saved to your Camera Roll!",
                                                        "Ok", [closeShared] {
                                                            // After a successful save the popup closes from the
                                                            // message's callback, not before.
                                                            if (*closeShared) {
                                                                (*closeShared)();
                                                            }
                                                        });
                    },
                    kMessageDelay, kMessageKey);
            });
    };
    popup->addChild(save, kSaveZ, popup_tag::photoSave);
    popup->addToTouchResponders(save);

    auto closeButton = ButtonLayer::create(kCloseButton);
    const engine::Size closeSize = closeButton->getContentSize();
    closeButton->setPosition({closeSize.width / 2.0f + kButtonMargin,
                              canvas.height - closeSize.height / 2.0f - kButtonMargin});
    closeButton->touchSound = kCloseSound;
    closeButton->setTouchPriority(kClosePriority);
    closeButton->clickHandler = [closeShared](ButtonLayer&) {
        if (*closeShared) {
            (*closeShared)();
        }
    };
    popup->addChild(closeButton, kTopZ, popup_tag::close);
    popup->addToTouchResponders(closeButton);
    return popup;
}

}  // namespace config_popup
