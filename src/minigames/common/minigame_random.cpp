/*
 * Keeps a single Mersenne Twister for all callers and feeds it from time counts: a source supplies
 * a count, seedFromCount() turns it into at most six digits, reseed() restarts the generator and
 * uniform() draws from it. Nothing here locks, so the shared state needs its callers on one
 * thread.
 */
#include "minigames/common/minigame_random.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <random>

#include "engine/clock.h"
#include "engine/random_seed.h"

namespace minigame_random {
namespace {

std::mt19937& generator() {
    static std::mt19937 g;
    return g;
}

std::function<std::uint64_t()>& processorSource() {
    static std::function<std::uint64_t()> source;
    return source;
}

}  // namespace

// The cut keeps the result at 999999 or below. A shorter count is used whole: 1200 becomes "0021",
// then 21.
std::uint32_t seedFromCount(std::uint64_t count) {
    std::string text = std::to_string(count);
    std::reverse(text.begin(), text.end());
    return static_cast<std::uint32_t>(std::stoul(text.substr(0, 6)));
}

void reseed(std::uint32_t seed) {
    generator().seed(engine::isRandomSeedFixed() ? engine::nextRandomSeed() : seed);
}

int uniform(int low, int high) {
    if (high <= low) {
        return low;
    }
    return std::uniform_int_distribution<int>(low, high)(generator());
}

std::uint64_t processorMicroseconds() {
    if (processorSource()) {
        return processorSource()();
    }
    const std::clock_t used = std::clock();
    if (used < 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(used) * 1000000u / CLOCKS_PER_SEC;
}

std::uint64_t wallSeconds() {
    const double now = engine::wallClock();
    return now > 0 ? static_cast<std::uint64_t>(std::floor(now)) : 0;
}

void setProcessorTimeSource(std::function<std::uint64_t()> source) {
    processorSource() = std::move(source);
}

}  // namespace minigame_random
