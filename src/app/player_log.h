#pragma once
// The player's own diagnostic lines go through the same log as the game's.

namespace app {

void playerLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace app
