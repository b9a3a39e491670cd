/*
 * Builds a folding menu out of tagged buttons and moves them between two stored positions. Adding
 * a button fixes its closed and expanded positions; expandMenu and closeMenu then send the line
 * buttons to one or the other and switch their touch state. A tap goes from the button's
 * tapHandler through onButtonTap to the replaceable handler of its type, after which the menu may
 * fold in. Type, child tag and line entry are the same number, so a menu should hold one button
 * per type. The mute state is global, and the sound button's picture follows it.
 */
#include "toolkit/menu_layer.h"

#include "engine/actions.h"
#include "engine/log.h"

engine::Vec2 MenuLayer::topRightOffset{0.0f, 0.0f};
std::string MenuLayer::defaultClickSound;
G::PopupFactory MenuLayer::rateUsPage;

namespace {
constexpr int kMoveActionTag = 0x4d454e55;  // the fold-out or fold-in move of a button
constexpr const char* kMetaNormalKey = "MenuLayer.metaNormal";
const std::string kNormal = "normal";
const std::string kSelected = "selected";
}  // namespace

// ---------------------------------------------------------------------------------------------
// MenuButton

std::shared_ptr<MenuButton> MenuButton::create(const SpriteSource& normal,
                                               const SpriteSource& selected) {
    auto button = std::make_shared<MenuButton>();
    if (!normal.empty()) {
        button->setStateSprite(normal, kNormal);
    }
    if (!selected.empty()) {
        button->setStateSprite(selected, kSelected);
    }
    button->setState(kNormal);
    return button;
}

bool MenuButton::touchHit(float x, float y) {
    if (_foldedAway) {
        return false;
    }
    return ButtonLayer::touchHit(x, y);
}

// ---------------------------------------------------------------------------------------------
// MenuLayer

std::shared_ptr<MenuLayer> MenuLayer::create(const MenuOptions& options) {
    auto menu = std::make_shared<MenuLayer>();
    // An option left unset keeps the member's default. Paddings and click intervals are worked
    // into each button as it is added, so changing those fields later affects new buttons only;
    // the move time is read again at each fold, but the Menu button's interval is not.
    if (options.menuExpandSpeed) {
        menu->menuExpandSpeed = *options.menuExpandSpeed;
    }
    if (options.defaultClickInterval) {
        menu->defaultClickInterval = *options.defaultClickInterval;
    }
    if (options.vButtonPadding) {
        menu->vButtonPadding = *options.vButtonPadding;
    }
    if (options.hButtonPadding) {
        menu->hButtonPadding = *options.hButtonPadding;
    }
    if (options.needHideBannerAdOnPopup) {
        menu->needHideBannerAdOnPopup = *options.needHideBannerAdOnPopup;
    }
    return menu;
}

MenuLayer::MenuLayer() : cornerOffset(topRightOffset), clickSound(defaultClickSound) {
    touchThroughTransparent = true;
    // The handlers receive the menu as an argument instead of capturing it, so they hold no
    // pointer to it.
    onMenu = [](MenuLayer& m) { m.defaultOnMenu(); };
    onSound = [](MenuLayer& m) { m.defaultOnSound(); };
    onRateUs = [](MenuLayer& m) { m.defaultOnRateUs(); };
    onReset = [](MenuLayer&) {};
    onHome = [](MenuLayer&) {};
}

