#include "screens/scene_menus.h"

#include <array>

#include "core/value_pickers.h"
#include "toolkit/button_layer.h"

std::shared_ptr<SpaMenu> SpaMenu::create() {
    return std::make_shared<SpaMenu>();
}

SpaMenu::SpaMenu() {
    touchThroughTransparent = true;
}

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

constexpr engine::Vec2 kTopRightOffset{4, 11};
constexpr const char* kDefaultClickSound = "sfx/common/menu-item-click.mp3";
constexpr const char* kSpaMapButton = "menu/13.png";

}  // namespace

void applyMenuLayerSettings() {
    MenuLayer::topRightOffset = kTopRightOffset;
    MenuLayer::defaultClickSound = kDefaultClickSound;
}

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

std::shared_ptr<SpaMenu> createSpaMenu(const std::vector<std::string>& pictures) {
    applyMenuLayerSettings();
    auto menu = SpaMenu::create();
    const std::string picture = pictures.size() > 1 ? pictures[1] : kSpaMapButton;
    std::weak_ptr<SpaMenu> weakMenu = menu;
    menu->layout({
        {.cls = layoutClass<ButtonLayer>,
         .image = picture,
         .x = G::iOSValue2(530.0f, 650.0f),
         .y = G::iOSValue(750.0f, 920.0f, 820.0f),
         .z = 1,
         .tag = kSpaMapButtonTag,
         .touch = 1,
         .attributes = attributesFor<ButtonLayer>([weakMenu](ButtonLayer& b) {
             b.minClickInterval = 0.5f;
             b.clickHandler = [weakMenu](ButtonLayer&) {
                 auto m = weakMenu.lock();
                 if (m && m->nextSceneCallBack) {
                     auto callback = m->nextSceneCallBack;
                     callback();
                 }
             };
         })},
    });
    return menu;
}

}  // namespace config_menu
