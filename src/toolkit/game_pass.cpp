/*
 * Celebrates a finished game: particles go on the parent, then a popup with a confirm and a close
 * button opens over it. Both buttons are set up by closingButton(), which closes the popup before
 * anything else happens, and only confirm carries the caller's continuation. panelPopup() supplies
 * the dark layer and the centred panel, and gamePass() adds the buttons and a delayed sound.
 */
#include "toolkit/game_pass.h"

#include "core/canvas.h"
#include "engine/audio_engine.h"
#include "engine/particle_system.h"
#include "toolkit/button_layer.h"
#include "toolkit/dark_layer.h"
#include "toolkit/sprite_layer.h"

namespace minigame_common {
namespace {

constexpr const char* kCongratulation = "particles/congratulation.plist";
constexpr const char* kPassPanel = "minigames/gamepass/bg.png";
constexpr const char* kPassConfirm = "minigames/gamepass/ok.png";
constexpr const char* kPassClose = "minigames/gamepass/no.png";
constexpr const char* kPassButtonSound = "sfx/common/share close.mp3";
constexpr const char* kPassSound = "sfx/minigames/Congratulation.mp3";
constexpr float kPassSoundDelay = 0.5f;

constexpr float kPopupClickInterval = 3.0f;

}  // namespace

// The returned function copies close and then into the button's click handler, so nothing of the
// caller's has to outlive this call. Either callback may be empty and is then skipped.
std::function<void(Layer&)> closingButton(G::PopupClose close, std::function<void()> then,
                                          const char* sound) {
    return attributesFor<ButtonLayer>(
        [close = std::move(close), then = std::move(then), sound](ButtonLayer& button) {
            button.minClickInterval = kPopupClickInterval;
            if (sound) {
                button.touchSound = sound;
            }
            button.clickHandler = [close, then](ButtonLayer&) {
                if (close) {
                    close();
                }
                // Runs after the close callback, so a continuation that changes the scene starts
                // with the popup already told to go.
                if (then) {
                    then();
                }
            };
        });
}

std::pair<std::shared_ptr<SpriteLayer>, std::shared_ptr<SpriteLayer>> panelPopup(
    const char* picture) {
    auto popup = createCanvasDarkLayer();
    auto panel = SpriteLayer::create(picture);
    const engine::Size size = popup->getContentSize();
    panel->setPosition({size.width / 2.0f, size.height / 2.0f});
    popup->addChild(panel, kPanelZ, popup_tag::panel);
    // Without this the panel would be drawn but touches would not be passed to it, nor through it
    // to its buttons.
    popup->addToTouchResponders(panel);
    return {popup, panel};
}

void gamePass(const std::shared_ptr<Layer>& parent, std::function<void()> continuation) {
    // Without a parent nothing opens, and the continuation is not called either.
    if (!parent) {
        return;
    }
    // The particles are optional: if they cannot be created, the popup still opens.
    if (auto particles = engine::ParticleSystem::create(kCongratulation)) {
        // The bottom centre of the canvas, in the parent's own points.
        particles->setPosition(parent->convertToNodeSpace({G::canvasCenter.x, G::canvasOrigin.y}));
        parent->addChild(particles, kCongratulationZ, kCongratulationTag);
    }
    G::showPopup(
        [continuation =
             std::move(continuation)](const G::PopupClose& close) -> std::shared_ptr<Layer> {
            auto [popup, panel] = panelPopup(kPassPanel);
            // The buttons are children of the panel, so their places are in the panel's own
            // points, not the canvas's.
            panel->layout({
                {.cls = layoutClass<ButtonLayer>,
                 .image = kPassConfirm,
                 .x = 150,
                 .y = 30,
                 .z = kPanelButtonZ,
                 .tag = popup_tag::confirm,
                 .touch = kPanelButtonZ,
                 .attributes = closingButton(close, continuation, kPassButtonSound)},
                {.cls = layoutClass<ButtonLayer>,
                 .image = kPassClose,
                 .x = 40,
                 .y = 150,
                 .z = kPanelButtonZ,
                 .tag = popup_tag::close,
                 .touch = kPanelButtonZ,
                 .attributes = closingButton(close, {}, kPassButtonSound)},
            });
            // Set before the popup is handed to the presenter, so it is in place when the layer
            // enters the scene and the half second counts from then.
            popup->onEnterHandler = [](Layer& self) {
                self.scheduleOnce(
                    [](float) { engine::AudioEngine::getInstance().playEffect(kPassSound); },
                    kPassSoundDelay, "minigame_common.passSound");
            };
            return popup;
        },
        parent, true);
}

}  // namespace minigame_common
