/*
 * Sizes a scene once, from the Director at construction, and stops its looping effects on exit.
 */
#include "engine/scene.h"

#include "engine/audio_engine.h"
#include "engine/director.h"

namespace engine {

Scene::Scene() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance().getWinSize());
}

std::shared_ptr<Scene> Scene::create() {
    return std::make_shared<Scene>();
}

void Scene::onExit() {
    Node::onExit();
    // Comes after the base exit, so loops tied to this scene during it stop too.
    AudioEngine::getInstance().stopLoopingEffectsOf(this);
}

}  // namespace engine
