/*
 * Runs a minigame level against the clock, from the count-down to a win or a loss. startGame
 * resets the values and starts the count-down, atGo starts a one-second clock, and each tick plays
 * a gameStep and takes a second off. _running says whether play is on: win, loseOnTime and
 * pauseForBackToMap clear it and stop the clock, and tick does nothing without it. Play comes back
 * only through startGame, with full time. Callbacks hold the layer weakly, so one that fires late
 * finds nothing and does nothing.
 */
#include "minigames/common/minigame_layer.h"

#include "core/canvas.h"
#include "core/value_pickers.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "minigames/common/minigame_common.h"
#include "minigames/common/minigame_tags.h"
#include "toolkit/button_layer.h"
#include "toolkit/sprite_layer.h"

namespace {

constexpr float kBackButtonClickInterval = 2.0f;
// Centre of the back-to-map button from the top-right corner, below the banner's strip.
constexpr float kBackButtonRight = 60.0f;
constexpr float kBackButtonTop = 155.0f;
// Names the delayed enabling of the back button, so that startGame can cancel one still pending.
constexpr const char* kEnableBackKey = "minigame.enableBack";

}  // namespace

// The base is initialised before the members, so record.opening is read before the record is moved
// into _record.
MinigameLayer::MinigameLayer(MinigameRecord record, MinigameLevel level, int levelRow,
                             LevelHost host)
    : LevelLayer("minigame", record.opening, Narration::playsToEnd, std::move(host)),
      _record(std::move(record)),
      _level(level),
      _levelRow(levelRow) {
    _remainingSeconds = _level.time;
    _target = _level.find;
}

MinigameLayer::~MinigameLayer() = default;

void MinigameLayer::buildCommon(const std::string& backgroundFormat) {
    setContentSize(G::canvasSize);
    setPosition(G::canvasOrigin);
    enableTouchDispatching(true);
    enableKeypadHandling(true);

    std::string background = backgroundFormat;
    // Only the first "%s" is replaced: "bg_%s.png" becomes "bg_ipad.png" when "ipad" is picked. A
    // name without one is used as it is.
    const auto at = background.find("%s");
    if (at != std::string::npos) {
        background.replace(at, 2, G::iOSValue<std::string>("i4", "i5", "ipad"));
    }
    auto bg = engine::Sprite::create(background);
    bg->setPosition({G::canvasSize.width / 2.0f, G::canvasSize.height / 2.0f});
    addChild(bg, minigame_z::background);

    // No sound of its own: the class-wide default click applies.
    _backButton = ButtonLayer::create(kBackButtonImage);
    _backButton->setPosition(
        {G::canvasSize.width - kBackButtonRight, G::canvasSize.height - kBackButtonTop});
    _backButton->minClickInterval = kBackButtonClickInterval;
    _backButton->setTouchPriority(minigame_z::backButton);  // in front, asked first
    // The layer holds the button and the button holds its handler, so a strong pointer here would
    // be a cycle that keeps all of them alive.
    std::weak_ptr<MinigameLayer> weak = std::static_pointer_cast<MinigameLayer>(sharedLayer());
    _backButton->clickHandler = [weak](ButtonLayer&) {
        if (auto self = weak.lock()) {
            self->pauseForBackToMap();
        }
    };
    addChild(_backButton, minigame_z::backButton, minigame_tag::backButton);
    addToTouchResponders(_backButton);
}

void MinigameLayer::setTimeBar(std::shared_ptr<engine::ProgressTimer> bar) {
    // The bar is optional; startGame and atGo check for it.
    _timeBar = std::move(bar);
}

void MinigameLayer::onExit() {
    // The clock is not bound to the scene: its owner stops it.
    stopClock();
    Layer::onExit();
}

