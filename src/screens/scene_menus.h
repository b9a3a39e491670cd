#pragma once

// The in-scene menus.
//
//   auto menu = config_menu::createMapMenu();     // the journey map's folding bar
//   menu->onHome = [](MenuLayer&) { ... };         // the map installs home and reset
//
//   auto spa = config_menu::createSpaMenu();       // the care scene's map button
//   spa->nextSceneCallBack = [] { ... leave the level ... };
//   root->addChild(spa);
//   spa->setTouchPriority(20);
//   root->addToTouchResponders(spa);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/layer.h"
#include "toolkit/menu_layer.h"

// The care menu: a layer that takes touches only on its map button.
class SpaMenu : public Layer {
  public:
    static std::shared_ptr<SpaMenu> create();
    SpaMenu();

    // Runs when the map button clicks; with none set the tap only animates.
    std::function<void()> nextSceneCallBack;
};

namespace config_menu {

inline constexpr int kSpaMapButtonTag = 1;

// Places the menu settings on the MenuLayer class (corner margins, click sound); the
// factories below call it, and it may be called again at any time.
void applyMenuLayerSettings();

// The map menu: toggle, then home, sound and rate us folding down, and reset folding left.
// `attributes`, when given, runs on the menu last.
std::shared_ptr<MenuLayer> createMapMenu(const std::function<void(MenuLayer&)>& attributes = {});

// The care menu. `pictures`: an optional list whose second entry replaces the map button's
// picture "menu/13.png".
std::shared_ptr<SpaMenu> createSpaMenu(const std::vector<std::string>& pictures = {});

}  // namespace config_menu
