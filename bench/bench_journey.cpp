// Whole journeys played headless through the real scenes (support/journey.h), without drawing:
//   BM_JourneySpeed  game seconds simulated per wall second ("speedup"), one journey from a
//                    fresh start per iteration;
//   BM_TenJourneys   ten journeys in a row in one process: the peak resident size of each
//                    ("peak_MB_jN"), its growth from the first to the last, and the textures
//                    still cached on the map after the loading scene's purge that the map
//                    itself did not hold the first time ("stale_textures").

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <string>

#include "engine/log.h"
#include "engine/texture_cache.h"
#include "support/game_session.h"
#include "support/journey.h"

namespace {

using bench::DeviceClass;
using bench::GameSession;

// A field of /proc/self/status in MB ("VmHWM", "VmRSS").
double statusMB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
    return 0;
}

// Starts a new peak: the high-water mark drops to what is resident now.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void journeyCounters(benchmark::State& state, const bench::JourneyReport& r) {
    state.counters["played"] = r.played;
    state.counters["visited"] = r.visited;
    state.counters["not_built"] = r.notBuilt;
    state.counters["failed"] = r.failed;
    state.counters["show"] = r.show;
}

void journeySpeed(benchmark::State& state, const DeviceClass& device) {
    double game = 0;
    double wall = 0;
    bench::JourneyReport report;
    for (auto _ : state) {
        GameSession session(device);
        const double start = session.elapsed();
        const auto t0 = std::chrono::steady_clock::now();
        report = bench::playJourney(session);
        const double spent =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(spent);
        game += session.elapsed() - start;
        wall += spent;
    }
    journeyCounters(state, report);
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
    state.counters["speedup"] = wall > 0 ? game / wall : 0;
}

void tenJourneys(benchmark::State& state, const DeviceClass& device) {
    for (auto _ : state) {
        GameSession session(device);
        std::set<std::string> mapTextures;
        std::set<std::string> stale;
        bench::JourneyReport report;
        std::vector<double> peaks;
        for (int j = 1; j <= 10; ++j) {
            resetPeak();
            report = bench::playJourney(session, [&](int station) {
                const auto keys = engine::TextureCache::getInstance().keys();
                if (j == 1 && station == 1) {
                    mapTextures.insert(keys.begin(), keys.end());
                    return;
                }
                for (const std::string& key : keys) {
                    if (!mapTextures.count(key))
                        stale.insert(key);
                }
            });
            peaks.push_back(statusMB("VmHWM"));
            state.counters["peak_MB_j" + std::to_string(j)] = peaks.back();
            if (j < 10 && !bench::restartJourney(session)) {
                state.SkipWithError("could not start the journey again");
                return;
            }
        }
        journeyCounters(state, report);
        state.counters["growth_pct"] = (peaks.back() / peaks.front() - 1.0) * 100.0;
        state.counters["max_MB"] = *std::max_element(peaks.begin(), peaks.end());
        state.counters["stale_textures"] = static_cast<double>(stale.size());
        for (const std::string& key : stale)
            engine::logLine("bench: still cached on the map: " + key);
    }
}

const bool registered = [] {
    for (const DeviceClass& device : bench::deviceClasses()) {
        benchmark::RegisterBenchmark(
            ("BM_JourneySpeed/" + std::string(device.name)).c_str(),
            [&device](benchmark::State& state) { journeySpeed(state, device); })
            ->UseManualTime()
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            ("BM_TenJourneys/" + std::string(device.name)).c_str(),
            [&device](benchmark::State& state) { tenJourneys(state, device); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
