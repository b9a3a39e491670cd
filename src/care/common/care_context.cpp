/*
 * Turns the context's weak pointers into shared ones at the moment of use. The plain accessors
 * lock one pointer each, while tool, modelPart and scratch go on from the bench or the model and
 * pass a null along, so callers need to test only the final result.
 */
#include "care/common/care_context.h"

#include "care/common/care_tool.h"
#include "care/common/model_layer.h"
#include "engine/particle_system.h"
#include "toolkit/checklist.h"
#include "toolkit/scratch_layer.h"
#include "toolkit/spa_bench.h"

std::shared_ptr<Layer> CareContext::root() const {
    return layerRoot.lock();
}

std::shared_ptr<Layer> CareContext::background() const {
    return layerBackground.lock();
}

std::shared_ptr<ModelLayer> CareContext::model() const {
    return layerModel.lock();
}

std::shared_ptr<SpaBench> CareContext::bench() const {
    return layerBench.lock();
}

std::shared_ptr<CheckList> CareContext::checkList() const {
    return layerCheckList.lock();
}

std::shared_ptr<engine::ParticleSystem> CareContext::emitter() const {
    return finishEmitter.lock();
}

std::shared_ptr<CareTool> CareContext::tool(int n) const {
    auto b = bench();
    // A bench tool of another class fails the cast and comes back null, just like a missing one.
    return b ? std::dynamic_pointer_cast<CareTool>(b->getTool(1, n)) : nullptr;
}

std::shared_ptr<engine::Node> CareContext::modelPart(int tag) const {
    auto m = model();
    return m ? m->getChildByTag(tag) : nullptr;
}

std::shared_ptr<ScratchLayer> CareContext::scratch(int tag) const {
    return std::dynamic_pointer_cast<ScratchLayer>(modelPart(tag));
}
