#include "app/player.h"

#include <fstream>

#include "app/player_log.h"
#include "app/replay_driver.h"

namespace app {

int runPlayer(const PlayerOptions& options) {
    (void)options;
    playerLog("safari: the engine is not built in yet");
    return kExitOk;
}

}  // namespace app
