#pragma once
// Runs the game in a window or headless, as the options say; returns the exit status.

#include "app/player_options.h"

namespace app {

constexpr int kExitOk = 0;
constexpr int kExitActionFailed = 1;  // a replay action (screenshot, answer...) failed
constexpr int kExitUsage = 2;         // bad command line or malformed script

int runPlayer(const PlayerOptions& options);

}  // namespace app
