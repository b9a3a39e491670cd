/*
 * Builds what runs once a level's tasks are all done: progress is raised at once, then a delayed
 * job on the background saves the model and opens the pass popup.
 */
#include "care/common/level_ending.h"

#include "care/common/model_layer.h"
#include "engine/log.h"
#include "toolkit/level_layer.h"

namespace care {

void showPassPopup(const CareContext& ctx) {
    if (auto level = std::dynamic_pointer_cast<LevelLayer>(ctx.root())) {
        level->showPass(ctx.host.mapAd);
    } else {
        engine::log("care: no level to pass");
    }
}

std::function<void()> levelEnding(const CareContext& ctx) {
    return [ctx] {
        ctx.host.raiseStation();
        auto background = ctx.background();
        if (!background) {
            return;
        }
        // Saving comes before the popup, so the look is stored before confirm can leave.
        background->scheduleOnce(
            [ctx](float) {
                if (auto model = ctx.model()) {
                    model->saveModel();
                }
                showPassPopup(ctx);
            },
            kEndingDelay, "care.levelEnding");
    };
}

}  // namespace care
