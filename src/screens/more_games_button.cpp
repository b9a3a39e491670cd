/*
 * Shows a picture that can be tapped and polls a shared feed; once the feed is ready, it cycles
 * through the icons of the feed's apps. Entering the scene starts a repeating check, and the check
 * that finds the feed ready stops itself and hands over to the icon cycle, which has a timer key
 * of its own. The check, the cycle and the click read the same feed object, so a refresh started
 * elsewhere shows up here too.
 */
#include "screens/more_games_button.h"

#include "core/utils.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/more_games_data.h"
#include "screens/more_games_page.h"
#include "screens/screen_tags.h"
#include "toolkit/scene_services.h"

namespace {
constexpr const char* kPicture = "moregames/mg.png";
constexpr const char* kFramePicture = "moregames/6.png";
constexpr const char* kTouchSound = "sfx/common/bottom icon click.mp3";
constexpr const char* kNotReadyKey = "MoreGamesButton.notReady";
constexpr float kNotReadyDelay = 0.2f;
constexpr float kIconFill = 0.9f;
}  // namespace

MoreGamesButton::MoreGamesButton(std::shared_ptr<MoreGamesData> feed, bool hideBanner,
                                 float checkInterval, float cycleInterval)
    : _feed(std::move(feed)),
      _hideBanner(hideBanner),
      _checkInterval(checkInterval),
      _cycleInterval(cycleInterval) {}

namespace MoreGamesUI {

std::shared_ptr<MoreGamesButton> createButton(std::shared_ptr<MoreGamesData> feed, bool hideBanner,
                                              float checkInterval, float cycleInterval) {
    auto button = std::make_shared<MoreGamesButton>(std::move(feed), hideBanner, checkInterval,
                                                    cycleInterval);
    button->setStateSprite(kPicture, "normal");
    button->setState("normal");
    button->touchSound = kTouchSound;
    button->minClickInterval = 1.0f;
    button->doClickHandlerOnTouchEnded = true;
    // The cast relies on the handler being called with the button it was set on; copied to another
    // kind of button, it would be wrong.
    button->clickHandler = [](ButtonLayer& self) { static_cast<MoreGamesButton&>(self).onClick(); };
    return button;
}

}  // namespace MoreGamesUI

void MoreGamesButton::onEnter() {
    ButtonLayer::onEnter();
    // Measured once and kept, so that later icons of varying sizes are scaled to this one box.
    if (_buttonSize.width <= 0.0f) {
        _buttonSize = getContentSize();
    }
    schedule(
        [this](float) {
            const bool ready = checkMoreGamesData();
            engine::log("check More Games data ready -- %s", ready ? "true" : "false");
            if (ready) {
                // The check ends here, but entering the scene again schedules it anew, and its
                // next success restarts the cycle.
                unschedule(kCheckKey);
                revolveMoreGamesIcons();
            }
        },
        _checkInterval, kCheckKey);
}

void MoreGamesButton::onExit() {
    if (isScheduled(kCheckKey)) {
        unschedule(kCheckKey);
    }
    ButtonLayer::onExit();
}

bool MoreGamesButton::checkMoreGamesData() {
    if (!_feed) {
        return false;
    }
    if (_feed->isReady()) {
        return true;
    }
    // A failed icon raises the error flag while the walk over the other icons still runs, so the
    // error alone must not start a refresh.
    if (_feed->hasError() && !_feed->isRefreshing()) {
        _feed->refresh();
    }
    return false;
}

void MoreGamesButton::revolveMoreGamesIcons() {
    if (_buttonSize.width <= 0.0f) {
        _buttonSize = getContentSize();
    }
    if (!_frame) {
        _frame = engine::Sprite::create(kFramePicture);
        _frame->setPosition({_buttonSize.width / 2.0f, _buttonSize.height / 2.0f});
        _frame->setVisible(false);
        addChild(_frame, screen_z::moreGamesFrame, screen_tag::moreGamesFrame);
    }
    // Dropping the old timer first makes a restart count a full interval from the icon shown now.
    if (isScheduled(kCycleKey)) {
        unschedule(kCycleKey);
    }
    showNextIcon();
    schedule([this](float) { showNextIcon(); }, _cycleInterval, kCycleKey);
}

void MoreGamesButton::showNextIcon() {
    const nlohmann::json& apps = MoreGamesData::appsOf(_feed ? _feed->getData() : nullptr);
    const int count = static_cast<int>(apps.size());
    // Apps whose icon did not arrive are passed over.
    for (int tries = 0; tries < count; ++tries) {
        // The index starts at 1 and moves on past skipped apps too: with 3 apps it goes 0, 1, 2,
        // 3, 1. An index of 5 left over from a longer feed also wraps to 1.
        currAppIdx = currAppIdx >= count ? 1 : currAppIdx + 1;
        const std::string file =
            MoreGamesData::textOf(apps[static_cast<std::size_t>(currAppIdx - 1)], "icon_file");
        if (file.empty()) {
            continue;
        }
        auto icon = engine::Sprite::create(file);
        const engine::Size size = icon->getContentSize();
        if (size.width <= 0.0f || size.height <= 0.0f) {
            engine::log("more games: icon %s cannot be shown", file.c_str());
            continue;
        }
        // Width and height are scaled separately, so an icon of another shape is stretched. A
        // button 100 wide and an icon 180 wide give 100 * 0.9 / 180 = 0.5.
        const float sx = _buttonSize.width * kIconFill / size.width;
        const float sy = _buttonSize.height * kIconFill / size.height;
        icon->setScaleX(sx);
        icon->setScaleY(sy);
        setStateSprite(icon, "normal");
        _frame->setScaleX(sx);
        _frame->setScaleY(sy);
        _frame->setVisible(true);
        return;
    }
    _frame->setVisible(false);
}

void MoreGamesButton::onClick() {
    // The scene's root: the topmost of the layers this button sits in.
    std::shared_ptr<Layer> root;
    // The climb ends at the first parent that is not a Layer; if that is the direct parent, or
    // there is none, root stays null.
    for (engine::Node* parent = getParent(); parent; parent = parent->getParent()) {
        auto* layer = dynamic_cast<Layer*>(parent);
        if (!layer) {
            break;
        }
        root = std::static_pointer_cast<Layer>(layer->shared_from_this());
    }
    if (_feed && _feed->isReady()) {
        if (!root) {
            engine::log("more games: the button is not inside a layer, no page to open");
            return;
        }
        auto feed = _feed;
        G::showPopup(
            [feed](const G::PopupClose& close) {
                return config_popup::createMoreGames(close, feed);
            },
            root, _hideBanner);
        return;
    }
    scheduleOnce(
        [](float) {
            Utils::sharedUtils().messageBox(
                "More Games", "Downloading More Games! Please try again later.", "Ok", [] {});
        },
        kNotReadyDelay, kNotReadyKey);
}
