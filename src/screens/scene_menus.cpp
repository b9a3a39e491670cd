#include "screens/scene_menus.h"

#include <array>

#include "toolkit/menu_settings.h"

namespace config_menu {
namespace {

struct MenuEntry {
    int type;
    const char* normal;
    const char* selected;  // "" when the button has no selected picture
    const char* sound;     // "" for the menu's default click sound
    bool vertical;
    bool closeMenuAfterClick;
};

// The toggle stays in the corner and is always touchable.
constexpr MenuEntry kToggle{MenuLayer::typeMenu,          "menu/9.png", "menu/10.png",
                            "sfx/common/menu toggle.mp3", true,         false};

// The bar, in the order the buttons are added: the column takes home, sound and rate us in
// that order below the toggle; reset takes the first place to its left.
constexpr std::array<MenuEntry, 4> kBar{{
    {MenuLayer::typeHome, "menu/2.png", "", "", true, false},
    {MenuLayer::typeSound, "menu/7.png", "menu/8.png", "", true, true},
    {MenuLayer::typeReset, "menu/4.png", "", "", false, true},
    {MenuLayer::typeRateUs, "menu/6.png", "", "", true, true},
}};

}  // namespace

std::shared_ptr<MenuLayer> createMapMenu(const std::function<void(MenuLayer&)>& attributes) {
    applyMenuLayerSettings();
    auto menu = MenuLayer::create();
    menu->addMetaButton(kToggle.type, kToggle.normal, kToggle.selected, kToggle.sound,
                        kToggle.closeMenuAfterClick);
    for (const MenuEntry& e : kBar) {
        if (e.vertical) {
            menu->addVButton(e.type, e.normal, e.selected, e.sound, e.closeMenuAfterClick, false);
        } else {
            menu->addHButton(e.type, e.normal, e.selected, e.sound, e.closeMenuAfterClick, false);
        }
    }
    if (attributes) {
        attributes(*menu);
    }
    return menu;
}

}  // namespace config_menu
