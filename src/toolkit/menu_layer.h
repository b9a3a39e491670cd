#pragma once

// MenuLayer: the folding in-scene menu. A Menu button sits in the top-right corner; a column of
// buttons folds out below it and a row folds out to its left.
//
//   MenuLayer::topRightOffset = {4, 11};                    // class-wide, for menus made later
//   auto menu = MenuLayer::create();
//   menu->addMetaButton(MenuLayer::typeMenu, "menu/9.png", "menu/10.png", "sfx/toggle.mp3", false);
//   menu->addVButton(MenuLayer::typeHome, "menu/2.png", {}, {}, false);
//   menu->addHButton(MenuLayer::typeReset, "menu/4.png");
//   menu->onHome = [](MenuLayer&) { ... };                  // home and reset do nothing by default
//   root->addChild(menu);
//   root->addToTouchResponders(menu);
//
// Each button's tag is its type, and its tap runs the menu's handler for that type. Folded in,
// only fixed buttons can be hit; the others become touchable when their fold-out move ends. The
// menu itself is hit only where one of its buttons is.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "toolkit/button_layer.h"
#include "toolkit/layer.h"
#include "toolkit/scene_services.h"

// One button of a MenuLayer.
class MenuButton : public ButtonLayer {
  public:
    static std::shared_ptr<MenuButton> create(const SpriteSource& normal,
                                              const SpriteSource& selected);

    bool closeMenuAfterClick = true;
    bool isFixed = false;
    // Where the button rests folded in, and where it goes when the menu folds out.
    engine::Vec2 closedPosition;
    engine::Vec2 expandedPosition;

    // A button folded away under the Menu button is never hit, also when a click interval that
    // started before the fold-in makes it touchable again.
    bool touchHit(float x, float y) override;
    bool isFoldedAway() const { return _foldedAway; }
    void setFoldedAway(bool folded) { _foldedAway = folded; }

  private:
    bool _foldedAway = false;
};

struct MenuOptions {
    std::optional<float> menuExpandSpeed;
    std::optional<float> defaultClickInterval;
    std::optional<float> vButtonPadding;
    std::optional<float> hButtonPadding;
    std::optional<bool> needHideBannerAdOnPopup;
};

class MenuLayer : public Layer {
  public:
    enum ButtonType {
        typeMenu = 12,
        typeSound = 13,
        typeReset = 14,
        typeRateUs = 16,
        typeHome = 19,
    };

    // Class-wide settings, copied into each menu made afterwards: the x and y margins of the
    // corner, and the click sound of buttons that have none of their own.
    static engine::Vec2 topRightOffset;
    static std::string defaultClickSound;
    // The rate-us page the default rate-us handler presents; while none is set the button does
    // nothing.
    static G::PopupFactory rateUsPage;

    static std::shared_ptr<MenuLayer> create(const MenuOptions& options = {});
    MenuLayer();

    // Seconds of the fold-out and fold-in moves.
    float menuExpandSpeed = 0.5f;
    // Click interval of buttons that do not fold the menu in.
    float defaultClickInterval = 0.5f;
    float vButtonPadding = 9.0f;
    float hButtonPadding = 9.0f;
    bool isExpanded = false;
    // Hide-banner flag passed when the menu presents a popup.
    bool needHideBannerAdOnPopup = true;
    std::vector<int> vButtonTags;
    std::vector<int> hButtonTags;
    int vFixedButtons = 0;
    int hFixedButtons = 0;
    // This menu's copies of the class-wide settings.
    engine::Vec2 cornerOffset;
    std::string clickSound;

    // Handlers by button type; screens replace them per instance. The defaults toggle the menu,
    // mute or unmute the sound and present the rate-us page; home and reset do nothing.
    std::function<void(MenuLayer&)> onMenu;
    std::function<void(MenuLayer&)> onSound;
    std::function<void(MenuLayer&)> onReset;
    std::function<void(MenuLayer&)> onRateUs;
    std::function<void(MenuLayer&)> onHome;

    // A column or row button; the Menu type is ignored here (null result).
    std::shared_ptr<MenuButton> addVButton(int type, const SpriteSource& normal,
                                           const SpriteSource& selected = {},
                                           const std::string& sound = {},
                                           std::optional<bool> closeMenuAfterClick = std::nullopt,
                                           bool isFixed = false);
    std::shared_ptr<MenuButton> addHButton(int type, const SpriteSource& normal,
                                           const SpriteSource& selected = {},
                                           const std::string& sound = {},
                                           std::optional<bool> closeMenuAfterClick = std::nullopt,
                                           bool isFixed = false);
    // The Menu button, always fixed, at the corner; other types are ignored (null result).
    std::shared_ptr<MenuButton> addMetaButton(
        int type, const SpriteSource& normal, const SpriteSource& selected = {},
        const std::string& sound = {}, std::optional<bool> closeMenuAfterClick = std::nullopt);

    void expandMenu(bool animate);
    void closeMenu(bool animate);
    // Presents a popup over the menu's parent with `needHideBannerAdOnPopup`.
    void showPopup(const G::PopupFactory& factory);

    // The button of a type, or null.
    std::shared_ptr<MenuButton> getButton(int type) const;

    // The class behaviours the handlers default to.
    void defaultOnMenu();
    void defaultOnSound();
    void defaultOnRateUs();

  private:
    enum class Line { Column, Row };
    std::shared_ptr<MenuButton> addLineButton(Line line, int type, const SpriteSource& normal,
                                              const SpriteSource& selected,
                                              const std::string& sound,
                                              std::optional<bool> closeMenuAfterClick,
                                              bool isFixed);
    std::shared_ptr<MenuButton> makeButton(int type, const SpriteSource& normal,
                                           const SpriteSource& selected, const std::string& sound,
                                           std::optional<bool> closeMenuAfterClick, bool isFixed);
    void onButtonTap(MenuButton& button);
    std::shared_ptr<Layer> parentLayer() const;
    // Row buttons, then column buttons.
    std::vector<std::shared_ptr<MenuButton>> foldingButtons() const;
    void showMetaState(const std::string& state);
};

// The sound key: the first menu in the tree under `root` (the running scene) toggles the sound
// as its Sound button does, its picture following; without a menu the sound alone is toggled.
void toggleSoundFromKey(engine::Node& root);
