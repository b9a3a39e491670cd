/*
 * Runs what every kind of level has in common: the opening on the first entry, the question before
 * leaving and the way back to the map. onEnter drives the opening and gives the subclass its turns
 * through the hooks, while the card's close, the voice timer and the popup answers arrive later.
 * Those late callbacks hold the layer weakly, so they neither keep it alive nor touch it once it
 * is gone. The voice handle ties timer and card together: 0 means the narration has not started.
 * Both the question and the pass end in leaveForMap(MapAd).
 */
#include "toolkit/level_layer.h"

#include "core/ads_popup_manager.h"
#include "engine/audio_engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "toolkit/button_layer.h"
#include "toolkit/config_popup.h"
#include "toolkit/game_pass.h"
#include "toolkit/story_panel.h"

namespace {

constexpr const char* kStoryVoiceKey = "level.storyVoice";

}  // namespace

LevelLayer::LevelLayer(const char* kind, LevelOpening opening, Narration narration, LevelHost host)
    : _kind(kind), _opening(std::move(opening)), _narration(narration), _host(std::move(host)) {}

void LevelLayer::onEnter() {
    Layer::onEnter();
    // The flag is never reset, so a later entry runs just the base class part: no second start of
    // the music and no second story card.
    if (_entered) {
        return;
    }
    _entered = true;
    auto& audio = engine::AudioEngine::getInstance();
    if (!_opening.music.empty()) {
        audio.stopBackgroundMusic(true);
        audio.playBackgroundMusic(_opening.music, true);
    }
    AdsPopupManager::sharedManager().showBannerAd();
    beforeStory();
    // With a card, afterStory runs while the card is still open and storyClosed follows later.
    // Without one, storyClosed has already run when afterStory begins, so anything storyClosed
    // relies on belongs in beforeStory.
    showStoryCard();
    afterStory();
}

void LevelLayer::showStoryCard() {
    if (_opening.storyImage.empty()) {
        storyClosed();
        return;
    }
    std::weak_ptr<LevelLayer> weak = std::static_pointer_cast<LevelLayer>(sharedLayer());
    auto card = config_spa::showStory(sharedLayer(), _opening.storyImage, 1.0f, [weak] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        auto& audio = engine::AudioEngine::getInstance();
        if (!self->_opening.storyCloseSound.empty()) {
            audio.playEffect(self->_opening.storyCloseSound);
        }
        if (self->_storyVoiceHandle != 0 && self->_narration != Narration::playsToEnd &&
            !self->_narrationOutlivesCard) {
            audio.stopEffect(self->_storyVoiceHandle);
        }
        self->storyClosed();
    });
    if (_narration == Narration::outlivesEarlyClose) {
        // The card takes 1.6 s to slide out, so whether the narration outlives it is decided
        // when its button is pressed.
        auto close = card ? std::dynamic_pointer_cast<ButtonLayer>(
                                card->getChildByTag(config_spa::kStoryCloseTag))
                          : nullptr;
        // Example: the button is pressed at 0.4 s, the voice starts at 1.0 s and the card is gone
        // at 2.0 s. The handle is then no longer 0, so the close callback could not tell this from
        // a late press without the flag set here. Pressed at 3 s, the flag stays false and the
        // voice is stopped. The card's own handler must still be called, as it does the closing.
        if (close && close->clickHandler) {
            close->clickHandler = [weak, closeCard = close->clickHandler](ButtonLayer& button) {
                if (auto self = weak.lock(); self && self->_storyVoiceHandle == 0) {
                    self->_narrationOutlivesCard = true;
                }
                closeCard(button);
            };
        }
    }
    if (!_opening.storyVoice.empty()) {
        scheduleOnce(
            [weak](float) {
                if (auto self = weak.lock()) {
                    self->_storyVoiceHandle =
                        engine::AudioEngine::getInstance().playEffect(self->_opening.storyVoice);
                }
            },
            kStoryVoiceDelay, kStoryVoiceKey);
    }
}

void LevelLayer::askToLeave(std::function<void()> onNo,
                            const std::optional<std::vector<std::string>>& pictures) {
    // Done before the question appears, so the look is saved even when the answer is "no".
    saveLook();
    std::weak_ptr<LevelLayer> weak = std::static_pointer_cast<LevelLayer>(sharedLayer());
    G::showPopup(
        [weak, onNo = std::move(onNo), pictures](G::PopupClose close) {
            return config_popup::createRemind(
                std::move(close),
                [weak, onNo](const std::string& answer) {
                    auto self = weak.lock();
                    if (!self) {
                        return;
                    }
                    if (answer == config_popup::kAnswerYes) {
                        self->leaveForMap();
                    } else if (answer == config_popup::kAnswerNo && onNo) {
                        onNo();
                    }
                },
                pictures);
        },
        sharedLayer(), false);
}

void LevelLayer::leaveForMap() {
    leaveForMap(_host.mapAd);
}

void LevelLayer::leaveForMap(MapAd ad) {
    // Runs even when the host has no way back, so an override must not count on the scene going
    // away.
    beforeLeaving();
    if (_host.backToMap) {
        _host.backToMap(adTypeOf(ad));
    } else {
        engine::log("%s: no way back to the map", _kind);
    }
}

void LevelLayer::showPass(MapAd ad) {
    std::weak_ptr<LevelLayer> weak = std::static_pointer_cast<LevelLayer>(sharedLayer());
    minigame_common::gamePass(sharedLayer(), [weak, ad] {
        if (auto self = weak.lock()) {
            self->leaveForMap(ad);
        }
    });
}

std::shared_ptr<engine::Scene> levelScene(std::shared_ptr<LevelLayer> root) {
    auto scene = engine::Scene::create();
    scene->addChild(std::move(root));
    return scene;
}
