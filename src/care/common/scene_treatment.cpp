/*
 * Wraps a care layer, made from the record and the host, in a level scene.
 */
#include "care/common/scene_treatment.h"

#include "care/common/care_layer.h"
#include "engine/scene.h"

namespace scene_treatment {

std::shared_ptr<engine::Scene> create(const CareRecord& record, const LevelHost& host) {
    return levelScene(CareLayer::create(record, host));
}

}  // namespace scene_treatment
