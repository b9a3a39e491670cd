/*
 * Runs a task list made of a button, a sliding panel with tick marks, and a flash for each
 * finished task. build() creates all the parts once, and show() and hide() then only move them and
 * switch their visibility. done() records progress in the items' isDone flags, which show() reads
 * at the next opening to decide which marks to reveal. The slide, the reveals and the backdrop run
 * on timed actions, so opening has to clear what an earlier opening or closing left pending.
 */
#include "toolkit/checklist.h"

#include "core/ads_popup_manager.h"
#include "core/canvas.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace {

const std::string kCheckSound = "sfx/common/check_sound.mp3";
const std::string kButtonSound = "sfx/common/menu-item-click.mp3";
const std::string kCloseSound = "sfx/common/share close.mp3";
constexpr std::uint8_t kBackdropAlpha = 153;

// Drawing orders.
constexpr int kButtonZ = 1;
constexpr int kDoneFlashZ = 6;
constexpr int kBackdropZ = 10;
constexpr int kPanelZ = 11;
// The close button and the tick marks are children of the panel, so these two orders count only
// inside it and do not compete with the backdrop's 10.
constexpr int kCloseZ = 10;
constexpr int kItemZ = 2;

constexpr float kSlideInSeconds = 1.5f;
constexpr float kSlideOutSeconds = 2.0f;
constexpr float kElasticPeriod = 0.3f;
// Shorter than the slide-out, so the backdrop goes 0.3 seconds before the panel has come to rest.
constexpr float kBackdropHideSeconds = 1.7f;
// The k-th done mark shows kRevealStart + kRevealStep * k seconds after opening.
constexpr float kRevealStart = 2.7f;
constexpr float kRevealStep = 0.1f;
constexpr float kFlashScale = 1.2f;
constexpr float kFlashEndScale = 0.2f;
constexpr float kFlashSeconds = 1.5f;
constexpr float kVoiceDelaySeconds = 1.0f;

constexpr const char* kBackdropKey = "CheckList.hideBackdrop";
constexpr int kFlashTag = 0xc4ec;

// Places a layer whose position is its centre by its lower-left corner.
void placeByCorner(engine::Node& node, float x, float y) {
    const engine::Size size = node.getContentSize();
    // A layer of 100 by 60 with its corner at (540, 820) gets the position (590, 850).
    node.setPosition({x + size.width / 2.0f, y + size.height / 2.0f});
}

}  // namespace

std::shared_ptr<CheckListItem> CheckListItem::create(const std::string& image) {
    auto item = std::make_shared<CheckListItem>();
    item->setSprite(image);
    return item;
}

std::shared_ptr<CheckList> CheckList::create(const CheckListData& data) {
    auto checklist = std::make_shared<CheckList>();
    // Kept out of the constructor because build() needs weak_from_this(), which is still empty
    // until make_shared has returned.
    checklist->build(data);
    return checklist;
}

CheckList::CheckList() {
    // Closed: only the button takes touches.
    touchThroughTransparent = true;
}

engine::Vec2 CheckList::parkedPosition() const {
    // On a canvas 640 wide with its centre at 320 the panel waits at x = 960, and the slide of
    // -640 brings it to 320. The height is the panel's own, or 0 as long as there is no panel.
    return {G::canvasCenter.x + G::canvasSize.width, popup ? popup->getPositionY() : 0.0f};
}