std::shared_ptr<MenuButton> MenuLayer::makeButton(int type, const SpriteSource& normal,
                                                  const SpriteSource& selected,
                                                  const std::string& sound,
                                                  std::optional<bool> closeMenuAfterClick,
                                                  bool isFixed) {
    auto button = MenuButton::create(normal, selected);
    button->enableAutoState = false;
    button->touchSound = sound.empty() ? clickSound : sound;
    button->closeMenuAfterClick = closeMenuAfterClick.value_or(true);
    button->isFixed = isFixed;
    // The sound may already be muted when a new menu is built, so the button starts with the
    // matching picture, if it has one.
    if (type == typeSound && button->getStateSprite(kSelected) && G::isSoundMute) {
        button->setState(kSelected);
    }

    const engine::Size menuSize = getContentSize();
    const engine::Size size = button->getContentSize();
    // Centre of a button whose upper right edges keep the margins. For a 640 x 960 menu, offset
    // {4, 11} and an 80 x 80 button: x = 640 - 4 - 40 = 596, y = 960 - 11 - 40 = 909. The menu's
    // size is read now, so it must be set before buttons are added; a later resize does not move
    // them.
    const engine::Vec2 corner{menuSize.width - cornerOffset.x - size.width / 2.0f,
                              menuSize.height - cornerOffset.y - size.height / 2.0f};
    button->closedPosition = corner;
    button->expandedPosition = corner;
    button->setPosition(corner);

    // The menu owns the button and the button owns this handler, so a shared pointer here would be
    // a cycle that keeps both alive. shared_from_this also requires that the menu is already held
    // by a shared_ptr.
    std::weak_ptr<MenuLayer> weakMenu = std::static_pointer_cast<MenuLayer>(shared_from_this());
    button->tapHandler = [weakMenu](Layer& layer) {
        if (auto menu = weakMenu.lock()) {
            menu->onButtonTap(static_cast<MenuButton&>(layer));
        }
    };

    addChild(button, 1, type);
    button->setTouchPriority(1);
    addToTouchResponders(button);
    button->isTouchEnabled = isFixed;
    button->setFoldedAway(!isFixed);
    // The Menu button waits slightly longer than a move takes, 0.5 + 0.1 = 0.6 s by default, so
    // that a second tap does not reverse a move still under way. Buttons that fold the menu in
    // need no interval of their own.
    button->minClickInterval = type == typeMenu               ? menuExpandSpeed + 0.1f
                               : !button->closeMenuAfterClick ? defaultClickInterval
                                                              : 0.0f;
    return button;
}

std::shared_ptr<MenuButton> MenuLayer::addVButton(int type, const SpriteSource& normal,
                                                  const SpriteSource& selected,
                                                  const std::string& sound,
                                                  std::optional<bool> closeMenuAfterClick,
                                                  bool isFixed) {
    return addLineButton(Line::Column, type, normal, selected, sound, closeMenuAfterClick, isFixed);
}

std::shared_ptr<MenuButton> MenuLayer::addHButton(int type, const SpriteSource& normal,
                                                  const SpriteSource& selected,
                                                  const std::string& sound,
                                                  std::optional<bool> closeMenuAfterClick,
                                                  bool isFixed) {
    return addLineButton(Line::Row, type, normal, selected, sound, closeMenuAfterClick, isFixed);
}

// The column folds out downwards and the row to the left of the toggle; the n-th button of a
// line stands n steps from the toggle when expanded, a fixed one stays there when folded.
std::shared_ptr<MenuButton> MenuLayer::addLineButton(
    Line line, int type, const SpriteSource& normal, const SpriteSource& selected,
    const std::string& sound, std::optional<bool> closeMenuAfterClick, bool isFixed) {
    if (type == typeMenu) {
        return nullptr;
    }
    auto button = makeButton(type, normal, selected, sound, closeMenuAfterClick, isFixed);
    const bool column = line == Line::Column;
    auto& tags = column ? vButtonTags : hButtonTags;
    int& fixedButtons = column ? vFixedButtons : hFixedButtons;
    tags.push_back(type);
    const engine::Size size = button->getContentSize();
    const float step = column ? size.height + vButtonPadding : size.width + hButtonPadding;
    const engine::Vec2 direction = column ? engine::Vec2{0.0f, -1.0f} : engine::Vec2{-1.0f, 0.0f};
    const engine::Vec2 corner = button->closedPosition;
    // The tag was pushed first, so the first button is one step out, not zero. With a height of 80
    // and padding 9 the step is 89, and the second column button expands to 178 below the corner.
    // The step comes from this button's own size, so a line is evenly spaced only if its buttons
    // are equally large.
    button->expandedPosition = corner + direction * (static_cast<float>(tags.size()) * step);
    if (isFixed) {
        ++fixedButtons;
        // Folded in, fixed buttons close ranks: only the fixed ones are counted. If the second
        // button of a column is its first fixed one, it rests one step (89) below the corner and
        // moves to two steps (178) when the menu expands.
        button->closedPosition = corner + direction * (static_cast<float>(fixedButtons) * step);
        button->setPosition(button->closedPosition);
    } else {
        // Replaces the order 1 given by makeButton: -1, -2 and so on, so folding buttons lie
        // beneath the Menu button and later ones beneath earlier ones.
        button->setLocalZOrder(-static_cast<int>(tags.size()));
    }
    return button;
}

