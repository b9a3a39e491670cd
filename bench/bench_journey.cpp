// Whole journeys played headless through the real scenes (support/journey.h), without drawing:
//   BM_JourneySpeed  game seconds simulated per wall second ("speedup"), one journey from a
//                    fresh start per iteration, beside the same journey with the kept decoded
//                    pictures and the quick PNG reader switched off ("speedup_off"), one after
//                    the other in each iteration; the time spent decoding pictures in each
//                    ("decode_ms", "decode_ms_off") and how many were decoded and reused;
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
#include "engine/png_inflate.h"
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

// One journey from a fresh start, with the decoding shortcuts on or off: game and wall seconds
// added to the totals.
struct JourneyTotals {
    double game = 0;
    double wall = 0;
    double decodeSeconds = 0;
    int decoded = 0;
    int reused = 0;
};

bench::JourneyReport timedJourney(const DeviceClass& device, bool shortcuts, JourneyTotals& t) {
    auto& cache = engine::TextureCache::getInstance();
    cache.removeAllTextures();
    cache.setKeptBudget(shortcuts ? engine::TextureCache::kDefaultKeptBytes : 0);
    engine::setQuickPng(shortcuts);
    cache.resetDecodeStats();
    GameSession session(device);
    const double start = session.elapsed();
    const auto t0 = std::chrono::steady_clock::now();
    const bench::JourneyReport report = bench::playJourney(session);
    t.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    t.game += session.elapsed() - start;
    t.decodeSeconds += cache.decodeStats().seconds;
    t.decoded += cache.decodeStats().decoded;
    t.reused += cache.decodeStats().reused;
    cache.setKeptBudget(engine::TextureCache::kDefaultKeptBytes);
    engine::setQuickPng(true);
    return report;
}

void journeySpeed(benchmark::State& state, const DeviceClass& device) {
    JourneyTotals on, off;
    bench::JourneyReport report;
    for (auto _ : state) {
        const double before = on.wall;
        report = timedJourney(device, true, on);
        state.SetIterationTime(on.wall - before);
        timedJourney(device, false, off);
    }
    journeyCounters(state, report);
    const double n = static_cast<double>(state.iterations());
    state.counters["game_s"] = on.game / n;
    state.counters["speedup"] = on.wall > 0 ? on.game / on.wall : 0;
    state.counters["speedup_off"] = off.wall > 0 ? off.game / off.wall : 0;
    state.counters["decode_ms"] = on.decodeSeconds / n * 1e3;
    state.counters["decode_ms_off"] = off.decodeSeconds / n * 1e3;
    state.counters["decoded"] = on.decoded / n;
    state.counters["decoded_off"] = off.decoded / n;
    state.counters["reused"] = on.reused / n;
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
        state.counters["kept_MB"] =
            static_cast<double>(engine::TextureCache::getInstance().getKeptBudget()) / 1048576.0;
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
