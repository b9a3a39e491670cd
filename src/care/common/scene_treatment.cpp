/*
 * Wraps one treatment layer, built from the record and the host, in a fresh scene for the caller.
 */
#include "care/common/scene_treatment.h"

#include "care/common/treatment_layer.h"
#include "engine/scene.h"

namespace scene_treatment {

std::shared_ptr<engine::Scene> create(const TreatmentRecord& record, const LevelHost& host) {
    auto scene = engine::Scene::create();
    scene->addChild(TreatmentLayer::create(record, host));
    return scene;
}

}  // namespace scene_treatment
