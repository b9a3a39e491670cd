// Process start to the first frame drawn (headless) or presented in a window, on each device
// class, from a fresh writable directory with the disk cache warm. Every iteration starts this
// program again as a child that boots the game as the player does (support/game_session.h),
// draws one frame, reports the time and ends; "in_process_ms" is the part after the child's
// main() began (the rest is exec, dynamic linking and static set-up). The window needs a display
// (run under xvfb-run); without one it is skipped with a note. Beside each window start the same
// child starts as the least SDL program that shows a frame (SDL's video, a 640 x 960 window,
// SDL's default renderer, one clear and present) and "window_ratio" is ours over it.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <SDL.h>

#include "support/game_session.h"

extern char** environ;

namespace {

constexpr const char* kChildVariable = "SAFARI_BENCH_START_CHILD";

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The least SDL program that shows one frame in a window.
int minimalWindow(long long entered) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window =
        SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer)
        return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::printf("%lld %lld\n", entered, monotonicNs());
    std::fflush(stdout);
    _exit(0);
}

// The child: `mode` is "window:N" or "headless:N" with N the device class's index, or
// "minimal"; prints when its code started and when the first frame was out.
int childMain(const std::string& mode, long long entered) {
    if (mode == "minimal")
        return minimalWindow(entered);
    const bool windowed = mode.rfind("window:", 0) == 0;
    const auto index = static_cast<size_t>(std::atoi(mode.substr(mode.find(':') + 1).c_str()));
    bench::GameSession session(bench::deviceClasses().at(index), windowed);
    if (!session.ok()) {
        return 1;
    }
    session.step();
    session.draw();
    std::printf("%lld %lld\n", entered, monotonicNs());
    std::fflush(stdout);
    // The parent has its figure; ending the game is not part of it.
    _exit(0);
}

// Starts the child; its two time stamps, or false.
bool runChild(const std::string& mode, long long& entered, long long& presented) {
    int out[2];
    if (pipe(out) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string variable = std::string(kChildVariable) + "=" + mode;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        env.push_back(*e);
    }
    env.push_back(const_cast<char*>(variable.c_str()));
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self, &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return false;
    }
    FILE* in = fdopen(out[0], "r");
    const bool read = in && std::fscanf(in, "%lld %lld", &entered, &presented) == 2;
    if (in) {
        std::fclose(in);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void startToFirstFrame(benchmark::State& state, bool windowed, size_t device) {
    if (windowed && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run for the window");
        return;
    }
    const std::string mode =
        std::string(windowed ? "window:" : "headless:") + std::to_string(device);
    double inProcess = 0;
    double ours = 0;
    double minimal = 0;
    for (auto _ : state) {
        long long entered = 0;
        long long presented = 0;
        const long long start = monotonicNs();
        if (!runChild(mode, entered, presented)) {
            state.SkipWithError("the game did not start");
            return;
        }
        state.SetIterationTime(static_cast<double>(presented - start) * 1e-9);
        inProcess += static_cast<double>(presented - entered) * 1e-6;
        ours += static_cast<double>(presented - start) * 1e-6;
        if (windowed) {
            const long long plainStart = monotonicNs();
            if (runChild("minimal", entered, presented))
                minimal += static_cast<double>(presented - plainStart) * 1e-6;
        }
    }
    state.counters["in_process_ms"] = inProcess / static_cast<double>(state.iterations());
    if (windowed && minimal > 0) {
        state.counters["minimal_ms"] = minimal / static_cast<double>(state.iterations());
        state.counters["window_ratio"] = ours / minimal;
    }
}

void registerBenchmarks() {
    const auto& classes = bench::deviceClasses();
    for (size_t i = 0; i < classes.size(); ++i) {
        for (bool windowed : {false, true}) {
            const std::string name = std::string("BM_StartToFirstFrame/") +
                                     (windowed ? "window/" : "headless/") + classes[i].name;
            benchmark::RegisterBenchmark(
                name.c_str(),
                [windowed, i](benchmark::State& state) { startToFirstFrame(state, windowed, i); })
                ->UseManualTime()
                ->Iterations(5)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const long long entered = monotonicNs();
    if (const char* mode = std::getenv(kChildVariable)) {
        return childMain(mode, entered);
    }
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
