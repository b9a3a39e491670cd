/*
 * Shows a two-button native alert and ends the director only on the answer "alertViewYes"; any
 * other answer changes nothing.
 */
#include "toolkit/quit_question.h"

#include <string>

#include "core/utils.h"
#include "engine/director.h"

void askToQuitGame() {
    Utils::sharedUtils().startAlertView(
        "", "Are you sure you want to quit the game? Your current progress will be lost.", "Yes",
        "Cancel", [](const std::string& result) {
            if (result == "alertViewYes") {
                engine::Director::getInstance().end();
            }
        });
}
