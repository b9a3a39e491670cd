#pragma once
// Turns what the app shell received from the window into replay script lines.

#include "app/replay_recorder.h"
#include "native/shell_app.h"

namespace app {

void recordShellInput(ReplayRecorder& recorder, double seconds, const native::ShellInput& input);

}  // namespace app
