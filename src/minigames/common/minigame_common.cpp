/*
 * Shows the count-down and the game-over popup for a minigame's layer. The count-down has no timer
 * or stored state: its four images are added together, and each waits, shows, grows, fades and
 * removes itself through its own action sequence. Their common tag on the parent is how a later
 * call finds and replaces them. The game-over popup is put together inside a builder given to
 * G::showPopup, with the caller's callbacks wired to its two buttons.
 */
#include "minigames/common/minigame_common.h"

#include <array>
#include <utility>

#include "core/canvas.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/sprite.h"
#include "minigames/common/minigame_tags.h"
#include "toolkit/button_layer.h"
#include "toolkit/game_pass.h"
#include "toolkit/numbered_name.h"
#include "toolkit/scene_services.h"
#include "toolkit/sprite_layer.h"

namespace minigame_common {
namespace {

// Growing and fading together fill the one second between two images. The go image waits 3 s, so
// its callback comes at 3 + 0.5 + 0.5 = 4 s, which kCountDownSeconds has to match.
constexpr float kGrowSeconds = 0.5f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kNumberScale = 5.0f;
constexpr float kGoScale = 2.0f;
// Indexed by the step, so the order must stay 3, 2, 1, go.
constexpr std::array<const char*, 4> kCountDownSounds{
    "sfx/minigames/3.mp3", "sfx/minigames/2.mp3", "sfx/minigames/1.mp3", "sfx/minigames/go.mp3"};

constexpr const char* kOverPanel = "minigames/gameover/bg.png";
constexpr const char* kOverNo = "minigames/gameover/no.png";
constexpr const char* kOverYes = "minigames/gameover/yes.png";

}  // namespace

void gameStartCountDown(const std::shared_ptr<Layer>& parent, std::function<void()> atGo,
                        const CountDownOptions& options) {
    // Without a parent nothing is shown and the callback never runs.
    if (!parent) {
        return;
    }
    // One count-down per parent: a new one replaces one still running (its go never comes).
    while (auto running = parent->getChildByTag(minigame_tag::countDown)) {
        // Up to four images share the tag, and each pass removes one, until none is found.
        running->removeFromParent();
    }
    const engine::Size size = parent->getContentSize();
    const engine::Vec2 centre{size.width / 2.0f, size.height / 2.0f};
    // 3, 2, 1 and go, whatever the options' count says.
    for (int k = 0; k < 4; ++k) {
        const bool isGo = k == 3;
        // Steps 0, 1 and 2 give the numbers 3, 2 and 1; step 3 is go.
        auto image = engine::Sprite::create(isGo ? options.goImage
                                                 : numberedName(options.numberImageFormat, 3 - k));
        image->setPosition(centre);
        // All four sit at the centre from the start, so each stays hidden until its own Show.
        image->setVisible(false);
        parent->addChild(image, minigame_z::countDown, minigame_tag::countDown);
        const char* sound = kCountDownSounds[static_cast<size_t>(k)];
        std::vector<std::shared_ptr<engine::FiniteTimeAction>> steps{
            engine::DelayTime::create(static_cast<float>(k)),
            engine::Show::create(),
            engine::ScaleTo::create(kGrowSeconds, isGo ? kGoScale : kNumberScale),
            engine::CallFunc::create(
                [sound] { engine::AudioEngine::getInstance().playEffect(sound); }),
            engine::FadeOut::create(kFadeSeconds),
        };
        if (isGo) {
            // The callback is moved into the last step only, and exchange leaves the parameter
            // definitely empty. It may have been empty from the start, hence the check.
            steps.push_back(engine::CallFunc::create([atGo = std::exchange(atGo, nullptr)] {
                if (atGo) {
                    atGo();
                }
            }));
        }
        // Comes after the callback, so the go image is still on the parent while atGo runs.
        steps.push_back(engine::RemoveSelf::create());
        image->runAction(engine::Sequence::create(std::move(steps)));
    }
}

void gameOver(const std::shared_ptr<Layer>& parent, std::function<void()> onYes,
              std::function<void()> onNo) {
    if (!parent) {
        return;
    }
    // The buttons need `close`, which exists only once showPopup calls this builder, so the
    // callbacks are stored in it until then.
    G::showPopup(
        [onYes = std::move(onYes),
         onNo = std::move(onNo)](const G::PopupClose& close) -> std::shared_ptr<Layer> {
            auto [popup, panel] = panelPopup(kOverPanel);
            panel->layout({
                {.cls = layoutClass<ButtonLayer>,
                 .image = kOverNo,
                 .x = 70,
                 .y = 30,
                 .z = kPanelButtonZ,
                 .tag = popup_tag::no,
                 .touch = kPanelButtonZ,
                 .attributes = closingButton(close, onNo, nullptr)},
                {.cls = layoutClass<ButtonLayer>,
                 .image = kOverYes,
                 .x = 280,
                 .y = 30,
                 .z = kPanelButtonZ,
                 .tag = popup_tag::yes,
                 .touch = kPanelButtonZ,
                 .attributes = closingButton(close, onYes, nullptr)},
            });
            return popup;
        },
        parent, true);
}

}  // namespace minigame_common