void CheckList::build(const CheckListData& data) {
    test = data.test;
    checkCount = static_cast<int>(data.popup.checkXY.size());

    auto button = ButtonLayer::create(data.btn.image);
    placeByCorner(*button, data.btn.x, data.btn.y);
    button->minClickInterval = 1.0f;
    button->touchSound = kButtonSound;
    // The checklist owns its buttons, so a strong pointer in their handlers would form a cycle and
    // neither would ever be freed.
    std::weak_ptr<engine::Node> self = weak_from_this();
    button->clickHandler = [self](ButtonLayer&) {
        if (auto checklist = std::static_pointer_cast<CheckList>(self.lock())) {
            checklist->show();
        }
    };
    addChild(button, kButtonZ, kButtonTag);
    button->setTouchPriority(1);
    addToTouchResponders(button);

    _doneFlash = engine::Sprite::create(data.doneOne.image);
    _doneFlash->setPosition({data.doneOne.x, data.doneOne.y});
    _doneFlash->setVisible(false);
    addChild(_doneFlash, kDoneFlashZ);

    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    popupBg = engine::ColorLayer::create({0, 0, 0, kBackdropAlpha}, screen.width, screen.height);
    // Makes the position refer to the anchor point, so that the canvas centre can be used below.
    popupBg->setIgnoreAnchorPointForPosition(false);
    popupBg->setPosition(G::canvasCenter);
    popupBg->setVisible(false);
    addChild(popupBg, kBackdropZ);

    popup = SpriteLayer::create(data.popup.bgImage);
    popup->setPosition({G::canvasCenter.x + G::canvasSize.width, G::canvasCenter.y});
    popup->setVisible(false);
    addChild(popup, kPanelZ);
    addToTouchResponders(popup);

    auto close = ButtonLayer::create(data.popup.closeImage);
    placeByCorner(*close, data.popup.closeX, data.popup.closeY);
    close->dimOnPress = true;
    close->enableOnTouchAnimation = true;
    close->minClickInterval = 2.0f;
    close->touchSound = kCloseSound;
    close->clickHandler = [self](ButtonLayer&) {
        if (auto checklist = std::static_pointer_cast<CheckList>(self.lock())) {
            checklist->hide();
        }
    };
    popup->addChild(close, kCloseZ, kCloseTag);
    close->setTouchPriority(1);
    popup->addToTouchResponders(close);

    for (int n = 1; n <= checkCount; ++n) {
        const engine::Vec2& corner = data.popup.checkXY[static_cast<std::size_t>(n - 1)];
        auto item = CheckListItem::create(data.popup.checkImage);
        placeByCorner(*item, corner.x, corner.y);
        // The tag is how getItem() finds the mark again, so it has to follow the same formula.
        popup->addChild(item, kItemZ, itemTagBase + n);
    }
}

std::shared_ptr<ButtonLayer> CheckList::getButton() const {
    return std::dynamic_pointer_cast<ButtonLayer>(getChildByTag(kButtonTag));
}

std::shared_ptr<CheckListItem> CheckList::getItem(int n) const {
    if (!popup) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<CheckListItem>(popup->getChildByTag(itemTagBase + n));
}

void CheckList::show() {
    if (auto button = getButton()) {
        button->setVisible(false);
    }
    engine::log("-- show checklist --");
    touchThroughTransparent = false;
    // A closing still under way must not take the backdrop away from the new opening.
    unschedule(kBackdropKey);
    popupBg->setVisible(true);
    popup->setVisible(true);
    // The slide is relative, so it ends at the centre only when it starts from the parked
    // position, wherever an unfinished closing left the panel.
    popup->setPosition(parkedPosition());
    // Drops an unfinished slide, whose movement would add to the new one, and the pending end of a
    // closing, which would hide the panel again. Reveals left from an earlier opening go too.
    popup->stopAllActions();
    for (int n = 1; n <= checkCount; ++n) {
        if (auto item = getItem(n)) {
            // Marks shown at the last opening are hidden again so that they can be revealed
            // afresh.
            item->setVisible(false);
        }
    }
    popup->runAction(engine::EaseElasticInOut::create(
        engine::MoveBy::create(kSlideInSeconds, {-G::canvasSize.width, 0.0f}), kElasticPeriod));

    int shown = 0;
    for (int n = 1; n <= checkCount; ++n) {
        auto item = getItem(n);
        if (!item || !item->isDone) {
            continue;
        }
        // Counts done items rather than item numbers, so gaps cost no time: with items 2 and 5
        // done, the marks appear after 2.8 and 2.9 seconds.
        ++shown;
        std::weak_ptr<CheckListItem> mark = item;
        popup->runAction(engine::Sequence::create(
            engine::DelayTime::create(kRevealStart + kRevealStep * static_cast<float>(shown)),
            engine::CallFunc::create([mark] {
                if (auto m = mark.lock()) {
                    m->setVisible(true);
                    engine::AudioEngine::getInstance().playEffect(kCheckSound);
                }
            })));
    }
    // Comes after the marks were hidden above, which would otherwise undo it. Reveals of done
    // items stay scheduled and still play their sound.
    if (test) {
        for (int n = 1; n <= checkCount; ++n) {
            if (auto item = getItem(n)) {
                item->setVisible(true);
            }
        }
    }
    AdsPopupManager::sharedManager().hideBannerAd();
}

