/*
 * Centres the anchor yet ignores it for placement, and copies the window size once, at
 * construction.
 */
#include "engine/scene.h"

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

}  // namespace engine
