/*
 * Shows one sprite per named state and turns touches into sounds, pulses and clicks. A touch runs
 * from onTouchBegan() to onTouchEnded(), and the click comes from one of three places: at once on
 * the press, at the end of the pulse, or at the release. The flags decide which, and
 * clickOnPress() keeps the press and release clicks apart.
 */
#include "toolkit/button_layer.h"

#include "core/utils.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/sprite.h"

std::string ButtonLayer::defaultTouchSound;

namespace {
const std::string kNormal = "normal";
const std::string kSelected = "selected";
const std::string kDisabled = "disabled";
constexpr const char* kIntervalKey = "ButtonLayer.minClickInterval";
// Tag of the press pulse among the button's actions.
constexpr int kPressAnimationTag = 0x7e55;
}  // namespace

std::shared_ptr<ButtonLayer> ButtonLayer::create(const SpriteSource& normal,
                                                 const SpriteSource& selected,
                                                 const SpriteSource& disabled) {
    auto button = std::make_shared<ButtonLayer>();
    if (!normal.empty()) {
        button->setStateSprite(normal, kNormal);
    }
    if (!selected.empty()) {
        button->setStateSprite(selected, kSelected);
    }
    if (!disabled.empty()) {
        button->setStateSprite(disabled, kDisabled);
    }
    // Sets the starting size and position; without a normal sprite it returns early and the state
    // name stays empty.
    button->setState(kNormal);
    return button;
}

// The copy is taken at construction, so later changes to the class-wide sound do not reach this
// button.
ButtonLayer::ButtonLayer() : _defaultTouchSound(defaultTouchSound) {}

void ButtonLayer::setStateSprite(const SpriteSource& source, const std::string& state) {
    auto sprite = makeSprite(source);
    if (!sprite) {
        return;
    }
    auto old = getStateSprite(state);
    // A replacement inherits the visibility of the sprite it replaces. A first sprite starts
    // hidden unless it is the normal one, so adding a state does not change what is on display.
    const bool visible = old ? old->isVisible() : state == kNormal;
    if (state == kNormal) {
        setSprite(sprite);
    } else {
        const engine::Size size = sprite->getContentSize();
        sprite->setPosition({size.width / 2.0f, size.height / 2.0f});
        // Setting the sprite a state already has must neither remove it nor add it a second time.
        if (old && old != sprite) {
            removeChild(old, true);
        }
        if (old != sprite) {
            addChild(sprite);
        }
        _stateSprites[state] = sprite;
    }
    sprite->setVisible(visible);
    _states.insert(state);
}

std::shared_ptr<engine::Sprite> ButtonLayer::getStateSprite(const std::string& state) const {
    if (state == kNormal) {
        return getSprite();
    }
    auto it = _stateSprites.find(state);
    return it == _stateSprites.end() ? nullptr : it->second;
}

void ButtonLayer::setState(const std::string& state) {
    auto shown = getStateSprite(state);
    if (!shown) {
        return;
    }
    for (const std::string& name : _states) {
        if (auto sprite = getStateSprite(name)) {
            sprite->setVisible(sprite == shown);
        }
    }
    // States may differ in size, so the layer takes the shown sprite's size and the sprite is
    // centred in it again.
    const engine::Size size = shown->getContentSize();
    setContentSize(size);
    shown->setPosition({size.width / 2.0f, size.height / 2.0f});
    _state = state;
}

void ButtonLayer::applyLayoutImage(const LayoutRecord& record) {
    if (auto sprite = makeLayoutSprite(record)) {
        setStateSprite(sprite, kNormal);
        setState(kNormal);
    }
}

void ButtonLayer::clickOnPress() {
    if (clickHandler && !doClickHandlerOnTouchEnded) {
        clickHandler(*this);
    }
}

bool ButtonLayer::isPressAnimationRunning() const {
    // Read from the action list, so a pulse stopped from outside (stopAllActions, removal with
    // cleanup) no longer counts as running.
    return getActionByTag(kPressAnimationTag) != nullptr;
}

void ButtonLayer::runPressAnimation() {
    // A second pulse would read the scale in mid-flight: started at 1.1, it would leave the button
    // at 1.1 instead of 1. A press during the pulse therefore clicks straight away and lets the
    // running pulse finish.
    if (isPressAnimationRunning()) {
        clickOnPress();
        return;
    }
    const float sx = getScaleX();
    const float sy = getScaleY();
    auto pulse = engine::Sequence::create({
        engine::ScaleTo::create(0.1f, sx * 1.2f, sy * 1.2f),
        engine::ScaleTo::create(0.1f, sx, sy),
        engine::CallFunc::create([this] {
            // The click may remove the button; keep it alive until the click is done.
            auto keepAlive = shared_from_this();
            clickOnPress();
        }),
    });
    pulse->setTag(kPressAnimationTag);
    runAction(pulse);
}

bool ButtonLayer::onTouchBegan(float x, float y) {
    const std::string& sound = touchSound.empty() ? _defaultTouchSound : touchSound;
    if (!sound.empty()) {
        engine::AudioEngine::getInstance().playEffect(sound);
    }
    if (enableAutoState) {
        setState(kSelected);
    }
    if (enableOnTouchAnimation) {
        runPressAnimation();
    } else {
        clickOnPress();
    }
    if (dimOnPress) {
        Utils::sharedUtils().setColorDim(*this, true);
    }
    return SpriteLayer::onTouchBegan(x, y);
}

void ButtonLayer::cancelClickInterval() {
    unschedule(kIntervalKey);
}

void ButtonLayer::onTouchEnded(float x, float y) {
    if (enableAutoState) {
        setState(kNormal);
    }
    if (minClickInterval > 0.0f) {
        // The timer is the only thing here that makes the button touchable again, so after
        // cancelClickInterval() the owner has to set isTouchEnabled itself.
        isTouchEnabled = false;
        scheduleOnce([this](float) { isTouchEnabled = true; }, minClickInterval, kIntervalKey);
    }
    if (dimOnPress) {
        Utils::sharedUtils().setColorDim(*this, false);
    }
    // By now the normal state and colour are back, so the handler finds the button in its released
    // look.
    if (doClickHandlerOnTouchEnded && clickHandler) {
        clickHandler(*this);
    }
    SpriteLayer::onTouchEnded(x, y);
}
