#pragma once

// Runs the built player (SAFARI_PLAYER_BINARY, which the test target defines) as a child
// process and keeps what it printed on stdout and stderr, in order, with its exit status.
//
//   const test_support::PlayerRun run =
//       test_support::runPlayer("--headless --script '" + script.string() + "'", dir);
//   ASSERT_EQ(run.status, 0) << run.output;
//
// The arguments go to the shell as they stand, so paths in them are quoted by the caller.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace test_support {

struct PlayerRun {
    int status = -1;  // the player's exit status; -1 when it did not start or did not exit
    std::string output;
};

// Runs the player with the arguments, in workDir when one is given (where a script's
// screenshots land) and else in the test's own working directory.
inline PlayerRun runPlayer(const std::string& arguments,
                           const std::filesystem::path& workDir = {}) {
    std::string command;
    if (!workDir.empty()) {
        command = "cd '" + workDir.string() + "' && ";
    }
    command += '\'';
    command += SAFARI_PLAYER_BINARY;
    command += "' ";
    command += arguments;
    command += " 2>&1";
    PlayerRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace test_support
