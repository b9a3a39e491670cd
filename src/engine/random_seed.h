#pragma once

// Seeds for random generators. Interactive runs draw them from the system's entropy; a run that
// must be reproducible (headless replays) fixes the first one, and every later seed follows.
//
//   engine::setFixedRandomSeed(42);         // every later seed follows from 42
//   std::mt19937 random(engine::nextRandomSeed());
//   engine::setFixedRandomSeed(std::nullopt);  // back to entropy

#include <cstdint>
#include <optional>

namespace engine {

// Fixes the sequence of seeds that nextRandomSeed() gives, or with nullopt lets them come from
// the system's entropy again.
void setFixedRandomSeed(std::optional<std::uint32_t> seed);
// True while the seeds are fixed.
bool isRandomSeedFixed();
// The next seed: the next number of the sequence started at the fixed seed, or fresh entropy.
std::uint32_t nextRandomSeed();

}  // namespace engine
