/*
 * Keeps the journey's two numbers in the key-value store, repairing bad values as they are read
 * and leaving the stored ones untouched. Resetting changes the step index alone, so the car's
 * station survives it.
 */
#include "screens/journey_progress.h"

#include <algorithm>

#include "engine/key_value_store.h"
#include "engine/log.h"
#include "screens/journey_road.h"

namespace journey {

int stepIndex() {
    const int stored = engine::KeyValueStore::getInstance().getIntegerForKey(kStepIndexKey);
    const int step = std::clamp(stored, 0, kStationCount);
    if (step != stored) {
        engine::log("stored %s %d is outside 0 to %d; read as %d", kStepIndexKey, stored,
                    kStationCount, step);
    }
    return step;
}

void raiseStepIndex(int station) {
    auto& store = engine::KeyValueStore::getInstance();
    // Compares with the clamped value: a stored -3 reads as 0, so station 1 is written, while a
    // stored 99 reads as 10 and stays.
    if (stepIndex() < station) {
        store.setIntegerForKey(kStepIndexKey, station);
        store.flush();
    }
}

int storedCarLocation() {
    const int stored = engine::KeyValueStore::getInstance().getIntegerForKey(kCarPositionKey);
    // Unlike the step index, a value too high falls back to 1: 12 gives 1, not 10.
    return stored < 1 || stored > kStationCount ? 1 : stored;
}

void storeCarLocation(int station) {
    auto& store = engine::KeyValueStore::getInstance();
    store.setIntegerForKey(kCarPositionKey, station);
    store.flush();
}

void resetProgress() {
    auto& store = engine::KeyValueStore::getInstance();
    store.setIntegerForKey(kStepIndexKey, 0);
    store.flush();
}

}  // namespace journey
