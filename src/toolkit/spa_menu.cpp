/*
 * Builds a menu layer with one map button, whose click runs whatever nextSceneCallBack holds at
 * that moment.
 */
#include "toolkit/spa_menu.h"

#include "core/value_pickers.h"
#include "toolkit/button_layer.h"
#include "toolkit/menu_settings.h"

std::shared_ptr<SpaMenu> SpaMenu::create() {
    return std::make_shared<SpaMenu>();
}

SpaMenu::SpaMenu() {
    touchThroughTransparent = true;
}

namespace config_menu {

namespace {
constexpr const char* kSpaMapButton = "menu/13.png";
}  // namespace

std::shared_ptr<SpaMenu> createSpaMenu(const std::vector<std::string>& pictures) {
    applyMenuLayerSettings();
    auto menu = SpaMenu::create();
    // A list of one entry still gives the default picture, as pictures[0] is not read.
    const std::string picture = pictures.size() > 1 ? pictures[1] : kSpaMapButton;
    // The menu owns the button and the button owns this handler, so a strong pointer here would
    // keep the menu alive for good.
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
                     // A copy runs, so the callback may replace or clear nextSceneCallBack
                     // meanwhile.
                     auto callback = m->nextSceneCallBack;
                     callback();
                 }
             };
         })},
    });
    return menu;
}

}  // namespace config_menu
