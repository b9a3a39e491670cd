#include "app/first_scene.h"

#include "core/canvas.h"
#include "engine/scene.h"
#include "toolkit/layer.h"

namespace app {

std::shared_ptr<engine::Scene> createFirstScene() {
    // Until the home scene is part of the game: an empty scene whose root layer covers the
    // canvas and takes the touches.
    auto scene = engine::Scene::create();
    auto root = Layer::create();
    root->setContentSize(G::canvasSize);
    root->setPosition(G::canvasOrigin);
    root->enableTouchDispatching(true);
    scene->addChild(root);
    return scene;
}

}  // namespace app
