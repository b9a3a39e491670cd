#include "care/common/scene_treatment.h"

#include "care/common/treatment_layer.h"
#include "engine/scene.h"

namespace scene_treatment {

std::shared_ptr<engine::Scene> create(const TreatmentRecord& record, const LevelHost& host) {
    return levelScene(TreatmentLayer::create(record, host));
}

}  // namespace scene_treatment