void MinigameLayer::startGame() {
    // A start replaces whatever runs: the clock, a count-down, and the enabling of the back
    // button, which stays untouchable until 1.5 s after the new go (also against the end of its
    // own click interval, still pending after a quick "no").
    stopClock();
    // Stays false through the count-down; atGo sets it.
    _running = false;
    unschedule(kEnableBackKey);
    if (_backButton) {
        _backButton->cancelClickInterval();
        _backButton->isTouchEnabled = false;
    }
    _remainingSeconds = _level.time;
    _target = _level.find;
    _progress = 0;
    // Called after the common values are back at their start, so whatever it does works from fresh
    // ones.
    onLevelValuesReset();
    if (_timeBar) {
        // The old fill has to stop first, or it would go on moving the bar after it was set to 0.
        _timeBar->stopActionByTag(kTimeBarActionTag);
        _timeBar->setPercentage(0.0f);
    }
    engine::AudioEngine::getInstance().playEffect(kCountDownSound);
    std::weak_ptr<MinigameLayer> weak = std::static_pointer_cast<MinigameLayer>(sharedLayer());
    minigame_common::gameStartCountDown(
        sharedLayer(),
        [weak] {
            if (auto self = weak.lock()) {
                self->atGo();
            }
        },
        minigame_common::kCountDown);
}

void MinigameLayer::atGo() {
    std::weak_ptr<ButtonLayer> button = _backButton;
    // Scheduled before the first step, so the button becomes touchable even when that step ends
    // the game.
    scheduleOnce(
        [button](float) {
            if (auto b = button.lock()) {
                b->isTouchEnabled = true;
            }
        },
        kBackButtonDelay, kEnableBackKey);
    _running = true;
    // The first step comes at go itself, not a second later. With a time of 60, this tick leaves
    // 59, the one at 59 s leaves 0, and the one at 60 s finds less than 1 and calls onTimeUp.
    tick();
    if (!_running) {
        return;  // the first step already ended the game
    }
    // A second clock beside a running one would take two seconds off each second.
    if (!_scheduleTickHandle.isActive()) {
        std::weak_ptr<MinigameLayer> weak = std::static_pointer_cast<MinigameLayer>(sharedLayer());
        _scheduleTickHandle = engine::Director::getInstance().getScheduler().scheduleGlobal(
            [weak](float) {
                if (auto self = weak.lock()) {
                    self->tick();
                }
            },
            1.0f);
    }
    if (_timeBar) {
        // Takes the level's whole time, so the bar is full when the clock runs out.
        auto fill = engine::ProgressFromTo::create(static_cast<float>(_level.time), 0.0f, 100.0f);
        fill->setTag(kTimeBarActionTag);
        _timeBar->runAction(fill);
    }
}

void MinigameLayer::tick() {
    if (!_running) {
        return;
    }
    // Played before the time is checked, so a win in the very last step still counts.
    gameStep();
    if (!_running) {
        return;  // won in the step
    }
    if (_remainingSeconds < 1) {
        onTimeUp();
    } else {
        --_remainingSeconds;
    }
}

void MinigameLayer::onTimeUp() {
    loseOnTime();
}

void MinigameLayer::stopClock() {
    // Also reached when no clock was ever started, as in the first startGame, and again after one
    // was already stopped.
    _scheduleTickHandle.cancel();
}

void MinigameLayer::win() {
    // Cleared first, because a win inside gameStep returns into tick, which then leaves the time
    // alone.
    _running = false;
    stopClock();
    // Raised before the pass popup shows, so the progress does not wait for the player's answer.
    host().raiseStation();
    showPass(MapAd::none);
}

void MinigameLayer::loseOnTime() {
    _running = false;
    stopClock();
    std::weak_ptr<MinigameLayer> weak = std::static_pointer_cast<MinigameLayer>(sharedLayer());
    minigame_common::gameOver(
        sharedLayer(),
        [weak] {
            if (auto self = weak.lock()) {
                self->restartGame();
            }
        },
        [weak] {
            if (auto self = weak.lock()) {
                // "No" does not leave at once: it leads to the same question as the back button.
                self->pauseForBackToMap();
            }
        });
}

void MinigameLayer::restartGame() {
    // The board is put back before the values are reset and the new count-down begins.
    resetBoard();
    startGame();
}

void MinigameLayer::pauseForBackToMap() {
    // Nothing is saved for resuming: the callback given to askToLeave restarts the level with a
    // new board, full time and a new count-down.
    stopClock();
    _running = false;
    std::weak_ptr<MinigameLayer> weak = std::static_pointer_cast<MinigameLayer>(sharedLayer());
    askToLeave([weak] {
        if (auto self = weak.lock()) {
            self->restartGame();
        }
    });
}
