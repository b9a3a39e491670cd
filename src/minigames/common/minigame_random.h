#pragma once

// The one random generator of the minigames, and the reseeding rule both games use: the
// decimal text of a time count is reversed and its first six characters form the seed.
//
//   minigame_random::reseed(minigame_random::processorMicroseconds());
//   int pick = minigame_random::uniform(1, 4);
//
// Tests replace the time sources to make the draws repeatable.

#include <cstdint>
#include <functional>
#include <string>

namespace minigame_random {

// The seed of a time count: 1766442520 -> "0252446671" -> "025244" -> 25244.
std::uint32_t seedFromCount(std::uint64_t count);
// Reseeds the shared generator. In a run whose seeds are fixed (headless, engine/random_seed.h)
// the seed is the next of that sequence instead of the time's, so that a replay deals alike.
void reseed(std::uint32_t seed);
// A uniform draw from [low, high].
int uniform(int low, int high);

// Processor time used by the game, in microseconds (the memory cards' reseeding).
std::uint64_t processorMicroseconds();
// Wall-clock time in whole seconds since the epoch (the whack-a-mole reseeding).
std::uint64_t wallSeconds();

// Replaces the processor-time source; an empty function restores the real one.
void setProcessorTimeSource(std::function<std::uint64_t()> source);

}  // namespace minigame_random
