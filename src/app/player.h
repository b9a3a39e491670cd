#pragma once
// Runs the game in a window or headless, as the options say; returns the exit status.

#include <memory>

#include "app/player_options.h"

namespace native {
class AppShell;
}

namespace app {

constexpr int kExitOk = 0;
constexpr int kExitActionFailed = 1;  // a replay action (screenshot, answer...) failed
constexpr int kExitUsage = 2;         // bad command line or malformed script

int runPlayer(const PlayerOptions& options);

// The game started as runPlayer starts it, without running its loop: the shell (a window, or
// the off-screen frame on a fixed step) with start-up done and the first scene running. Null
// (logged) when no shell could be made. stopGame() ends what startGame began, before the shell
// goes; resetGameState() then puts the process back as it was, so a game can start again.
std::unique_ptr<native::AppShell> startGame(const PlayerOptions& options);
void stopGame();
void resetGameState();

}  // namespace app
