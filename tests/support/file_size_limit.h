#pragma once

// Runs a piece of a test in a forked child whose files cannot grow past a given size, as on a
// full disk: a write past the limit fails (EFBIG) instead of ending the process. The child's
// exit status is the body's result, so a body returns 0 when all its checks held.
//
//   EXPECT_EQ(test_support::withFileSizeLimit(4096, [&] { return save() ? 1 : 0; }), 0);

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <functional>

namespace test_support {

// The child's exit status, or -1 when it did not exit normally.
inline int withFileSizeLimit(std::size_t bytes, const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace test_support
