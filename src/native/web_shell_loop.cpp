// The app shell's loop in the browser: the page calls one frame per display refresh
// (emscripten_set_main_loop), and what the store flushes reaches the browser's storage.
#include <emscripten.h>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "native/shell_app.h"
#include "native/web_storage.h"

namespace native {
namespace {

// The browser's console names each scene the game reaches by the class of its root layer, as
// the headless replay does ("shell: scene JourneyMap"): the page's test follows the game by them.
void logSceneChange() {
    static const engine::Scene* shown = nullptr;
    auto scene = engine::Director::getInstance().getRunningScene();
    if (scene.get() == shown || !scene || scene->getChildrenCount() == 0) {
        return;
    }
    shown = scene.get();
    const engine::Node& root = *scene->getChildren().front();
    const char* mangled = typeid(root).name();
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    engine::log("shell: scene %s", status == 0 && name != nullptr ? name : mangled);
    std::free(name);
}

}  // namespace

int AppShell::runInBrowser() {
    // Progress and saved looks live in the writable folder, which the page keeps in IndexedDB.
    engine::KeyValueStore::setFlushListener(&syncWritableToBrowserStorage);
    engine::log("shell: browser frame loop");
    static engine::WallFrameClock clock;
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto* shell = static_cast<AppShell*>(self);
            if (shell->quit_ || engine::Director::getInstance().isEndRequested()) {
                emscripten_cancel_main_loop();
                engine::KeyValueStore::getInstance().flush();
                return;
            }
            shell->runFrame(clock.nextDelta());
            logSceneChange();
            static bool first = true;
            if (first) {
                first = false;
                // Milliseconds since the page began to load.
                engine::log("shell: first frame at %.0f ms", emscripten_get_now());
            }
        },
        this, 0, 1);
    return 0;  // not reached: the page's frame callback has taken over
}

}  // namespace native
