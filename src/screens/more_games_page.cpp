/*
 * Builds a popup page from the feed as it stands at that moment: a dark layer, a background with a
 * close button, and a list of entries or a single label. Layout numbers are chosen by device and
 * orientation, and the artwork folder follows the same choice. Apps without a saved icon are left
 * out. Taps on an entry arrive through the list, which passes them to that entry's free button;
 * the button then sends the ping and, after a short delay, opens the app's address. The page does
 * not follow later changes of the feed.
 */
#include "screens/more_games_page.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/app_state.h"
#include "core/canvas.h"
#include "core/device.h"
#include "core/utils.h"
#include "core/value_pickers.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "screens/more_games_data.h"
#include "screens/sidebar_list.h"
#include "screens/web_address.h"
#include "toolkit/button_layer.h"
#include "toolkit/config_popup.h"
#include "toolkit/grown_ups_gate.h"
#include "toolkit/sprite_layer.h"

namespace config_popup {

namespace {

constexpr const char* kClosePicture = "moregames/close.png";
constexpr const char* kFramePicture = "moregames/6.png";
constexpr const char* kCloseSound = "sfx/common/share close.mp3";
constexpr const char* kFreeSound = "sfx/common/bottom icon click.mp3";
constexpr const char* kOpenKey = "MoreGames.openURL";
constexpr float kOpenDelay = 0.2f;

// Page layout for one device class and orientation.
struct PageLayout {
    const char* device;  // "iphone/" or "ipad/"
    // Lower-left corner of the close button inside the background; a negative value lets it stick
    // out past the edge.
    engine::Vec2 closeCorner;
    engine::Size listSize;
    // How far the list's centre sits above the background's centre.
    float listRaise;
    float comingSoonSize;
};

// Phones, tablet; portrait, landscape.
constexpr PageLayout kPortraitPhone{"iphone/", {-8, 804}, {520, 700}, 10, 70};
constexpr PageLayout kPortraitTablet{"ipad/", {50, 935}, {588, 830}, 10, 90};
constexpr PageLayout kLandscapePhone{"iphone/", {18, 485}, {883, 430}, 0, 70};
constexpr PageLayout kLandscapeTablet{"ipad/", {-13, 500}, {794, 500}, 0, 90};

constexpr float kListSpacing = 30.0f;
constexpr float kIconLeft = 20.0f;
// The size the icon frame "moregames/6.png" is drawn for: its ring covers the icon's edge.
constexpr engine::Size kIconBox{100, 100};
// Lifts the icon box above the middle of the entry; the name moves with it, as it is placed from
// the box's top.
constexpr float kIconRaise = 7.0f;
constexpr float kNameGap = 20.0f;
constexpr float kNameHeight = 96.0f;
constexpr float kNameRightMargin = 60.0f;
constexpr float kNameFontSize = 32.0f;
constexpr float kFreeRight = 20.0f;
constexpr float kFreeBottom = 22.0f;

const PageLayout& pageLayout() {
    const bool tablet = G::iOSValue2(false, true);
    if (G::isOrientationLandscape) {
        return tablet ? kLandscapeTablet : kLandscapePhone;
    }
    return tablet ? kPortraitTablet : kPortraitPhone;
}

// "moregames/ZEP/" or "moregames/ZEP/landscape/", with the studio code.
std::string artFolder() {
    // The landscape form has 21 fixed characters, which leaves 42 for the studio code beside the
    // closing zero. A longer path would be cut short, not overrun the buffer.
    char folder[64];
    std::snprintf(folder, sizeof folder,
                  G::isOrientationLandscape ? "moregames/%s/landscape/" : "moregames/%s/",
                  G::studioCode());
    return folder;
}

// A node of `size` whose lower-left corner goes to `corner`: centred nodes take the centre.
engine::Vec2 centreFor(const engine::Vec2& corner, const engine::Size& size) {
    // A corner of {10, 20} and a size of {100, 40} give the centre {60, 40}.
    return {corner.x + size.width / 2.0f, corner.y + size.height / 2.0f};
}

std::string textField(const nlohmann::json& app, const char* key) {
    return MoreGamesData::textOf(app, key);
}

void onFreeClicked(ButtonLayer& button, const nlohmann::json& app, int place) {
    engine::log("button %d clicked", place);
    // The ping and the page are independent: a missing or refused ping does not stop the page from
    // opening. The ping goes out at once, the page waits for kOpenDelay.
    const std::string ping = textField(app, "click_callback");
    if (!ping.empty()) {
        if (isWebAddress(ping)) {
            // The answer does not matter; the bridge keeps the request until it has one.
            Utils::sharedUtils().httpGet(ping, [](const HttpResult&) {});
        } else {
            engine::log("more games: click_callback is not a web address, not sent");
        }
    }
    const std::string page = textField(app, "url");
    if (!page.empty()) {
        // Store links are accepted here but not for the ping, which is an HTTP request and needs a
        // web address.
        if (isWebAddress(page) || isStoreLink(page)) {
            // Asked of a grown-up first; the callback cannot outlive the button it runs on.
            button.scheduleOnce([&button, page](float) { grown_ups::openURL(button, page); },
                                kOpenDelay, kOpenKey);
        } else {
            engine::log("more games: url is neither a web address nor a store link, not opened");
        }
    }
}

// One entry of the list: icon in its frame, name, free button.
std::shared_ptr<SpriteLayer> makeEntry(const std::string& folder, const PageLayout& layout,
                                       const nlohmann::json& app, int place) {
    auto entry = SpriteLayer::create(folder + layout.device + "entry.png");
    const engine::Size entrySize = entry->getContentSize();

    // Each icon is fitted into the icon box keeping its shape, so that no picture, however
    // large, pushes the name out of the entry.
    const engine::Size iconSize = kIconBox;
    // Lower-left corner of the icon box: in an entry 130 high, its y is 65 - 50 + 7 = 22.
    const engine::Vec2 iconCorner{kIconLeft,
                                  entrySize.height / 2.0f - iconSize.height / 2.0f + kIconRaise};
    auto icon = engine::Sprite::create(textField(app, "icon_file"));
    const engine::Size picture = icon->getContentSize();
    // A picture without a size is left unscaled, as the division below needs sizes above zero.
    if (picture.width > 0 && picture.height > 0) {
        // The smaller factor wins, so both sides fit: a 200 by 400 picture gets min(0.5, 0.25) =
        // 0.25 and is shown 50 by 100.
        icon->setScale(std::min(iconSize.width / picture.width, iconSize.height / picture.height));
    }
    icon->setPosition(centreFor(iconCorner, iconSize));
    entry->addChild(icon, screen_z::entryPart, screen_tag::moreGamesEntryIcon);

    auto frame = engine::Sprite::create(kFramePicture);
    // Centred on the icon and left at its own size, so the ring stays the same whatever shape the
    // app's picture has.
    frame->setPosition(icon->getPosition());
    entry->addChild(frame, screen_z::entryIconFrame);

    // The name starts at 20 + 100 + 20 = 140 and is the entry's width less 160, so it ends 20
    // before the right edge. In an entry 520 wide it is 360 wide and ends at 500.
    const engine::Size nameBox{entrySize.width - iconSize.width - kNameRightMargin, kNameHeight};
    auto name = engine::Label::create(textField(app, "name"), "Helvetica", kNameFontSize, nameBox,
                                      engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    name->setColor({0, 0, 0});
    const float nameLeft = iconCorner.x + iconSize.width + kNameGap;
    const float iconTop = iconCorner.y + iconSize.height;
    // The top of the name box lines up with the top of the icon box, and the text is aligned to
    // the top, so short names start level with the icon.
    name->setPosition(centreFor({nameLeft, iconTop - nameBox.height}, nameBox));
    entry->addChild(name, screen_z::entryPart, screen_tag::moreGamesEntryName);

    auto free = ButtonLayer::create(folder + layout.device + "free.png");
    free->touchSound = kFreeSound;
    const engine::Size freeSize = free->getContentSize();
    free->setPosition(
        centreFor({entrySize.width - freeSize.width - kFreeRight, kFreeBottom}, freeSize));
    // Pressed through the list's taps, not as a responder of its own.
    free->isTouchEnabled = true;
    // The app record is copied into the handler, because a refresh drops the feed's table while
    // the page may still be open.
    free->clickHandler = [app, place](ButtonLayer& self) { onFreeClicked(self, app, place); };
    entry->addChild(free, screen_z::entryPart, screen_tag::moreGamesEntryFree);
    return entry;
}

}  // namespace

std::shared_ptr<Layer> createMoreGames(const G::PopupClose& close,
                                       const std::shared_ptr<MoreGamesData>& feed) {
    const PageLayout& layout = pageLayout();
    const std::string folder = artFolder();

    auto page = createFullScreenDarkLayer();

    auto background = SpriteLayer::create(folder + layout.device + "bg.png");
    background->setPosition({G::canvasSize.width / 2.0f, G::canvasSize.height / 2.0f});
    page->addChild(background, screen_z::pageBackground, popup_tag::panel);
    page->addToTouchResponders(background);
    const engine::Size bgSize = background->getContentSize();

    auto closeButton = ButtonLayer::create(kClosePicture);
    closeButton->touchSound = kCloseSound;
    closeButton->setPosition(centreFor(layout.closeCorner, closeButton->getContentSize()));
    closeButton->setTouchPriority(screen_z::moreGamesClose);  // touch order is drawing order
    // The handler keeps its own copy of the close function, which may be empty; then a click
    // closes nothing.
    closeButton->clickHandler = [close](ButtonLayer&) {
        if (close) {
            close();
        }
    };
    background->addChild(closeButton, screen_z::moreGamesClose, popup_tag::close);
    background->addToTouchResponders(closeButton);

    // The apps whose icon is in hand, by their place in the feed (1 = first).
    const nlohmann::json& apps = MoreGamesData::appsOf(feed ? feed->getData() : nullptr);
    std::vector<int> shown;
    for (std::size_t i = 0; i < apps.size(); ++i) {
        if (apps[i].is_object() && !textField(apps[i], "icon_file").empty()) {
            // Places count from 1 and keep their gaps: if the second of 3 apps has no icon, the
            // list holds 1 and 3.
            shown.push_back(static_cast<int>(i) + 1);
        }
    }
    // Covers a null feed, an empty list and apps that all lack icons. The close button is already
    // in place, so the page can be left from here too.
    if (shown.empty()) {
        auto soon = engine::Label::create("Coming Soon...", "Marker Felt", layout.comingSoonSize);
        soon->setColor({255, 255, 255});
        soon->setPosition({bgSize.width / 2.0f, bgSize.height / 2.0f});
        background->addChild(soon, screen_z::pageContent, screen_tag::moreGamesComingSoon);
        return page;
    }

    auto list = config_sidebar::createSidebar(layout.listSize.width, layout.listSize.height, 0.0f,
                                              kListSpacing);
    list->setPosition({bgSize.width / 2.0f, bgSize.height / 2.0f + layout.listRaise});
    background->addChild(list, screen_z::pageContent, screen_tag::moreGamesList);
    background->addToTouchResponders(list);

    // From the last app to the first, so the first one ends up at the top.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        const int i = *it;
        // Back from the place, counted from 1, to the index in the feed, counted from 0.
        const nlohmann::json& app = apps[static_cast<std::size_t>(i - 1)];
        auto entry = makeEntry(folder, layout, app, i);
        // The button is looked up by its tag in the tapped entry, so the handler needs no pointer
        // to it. A tap outside the button does nothing.
        list->addSubLayer(entry, i, [](Layer& item, const engine::Vec2& point) {
            auto free = std::dynamic_pointer_cast<ButtonLayer>(
                item.getChildByTag(screen_tag::moreGamesEntryFree));
            if (free && free->touchHit(point.x, point.y)) {
                // The list reports one finished tap, while the button expects a press and a
                // release, so both are sent in that order.
                free->onTouch(TouchPhase::Began, point.x, point.y);
                free->onTouch(TouchPhase::Ended, point.x, point.y);
            }
        });
    }
    return page;
}

}  // namespace config_popup