std::shared_ptr<MenuButton> MenuLayer::addMetaButton(int type, const SpriteSource& normal,
                                                     const SpriteSource& selected,
                                                     const std::string& sound,
                                                     std::optional<bool> closeMenuAfterClick) {
    if (type != typeMenu) {
        return nullptr;
    }
    return makeButton(type, normal, selected, sound, closeMenuAfterClick, true);
}

std::shared_ptr<MenuButton> MenuLayer::getButton(int type) const {
    return std::dynamic_pointer_cast<MenuButton>(getChildByTag(type));
}

std::vector<std::shared_ptr<MenuButton>> MenuLayer::foldingButtons() const {
    std::vector<std::shared_ptr<MenuButton>> out;
    for (const auto* tags : {&hButtonTags, &vButtonTags}) {
        for (int tag : *tags) {
            // Hidden buttons are left out of both moves. Their place in the line stays empty,
            // since the others keep the positions worked out when they were added. Fixed buttons
            // are included, the Menu button is not, because addLineButton refuses its type.
            if (auto button = getButton(tag); button && button->isVisible()) {
                out.push_back(button);
            }
        }
    }
    return out;
}

void MenuLayer::showMetaState(const std::string& state) {
    if (auto meta = getButton(typeMenu); meta && meta->getStateSprite(state)) {
        meta->setState(state);
    }
}

void MenuLayer::expandMenu(bool animate) {
    // A fold-in started shortly before may still have its picture change pending; left alone, it
    // would show the normal picture on an open menu.
    unschedule(kMetaNormalKey);
    for (const auto& button : foldingButtons()) {
        // Both directions use the same tag, so this ends a running fold-in and the new move starts
        // from wherever the button is now.
        button->stopActionByTag(kMoveActionTag);
        if (animate) {
            MenuButton* raw = button.get();
            auto move = engine::Sequence::create(engine::EaseBackOut::create(engine::MoveTo::create(
                                                     menuExpandSpeed, button->expandedPosition)),
                                                 engine::CallFunc::create([raw] {
                                                     raw->setFoldedAway(false);
                                                     raw->isTouchEnabled = true;
                                                 }));
            move->setTag(kMoveActionTag);
            button->runAction(move);
        } else {
            button->setPosition(button->expandedPosition);
            button->setFoldedAway(false);
            button->isTouchEnabled = true;
        }
    }
    showMetaState(kSelected);
    // Set at once, not when the moves end, so the next toggle during a move already goes the other
    // way.
    isExpanded = true;
}

