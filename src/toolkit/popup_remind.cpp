#include <memory>

#include "core/canvas.h"
#include "core/device.h"
#include "engine/log.h"
#include "toolkit/button_layer.h"
#include "toolkit/config_popup.h"
#include "toolkit/sprite_layer.h"
#include "toolkit/toolkit_tags.h"

namespace config_popup {

namespace {

struct RemindPictures {
    std::string background = "menu/remind/bg.png";
    std::string yes = "menu/remind/1.png";
    std::string no = "menu/remind/2.png";
};

constexpr const char* kButtonSound = "sfx/common/share close.mp3";
// The background on the dark layer, the buttons on it; a button's touch priority is its z.
constexpr int kBackgroundZ = 1;
constexpr int kButtonZ = 1;

// The list counts as a whole: its order is background, yes, no, and another length, even an empty
// list, is logged and gives the three default pictures.
RemindPictures picturesFrom(const std::optional<std::vector<std::string>>& list) {
    RemindPictures pictures;
    if (!list) {
        return pictures;
    }
    if (list->size() != 3) {
        engine::log("createRemind: %zu pictures given, 3 expected; using the default art",
                    list->size());
        return pictures;
    }
    return {(*list)[0], (*list)[1], (*list)[2]};
}

}  // namespace

std::shared_ptr<Layer> createRemind(G::PopupClose close, AnswerCallback answer,
                                    const std::optional<std::vector<std::string>>& pictures) {
    const RemindPictures art = picturesFrom(pictures);
    auto popup = createFullScreenDarkLayer();

    // Answer first, then close: the caller acts on the answer while the popup is still there.
    auto shared = std::make_shared<std::pair<G::PopupClose, AnswerCallback>>(std::move(close),
                                                                             std::move(answer));
    auto answerWith = [shared](const char* text) {
        return attributesFor<ButtonLayer>([shared, text](ButtonLayer& button) {
            button.touchSound = kButtonSound;
            button.clickHandler = [shared, text](ButtonLayer&) {
                if (shared->second) {
                    shared->second(text);
                }
                if (shared->first) {
                    shared->first();
                }
            };
        });
    };

    auto background = SpriteLayer::create(art.background);
    // The presenter centres the canvas-sized popup on the canvas, which is centred in the
    // visible area: the popup's own centre is the visible area's centre.
    background->setPosition({G::canvasSize.width / 2.0f, G::canvasSize.height / 2.0f});
    popup->addChild(background, kBackgroundZ, popup_tag::panel);
    popup->addToTouchResponders(background);
    background->layout({
        {.cls = layoutClass<ButtonLayer>,
         .image = art.no,
         .x = 92,
         .y = 62,
         .z = kButtonZ,
         .tag = popup_tag::no,
         .touch = kButtonZ,
         .attributes = answerWith(kAnswerNo)},
        {.cls = layoutClass<ButtonLayer>,
         .image = art.yes,
         .x = 286,
         .y = 62,
         .z = kButtonZ,
         .tag = popup_tag::yes,
         .touch = kButtonZ,
         .attributes = answerWith(kAnswerYes)},
    });
    return popup;
}

}  // namespace config_popup
