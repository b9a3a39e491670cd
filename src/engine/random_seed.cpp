/*
 * Hands out generator seeds from one state shared by the whole process: numbers of a Mersenne
 * Twister sequence while a seed is fixed, std::random_device values otherwise.
 */
#include "engine/random_seed.h"

#include <random>

namespace engine {
namespace {

struct SeedState {
    bool fixed = false;
    std::mt19937 sequence;
};

SeedState& state() {
    static SeedState s;
    return s;
}

}  // namespace

void setFixedRandomSeed(std::optional<std::uint32_t> seed) {
    state().fixed = seed.has_value();
    // Fixing the same seed again restarts the sequence from its beginning.
    if (seed) {
        state().sequence.seed(*seed);
    }
}

bool isRandomSeedFixed() {
    return state().fixed;
}

std::uint32_t nextRandomSeed() {
    if (state().fixed) {
        return static_cast<std::uint32_t>(state().sequence());
    }
    return std::random_device{}();
}

}  // namespace engine
