/*
 * Links a finished checklist to the host through nested callbacks: the first raises progress and
 * starts a timer on the background, the last runs when the popup is confirmed. They hold copies
 * and find the layers when they run.
 */
#include "care/common/level_ending.h"

#include "care/common/model_layer.h"
#include "engine/log.h"
#include "toolkit/game_pass.h"
#include "toolkit/layer.h"

namespace care {

void showPassPopup(const CareContext& ctx) {
    LevelHost host = ctx.host;
    minigame_common::gamePass(ctx.root(), [host] {
        if (host.backToMap) {
            host.backToMap(std::string(kBackToMapAd));
        } else {
            engine::log("care: no way back to the map");
        }
    });
}

std::function<void()> levelEnding(const CareContext& ctx, int curentLevel) {
    return [ctx, curentLevel] {
        if (ctx.host.raiseProgress) {
            ctx.host.raiseProgress(curentLevel);
        }
        // Progress is already raised here, so a missing background costs just the save and the
        // popup.
        auto background = ctx.background();
        if (!background) {
            return;
        }
        background->scheduleOnce(
            [ctx](float) {
                if (auto model = ctx.model()) {
                    model->saveModle();
                }
                showPassPopup(ctx);
            },
            kEndingDelay, "care.levelEnding");
    };
}

}  // namespace care
