#pragma once

// The journey's stored progress, in the engine's key-value store:
//   "STEP_INDEX"    the highest station completed (0 to 10); levels raise it, the map's reset
//                   sets it to 0;
//   "CAR_POSTITION" the station where the car stands (1 to 10, 0 before the first drive); only
//                   the map writes it, at the end of every drive, and flushes the store.
//
// What a level does when it counts as completed:
//   journey::raiseStepIndex(5);     // never lowers it; flushed at once
// and then it returns through the loading scene to a new scene_map::create().

namespace journey {

inline constexpr const char* kStepIndexKey = "STEP_INDEX";
inline constexpr const char* kCarPositionKey = "CAR_POSTITION";

// The stored "STEP_INDEX" (0 when never written); a value outside 0 to 10 (a damaged or edited
// store) is read as the nearest of the two, logged.
int stepIndex();
// Sets "STEP_INDEX" to `station` when the stored value is lower, and flushes the store.
void raiseStepIndex(int station);
// The station the map places the car at: "CAR_POSTITION", with anything outside 1 to 10 as 1.
int storedCarLocation();
// Stores the car's station and flushes the store.
void storeCarLocation(int station);
// Back to the start of the journey ("STEP_INDEX" 0), flushed.
void resetProgress();

}  // namespace journey