void MenuLayer::closeMenu(bool animate) {
    for (const auto& button : foldingButtons()) {
        // Stopping an unfinished fold-out also drops its final callback, which would otherwise
        // make the button touchable after it has been folded away.
        button->stopActionByTag(kMoveActionTag);
        // Touch is taken away before the move starts, whereas folding out grants it only at the
        // end, so a moving button that is not fixed cannot be hit in either direction.
        button->isTouchEnabled = button->isFixed;
        button->setFoldedAway(!button->isFixed);
        if (animate) {
            auto move = engine::EaseBackIn::create(
                engine::MoveTo::create(menuExpandSpeed, button->closedPosition));
            move->setTag(kMoveActionTag);
            button->runAction(move);
        } else {
            button->setPosition(button->closedPosition);
        }
    }
    // Cleared first so that a repeated close starts the delay afresh. The picture returns to
    // normal only after menuExpandSpeed seconds, when the buttons have arrived.
    unschedule(kMetaNormalKey);
    if (animate) {
        scheduleOnce([this](float) { showMetaState(kNormal); }, menuExpandSpeed, kMetaNormalKey);
    } else {
        showMetaState(kNormal);
    }
    isExpanded = false;
}

void MenuLayer::onButtonTap(MenuButton& button) {
    // The handler may replace the scene or rebuild the menu: keep both alive until done.
    auto keepMenu = shared_from_this();
    auto keepButton = button.shared_from_this();
    switch (button.getTag()) {
        case typeMenu:
            if (onMenu)
                onMenu(*this);
            break;
        case typeSound:
            if (onSound)
                onSound(*this);
            break;
        case typeReset:
            if (onReset)
                onReset(*this);
            break;
        case typeRateUs:
            if (onRateUs)
                onRateUs(*this);
            break;
        case typeHome:
            if (onHome)
                onHome(*this);
            break;
        default:
            engine::log("menu: no handler for button type %d", button.getTag());
            break;
    }
    // Comes after the handler, so a Menu button with this flag set would fold in what its handler
    // has just folded out; it needs false to work as a toggle. For a fixed button tapped in a
    // folded menu the move leads to where it already stands.
    if (button.closeMenuAfterClick) {
        closeMenu(true);
    }
}

std::shared_ptr<Layer> MenuLayer::parentLayer() const {
    // Null without a parent, and also when the parent is a node but not a Layer; callers must
    // check.
    return std::dynamic_pointer_cast<Layer>(getParent() ? getParent()->shared_from_this()
                                                        : std::shared_ptr<engine::Node>());
}

void MenuLayer::showPopup(const G::PopupFactory& factory) {
    if (auto parent = parentLayer()) {
        G::showPopup(factory, parent, needHideBannerAdOnPopup);
    } else {
        engine::log("menu: no parent layer to present a popup over");
    }
}

void MenuLayer::defaultOnMenu() {
    if (isExpanded) {
        closeMenu(true);
    } else {
        expandMenu(true);
    }
}

void MenuLayer::defaultOnSound() {
    auto button = getButton(typeSound);
    if (G::isSoundMute) {
        G::soundMute(false);
        if (button)
            button->setState(kNormal);
    } else {
        G::soundMute(true);
        if (button)
            button->setState(kSelected);
    }
}

void MenuLayer::defaultOnRateUs() {
    if (!rateUsPage) {
        engine::log("menu: the rate-us page is not available");
        return;
    }
    if (auto parent = parentLayer()) {
        // Passes false itself, so needHideBannerAdOnPopup has no say over this page.
        G::showPopup(rateUsPage, parent, false);
    }
}

namespace {

// Depth first, the node itself before its children, in child order. The pointer returned does not
// own the menu and is good only while the tree holds it.
MenuLayer* findMenu(engine::Node& node) {
    if (auto* menu = dynamic_cast<MenuLayer*>(&node)) {
        return menu;
    }
    for (const auto& child : node.getChildren()) {
        if (MenuLayer* menu = findMenu(*child)) {
            return menu;
        }
    }
    return nullptr;
}

}  // namespace

void toggleSoundFromKey(engine::Node& root) {
    MenuLayer* menu = findMenu(root);
    // Going through onSound respects a handler the screen has put in. A menu whose onSound is
    // empty is treated like no menu at all.
    if (menu != nullptr && menu->onSound) {
        menu->onSound(*menu);
    } else {
        G::soundMute(!G::isSoundMute);
    }
}
