/*
 * Builds a popup with two buttons on a dark full-screen layer: one closes it, the other leads to
 * the store's rating page. Orientation picks the background and the close button's place, while
 * the platform picks the rate button's place and what it opens. Both choices of layout are made
 * once, when the page is built. Opening the store is put off by a short timer on the button and
 * then goes through the grown-ups check.
 */
#include "screens/rate_us_page.h"

#include "core/app_state.h"
#include "core/canvas.h"
#include "core/device.h"
#include "toolkit/button_layer.h"
#include "toolkit/config_popup.h"
#include "toolkit/grown_ups_gate.h"
#include "toolkit/sprite_layer.h"

namespace config_popup {

namespace {

constexpr const char* kCloseSound = "sfx/common/share close.mp3";
constexpr const char* kRateSound = "sfx/common/bottom icon click.mp3";
constexpr const char* kRateKey = "RateUs.open";
constexpr float kRateDelay = 0.2f;

// Lower-left corners inside the background.
constexpr engine::Vec2 kClosePortrait{-4, 605};
// The negative x lets the button stick out past the background's left edge.
constexpr engine::Vec2 kCloseLandscape{-20, 458};
constexpr engine::Vec2 kRateIOS{140, 80};
constexpr engine::Vec2 kRateAndroid{140, 30};

// "menu/rateus/ZEP/<name>", with the studio code.
std::string art(const char* name) {
    // Starting from a std::string makes the + signs join text; two plain character pointers cannot
    // be added.
    return std::string("menu/rateus/") + G::studioCode() + "/" + name;
}

engine::Vec2 centreFor(const engine::Vec2& corner, const engine::Size& size) {
    // The rate button's corner {140, 80} with a size of {200, 60} gives the centre {240, 110}.
    return {corner.x + size.width / 2.0f, corner.y + size.height / 2.0f};
}

}  // namespace

std::string rateUsReviewAddress(const std::string& appStoreId) {
    // The id comes last and is appended as it is, so the caller must pass one that needs no
    // escaping.
    return "itms-apps:///WebObjects/MZStore.woa/wa/viewContentsUserReviews?"
           "type=Purple+Software&id=" +
           appStoreId;
}

std::shared_ptr<Layer> createRateUs(const G::PopupClose& close) {
    auto page = createFullScreenDarkLayer();

    auto background = SpriteLayer::create(art(G::isOrientationLandscape ? "Lbg.png" : "bg.png"));
    background->setPosition({G::canvasSize.width / 2.0f, G::canvasSize.height / 2.0f});
    page->addChild(background, screen_z::pageBackground, popup_tag::panel);
    page->addToTouchResponders(background);

    auto closeButton = ButtonLayer::create(art("close.png"));
    closeButton->touchSound = kCloseSound;
    closeButton->setPosition(centreFor(G::isOrientationLandscape ? kCloseLandscape : kClosePortrait,
                                       closeButton->getContentSize()));
    closeButton->setTouchPriority(screen_z::rateUsButton);  // touch order is drawing order
    // The close function is copied into the handler, since the reference passed in may be gone by
    // the time of the click.
    closeButton->clickHandler = [close](ButtonLayer&) {
        if (close) {
            close();
        }
    };
    background->addChild(closeButton, screen_z::rateUsButton, popup_tag::close);
    background->addToTouchResponders(closeButton);

    auto rate = ButtonLayer::create(art("rate.png"));
    rate->touchSound = kRateSound;
    // On Android the button sits 50 lower than on iOS, at 30 instead of 80.
    rate->setPosition(centreFor(G::isAndroid ? kRateAndroid : kRateIOS, rate->getContentSize()));
    rate->setTouchPriority(screen_z::rateUsButton);
    rate->clickHandler = [](ButtonLayer& self) {
        // Asked of a grown-up first; the callback cannot outlive the button it runs on.
        self.scheduleOnce(
            [&self](float) {
                if (G::isAndroid) {
                    grown_ups::openStoreRatingPage(self);
                } else {
                    // The store id is read when the timer fires, not when the page is built.
                    grown_ups::openURL(self, rateUsReviewAddress(G::AppStoreID));
                }
            },
            kRateDelay, kRateKey);
    };
    background->addChild(rate, screen_z::rateUsButton, screen_tag::rateUsRate);
    background->addToTouchResponders(rate);
    return page;
}

}  // namespace config_popup
