// Replay scripts: parsed, then scheduled into frames as the headless player does, at a few
// frame rates (the bounds of a whole script depend on it).

#include <sstream>
#include <string>

#include "app/replay_driver.h"
#include "app/replay_script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::text(data, size));
    for (int fps : {1, 60, 1000}) {
        std::istringstream in(text);
        const app::ReplayScript script = app::parseReplayScript(in, fps);
        // The player schedules only a script that parsed whole.
        if (!script.error) {
            (void)app::scheduleReplay(script.events, fps);
        }
        if (fps != 60) {
            continue;
        }
        for (const auto& event : script.events) {
            std::string error;
            (void)app::parseReplayLine(app::formatReplayEvent(event), 1, error);
        }
    }
    return 0;
}
