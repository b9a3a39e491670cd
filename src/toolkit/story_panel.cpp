/*
 * Slides a panel in from the right over its parent, with or without a dark layer, and takes it all
 * down again on closing. showStory describes a picture card with a close button and hands it to
 * showMove, which does the placing, the banner and the automatic close. Button and timer both lead
 * to startClosing, which slides the panel out, and finishClosing then removes the layers and calls
 * back. These steps share one PanelState, whose flags keep the closing from running twice.
 */
#include "toolkit/story_panel.h"

#include "core/ads_popup_manager.h"
#include "core/canvas.h"
#include "engine/actions.h"
#include "toolkit/button_layer.h"
#include "toolkit/dark_layer.h"
#include "toolkit/sprite_layer.h"

namespace config_spa {
namespace {

constexpr float kSlideSeconds = 1.5f;
constexpr float kElasticPeriod = 0.5f;
constexpr float kRemoveDelay = 0.1f;
constexpr const char* kCloseSound = "sfx/common/share close.mp3";

// What one panel's closing needs; shared by its close callback and the automatic close.
struct PanelState {
    // Weak because the panel's button holds the close function, which holds this state: a strong
    // pointer to the panel would complete the circle and keep them all alive.
    std::weak_ptr<Layer> parent;
    std::weak_ptr<Layer> panel;
    std::weak_ptr<Layer> darkLayer;
    // Decided once at opening, so that the closing shows the banner again only if this panel asked
    // to hide it.
    bool hideBanner = false;
    bool closing = false;
    bool closed = false;
    std::function<void()> onClosed;
};

// Keys of the automatic closes, one per panel, so that two panels on one parent do not meet.
unsigned& panelSerial() {
    static unsigned serial = 0;
    return serial;
}

std::shared_ptr<engine::ActionInterval> slideBy(float dx) {
    return engine::EaseElasticInOut::create(engine::MoveBy::create(kSlideSeconds, {dx, 0.0f}),
                                            kElasticPeriod);
}

void finishClosing(const std::shared_ptr<PanelState>& state) {
    if (state->closed) {
        return;
    }
    state->closed = true;
    auto parent = state->parent.lock();
    for (const auto& weak : {state->panel, state->darkLayer}) {
        // A panel opened without a dark layer leaves that pointer empty, and it is skipped here.
        if (auto node = weak.lock()) {
            if (parent) {
                parent->removeFromTouchResponders(node);
            }
            node->removeFromParent();
        }
    }
    if (state->hideBanner) {
        AdsPopupManager::sharedManager().showBannerAd();
    }
    // Runs last, once the layers are removed, so the callback finds the parent clear for another
    // panel. The caller's pointer keeps the state alive even if the removed panel was its last
    // other holder.
    if (auto done = std::move(state->onClosed)) {
        done();
    }
}

// Slides the panel out, then removes it (a delayed call on the panel) and reports it closed.
void startClosing(const std::shared_ptr<PanelState>& state) {
    auto panel = state->panel.lock();
    if (!panel || state->closing || state->closed) {
        return;
    }
    // Set before the slide starts, so that a second press or the timer during the 1.6 s of closing
    // returns at the check above.
    state->closing = true;
    std::weak_ptr<PanelState> weak = state;
    panel->runAction(engine::Sequence::create(slideBy(G::canvasSize.width),
                                              engine::DelayTime::create(kRemoveDelay),
                                              engine::CallFunc::create([weak] {
                                                  if (auto s = weak.lock()) {
                                                      finishClosing(s);
                                                  }
                                              })));
}

}  // namespace

std::shared_ptr<Layer> showMove(const PanelFactory& factory, const std::shared_ptr<Layer>& parent,
                                std::optional<bool> hideBanner, bool withDarkLayer,
                                std::function<void()> onClosed, float autoCloseAfter) {
    if (!factory || !parent) {
        return nullptr;
    }
    auto state = std::make_shared<PanelState>();
    state->parent = parent;
    state->hideBanner = hideBanner.value_or(AdsPopupManager::sharedManager().bannerIsShowing());
    state->onClosed = std::move(onClosed);

    // The panel's actions and the callers' buttons hold this; it lives as long as the panel.
    PanelClose close = [state] { startClosing(state); };
    // The factory has to store the close function in the panel it returns: the timer below holds
    // the state only weakly, and this function's own hold ends when it returns.
    auto panel = factory(close);
    if (!panel) {
        return nullptr;
    }
    state->panel = panel;
    // One canvas width to the right of the centre: on a canvas 640 wide the panel starts at 960,
    // slides by -640 to 320, and closing adds the 640 again.
    panel->setPosition({1.5f * G::canvasSize.width, G::canvasSize.height / 2.0f});
    panel->setTouchPriority(kPanelPriority);
    parent->addChild(panel, kPanelPriority);
    parent->addToTouchResponders(panel);

    if (withDarkLayer) {
        auto dark = createCanvasDarkLayer();
        dark->setPosition({G::canvasSize.width / 2.0f, G::canvasSize.height / 2.0f});
        dark->setTouchPriority(kDarkLayerPriority);
        parent->addChild(dark, kDarkLayerPriority, kDarkLayerTag);
        parent->addToTouchResponders(dark);
        state->darkLayer = dark;
    }
    if (state->hideBanner) {
        AdsPopupManager::sharedManager().hideBannerAd();
    }
    panel->runAction(slideBy(-G::canvasSize.width));

    // With 6 s the closing starts at 6 and the callback follows at about 7.6. If the button came
    // first, the state is gone or already marked, and the timer does nothing.
    if (autoCloseAfter > 0.0f) {
        std::weak_ptr<PanelState> weak = state;
        parent->scheduleOnce(
            [weak](float) {
                if (auto s = weak.lock()) {
                    startClosing(s);
                }
            },
            autoCloseAfter, "config_spa.autoClose." + std::to_string(++panelSerial()));
    }
    return panel;
}

std::shared_ptr<Layer> showStory(const std::shared_ptr<Layer>& parent,
                                 const std::vector<std::string>& storyImage,
                                 std::optional<float> scale, std::function<void()> onClosed,
                                 float autoCloseAfter, std::optional<bool> hideBanner) {
    const std::string picture = storyImage.empty() ? std::string() : storyImage[0];
    const std::string closeImage =
        storyImage.size() > 1 && !storyImage[1].empty() ? storyImage[1] : kStoryCloseImage;
    auto factory = [picture, closeImage, scale](const PanelClose& close) -> std::shared_ptr<Layer> {
        auto card = SpriteLayer::create(picture);
        if (scale) {
            card->setScale(*scale);
        }
        // As a child of the card the button follows the card's scale, and z 10 keeps it above the
        // sprite at z 0.
        card->layout({{.cls = layoutClass<ButtonLayer>,
                       .image = closeImage,
                       .x = 10,
                       .y = 780,
                       .z = 10,
                       .tag = kStoryCloseTag,
                       .touch = 1,
                       .attributes = attributesFor<ButtonLayer>([close](ButtonLayer& button) {
                           button.dimOnPress = true;
                           button.enableOnTouchAnimation = true;
                           button.touchSound = kCloseSound;
                           button.clickHandler = [close](ButtonLayer&) { close(); };
                       })}});
        return card;
    };
    // An absent value becomes true here, so showMove's own default, whether the banner is showing,
    // does not apply to stories.
    return showMove(factory, parent, hideBanner.value_or(true), true, std::move(onClosed),
                    autoCloseAfter);
}

}  // namespace config_spa
