#pragma once

// The care menu, the map button of the care and dress-up scenes:
//
//   auto spa = config_menu::createSpaMenu();
//   spa->nextSceneCallBack = [] { ... leave the level ... };
//   root->addChild(spa);
//   spa->setTouchPriority(20);
//   root->addToTouchResponders(spa);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/layer.h"
#include "toolkit/toolkit_tags.h"

// A layer that takes touches only on its map button.
class SpaMenu : public Layer {
  public:
    static std::shared_ptr<SpaMenu> create();
    SpaMenu();

    // Runs when the map button clicks; with none set the tap only animates.
    std::function<void()> nextSceneCallBack;
};

namespace config_menu {

inline constexpr int kSpaMapButtonTag = toolkit_tag::spaMapButton;

// The care menu. `pictures`: an optional list whose second entry replaces the map button's
// picture "menu/13.png".
std::shared_ptr<SpaMenu> createSpaMenu(const std::vector<std::string>& pictures = {});

}  // namespace config_menu
