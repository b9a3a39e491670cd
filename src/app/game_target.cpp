/*
 * Carries out the actions of a replay on the running game: input and life-cycle changes go through
 * the app shell, the others straight to the shared services and the director. An action that comes
 * at an odd moment, such as a second move to the background, is logged and still passed on. After
 * each frame, step compares the running scene with the last one seen and logs a change.
 */
#include "app/game_target.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/native_services.h"
#include "app/picture_name.h"
#include "app/scene_dump.h"
#include "core/ads_popup_manager.h"
#include "core/device.h"
#include "engine/director.h"
#include "engine/image_io.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "native/desktop_utils.h"
#include "native/shell_app.h"
#include "toolkit/grown_ups_gate.h"

namespace app {
namespace {

engine::TouchPhase toEngine(TouchPhaseIn phase) {
    switch (phase) {
        case TouchPhaseIn::Began:
            return engine::TouchPhase::Began;
        case TouchPhaseIn::Moved:
            return engine::TouchPhase::Moved;
        case TouchPhaseIn::Ended:
            return engine::TouchPhase::Ended;
        // Leaves the switch for the common return, which also gives any value outside the
        // enumeration a result.
        case TouchPhaseIn::Cancelled:
            break;
    }
    return engine::TouchPhase::Cancelled;
}

}  // namespace

void GameTarget::touch(TouchPhaseIn phase, float x, float y) {
    auto& director = engine::Director::getInstance();
    // Taken before the touch is passed on, because afterwards an earlier finger's touch could not
    // be told from this one. The log line needs a Began with no active touch before or after it.
    const bool open = director.getEventDispatcher().hasActiveTouch();
    shell_.touch(toEngine(phase), engine::Vec2(x, y));
    if (phase == TouchPhaseIn::Began && !open && !director.getEventDispatcher().hasActiveTouch()) {
        engine::log("replay: the touch was not taken%s",
                    director.isInTransition() ? " (a transition runs)" : "");
    }
}

void GameTarget::backKey() {
    shell_.backKey();
}
void GameTarget::enterBackground() {
    if (shell_.isInBackground()) {
        engine::log("replay: already in the background");
    }
    shell_.enterBackground();
}

void GameTarget::enterForeground() {
    if (!shell_.isInBackground()) {
        engine::log("replay: already in the foreground");
    }
    shell_.enterForeground();
}

// An open dialog of the bridge gets the button first; the grown-ups gate is asked only when there
// is none. The bridge is null outside the span between installing and uninstalling the services.
bool GameTarget::answerDialog(int button) {
    native::DesktopUtils* utils = desktopUtils();
    if (utils != nullptr && utils->isDialogOpen()) {
        return utils->answerDialog(button);
    }
    return grown_ups::pressButton(button);
}

// Returns true even when the log says that nobody receives the event.
bool GameTarget::deliverAdEvent(const std::string& name) {
    if (G::isDesktopPlayer) {
        engine::log("replay: the development player's ad substitute passes events to no one");
    }
    AdsPopupManager::sharedManager().deliverEvent(name);
    return true;
}

bool GameTarget::screenshot(const std::string& path) {
    // Draws afresh, so the picture includes what has changed since the last frame was drawn.
    shell_.draw();
    const engine::Image image = shell_.renderer().readPixels();
    if (image.empty() || !engine::saveImage(image, path)) {
        engine::log("replay: could not write the screenshot \"%s\"", path.c_str());
        return false;
    }
    return true;
}

bool GameTarget::dumpScene(const std::string& path) {
    auto scene = engine::Director::getInstance().getRunningScene();
    // Without a running scene a file is still written, with a line that says so.
    const std::string text = scene ? dumpSceneTree(*scene, describePicture) : "(no scene)\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing writes out what is still buffered, so the test after it catches a full disk as well
    // as a file that never opened.
    out.close();
    if (!out) {
        engine::log("replay: could not write the scene dump \"%s\": %s", path.c_str(),
                    std::strerror(errno));
        return false;
    }
    return true;
}

void GameTarget::printStore() {
    const auto& values = engine::KeyValueStore::getInstance().getAllValues();
    if (values.empty()) {
        engine::log("store: empty");
    }
    for (const auto& [key, value] : values) {
        engine::log("store: %s = %d", key.c_str(), value);
    }
}

void GameTarget::step(double dt) {
    shell_.step(static_cast<float>(dt));
    // Each scene the run reaches, named by the class of its first node (its root layer).
    auto scene = engine::Director::getInstance().getRunningScene();
    // Two scenes in a row with the same root class give one log line: the pointer differs but the
    // name does not.
    if (scene.get() != scene_) {
        scene_ = scene.get();
        const std::string name = scene && scene->getChildrenCount() > 0
                                     ? nodeClassName(*scene->getChildren().front())
                                     : std::string("(empty)");
        if (name != sceneName_) {
            sceneName_ = name;
            engine::log("replay: scene %s", name.c_str());
        }
    }
}

bool GameTarget::endRequested() {
    return engine::Director::getInstance().isEndRequested();
}

}  // namespace app
