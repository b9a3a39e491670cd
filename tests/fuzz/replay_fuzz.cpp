// Replay scripts: parsed, then scheduled into frames as the headless player does.

#include <sstream>
#include <string>

#include "app/replay_driver.h"
#include "app/replay_script.h"
#include "fuzz_support.h"

// Feeds raw bytes to the replay parser, schedules the parsed events at three frame rates, then
// formats each event and parses that line again; results are discarded, so a run fails by crashing
// or hanging.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in{std::string(fuzz::text(data, size))};
    const app::ReplayScript script = app::parseReplayScript(in);
    for (int fps : {1, 60, 1000}) {
        (void)app::scheduleReplay(script.events, fps);
    }
    for (const auto& event : script.events) {
        std::string error;
        (void)app::parseReplayLine(app::formatReplayEvent(event), 1, error);
    }
    return 0;
}
