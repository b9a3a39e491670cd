// safari: the desktop player of Safari Road Trip, windowed or headless.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/player.h"
#include "app/player_options.h"

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A write past the file size limit then fails and is reported instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParsedOptions parsed = app::parsePlayerOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "safari: %s\n", parsed.error.c_str());
        return app::kExitUsage;
    }
    const std::string program = app::programName(argc > 0 ? argv[0] : "");
    if (parsed.options.help) {
        std::fputs(app::playerHelpText(program).c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::fputs(app::playerVersionText(program).c_str(), stdout);
        return 0;
    }
    return app::runPlayer(parsed.options);
}
