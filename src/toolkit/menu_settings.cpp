/*
 * Copies two constants into static members of MenuLayer, so a repeated call simply writes the same
 * values again.
 */
#include "toolkit/menu_settings.h"

#include "engine/math.h"
#include "toolkit/menu_layer.h"

namespace config_menu {

namespace {
constexpr engine::Vec2 kTopRightOffset{4, 11};
constexpr const char* kDefaultClickSound = "sfx/common/menu-item-click.mp3";
}  // namespace

void applyMenuLayerSettings() {
    MenuLayer::topRightOffset = kTopRightOffset;
    MenuLayer::defaultClickSound = kDefaultClickSound;
}

}  // namespace config_menu
