#pragma once

// The journey map's menu.
//
//   auto menu = config_menu::createMapMenu();     // the journey map's folding bar
//   menu->onHome = [](MenuLayer&) { ... };         // the map installs home and reset
//
// The care menu (the level scenes' map button) is toolkit/spa_menu.h.

#include <functional>
#include <memory>

#include "toolkit/menu_layer.h"

namespace config_menu {

// The map menu: toggle, then home, sound and rate us folding down, and reset folding left.
// `attributes`, when given, runs on the menu last.
std::shared_ptr<MenuLayer> createMapMenu(const std::function<void(MenuLayer&)>& attributes = {});

}  // namespace config_menu
