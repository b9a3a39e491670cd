#include "screens/journey_progress.h"

#include "engine/key_value_store.h"
#include "screens/journey_road.h"

namespace journey {

int stepIndex() {
    return engine::KeyValueStore::getInstance().getIntegerForKey(kStepIndexKey);
}

void raiseStepIndex(int station) {
    auto& store = engine::KeyValueStore::getInstance();
    if (store.getIntegerForKey(kStepIndexKey) < station) {
        store.setIntegerForKey(kStepIndexKey, station);
        store.flush();
    }
}

int storedCarLocation() {
    const int stored = engine::KeyValueStore::getInstance().getIntegerForKey(kCarPositionKey);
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