void CheckList::hide() {
    if (auto button = getButton()) {
        button->setVisible(true);
    }
    engine::log("-- close checklist --");
    std::weak_ptr<engine::Node> self = weak_from_this();
    // Touches are let through again only when the slide has ended. If show() comes first, it stops
    // this sequence, so the callback cannot close the reopened panel.
    popup->runAction(engine::Sequence::create(
        engine::EaseElasticInOut::create(
            engine::MoveBy::create(kSlideOutSeconds, {G::canvasSize.width, 0.0f}), kElasticPeriod),
        engine::CallFunc::create([self] {
            if (auto checklist = std::static_pointer_cast<CheckList>(self.lock())) {
                checklist->touchThroughTransparent = true;
                checklist->popup->setVisible(false);
            }
        })));
    scheduleOnce([this](float) { popupBg->setVisible(false); }, kBackdropHideSeconds, kBackdropKey);
    AdsPopupManager::sharedManager().showBannerAd();
}

void CheckList::done(int n) {
    engine::log("checklist done: %d", n);
    if (n < 1 || n > checkCount) {
        return;
    }
    auto item = getItem(n);
    // The isDone check lets each item count once, which keeps checkDoneCounter equal to the number
    // of ticked items.
    if (!item || item->isDone) {
        return;
    }
    ++checkDoneCounter;
    item->isDone = true;
    playSoundWhenDone(n);
    engine::AudioEngine::getInstance().playEffect(kCheckSound);

    // Each flash starts afresh, also when the previous one is still fading.
    _doneFlash->stopActionByTag(kFlashTag);
    _doneFlash->setScale(kFlashScale);
    _doneFlash->setOpacity(255);
    _doneFlash->setVisible(true);
    auto flash = engine::Spawn::create(engine::ScaleTo::create(kFlashSeconds, kFlashEndScale),
                                       engine::FadeOut::create(kFlashSeconds));
    // The tag lets the next done() stop this flash alone.
    flash->setTag(kFlashTag);
    _doneFlash->runAction(flash);

    // Repeated reports have returned above, so with five items only the fifth different one gets
    // here with the count complete. The callback is read at this moment and may be set any time
    // before.
    if (checkDoneCounter >= checkCount && allDoneCallBack) {
        allDoneCallBack();
    }
}

void CheckList::playSoundWhenDone(int n) {
    // Checked against the list of voice lines, not checkCount, because that list may be shorter or
    // empty.
    if (n < 1 || static_cast<std::size_t>(n) > soundData.size()) {
        return;
    }
    const std::string sound = soundData[static_cast<std::size_t>(n - 1)];
    if (sound.empty()) {
        return;
    }
    // The key differs per item, so two tasks finished within the same second both keep their voice
    // line. The sound name is captured by value and does not depend on soundData later.
    scheduleOnce([sound](float) { engine::AudioEngine::getInstance().playEffect(sound); },
                 kVoiceDelaySeconds, "CheckList.voice." + std::to_string(n));
}
