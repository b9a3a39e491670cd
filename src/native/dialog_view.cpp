/*
 * Lays out a dialog as nodes, turns touches into button numbers and keeps the screen in step with
 * the presenter. Each change in the presenter reaches show(), which builds a new panel and hands
 * its root to an overlay. Touches come back from the overlay through onTouch() to track(), and a
 * finished click goes to the presenter's answer(), which leads to show() again.
 */
#include "native/dialog_view.h"

#include <algorithm>

#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/label.h"

namespace native {

namespace {

constexpr const char* kFont = "Helvetica";
constexpr float kTitleSize = 34;
constexpr float kMessageSize = 28;
constexpr float kButtonSize = 30;
constexpr float kMargin = 28;
constexpr float kButtonHeight = 72;
constexpr float kButtonGap = 20;

const engine::Color4B kDim{0, 0, 0, 140};
const engine::Color4B kPanel{250, 248, 240, 255};
const engine::Color4B kButton{64, 128, 204, 255};
const engine::Color3B kButtonColor{kButton.r, kButton.g, kButton.b};
const engine::Color3B kButtonPressed{40, 84, 140};
const engine::Color3B kText{40, 40, 40};
const engine::Color3B kButtonText{255, 255, 255};

}  // namespace

int DialogPanel::buttonAt(const engine::Vec2& world) const {
    for (size_t i = 0; i < buttonRects.size(); ++i) {
        if (buttonRects[i].containsPoint(world)) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// `pressed` keeps the button where the touch began until the touch ends, wherever the finger goes
// in between.
int DialogPanel::track(engine::TouchPhase phase, const engine::Vec2& world) {
    const int under = buttonAt(world);
    switch (phase) {
        case engine::TouchPhase::Began:
            pressed = under;
            highlight(pressed, true);
            return 0;
        case engine::TouchPhase::Moved:
            // Sliding off the button draws it normal, sliding back draws it pressed again. A touch
            // that began beside the buttons has `pressed` 0, which highlight() ignores.
            highlight(pressed, under == pressed);
            return 0;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            break;
    }
    // Began on 2 and ended on 1 gives 0, and so does a cancelled touch. Began and ended outside
    // the buttons compares 0 with 0 and still returns 0.
    const int clicked = phase == engine::TouchPhase::Ended && under == pressed ? pressed : 0;
    highlight(pressed, false);
    pressed = 0;
    return clicked;
}

void DialogPanel::highlight(int button, bool on) {
    if (button < 1 || button > static_cast<int>(buttons.size())) {
        return;
    }
    buttons[static_cast<size_t>(button - 1)]->setColor(on ? kButtonPressed : kButtonColor);
}

DialogPanel buildDialogPanel(const std::string& title, const std::string& message,
                             const std::vector<std::string>& buttons) {
    auto& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();

    DialogPanel panel;
    panel.root = engine::Node::create();

    auto dim = engine::ColorLayer::create(kDim, visible.width, visible.height);
    dim->setPosition(origin);
    panel.root->addChild(dim);

    // A visible width of 500 gives a panel of 420; from about 715 upwards the cap of 600 applies.
    const float width = std::min(visible.width * 0.84f, 600.0f);
    const float textWidth = width - 2 * kMargin;

    std::shared_ptr<engine::Label> titleLabel;
    if (!title.empty()) {
        titleLabel = engine::Label::create(title, kFont, kTitleSize, engine::Size{textWidth, 0});
        titleLabel->setColor(kText);
    }
    auto messageLabel =
        engine::Label::create(message, kFont, kMessageSize, engine::Size{textWidth, 0});
    messageLabel->setColor(kText);

    // The title brings its own gap of half a margin, 14, so without a title both disappear from
    // the layout.
    const float titleHeight = titleLabel ? titleLabel->getContentSize().height + kMargin / 2 : 0;
    const float messageHeight = messageLabel->getContentSize().height;
    // Without a title and with a message 60 high: 28 + 60 + 28 + 72 + 28 = 216.
    const float height = kMargin + titleHeight + messageHeight + kMargin + kButtonHeight + kMargin;

    const engine::Vec2 centre = origin + engine::Vec2{visible.width / 2, visible.height / 2};
    const engine::Vec2 corner = centre - engine::Vec2{width / 2, height / 2};
    auto box = engine::ColorLayer::create(kPanel, width, height);
    box->setPosition(corner);
    panel.root->addChild(box);

    // `top` is the upper edge of the space still free and moves down past the title. Labels are
    // placed by their centre, hence the half heights.
    float top = corner.y + height - kMargin;
    if (titleLabel) {
        titleLabel->setPosition(centre.x, top - titleLabel->getContentSize().height / 2);
        panel.root->addChild(titleLabel);
        top -= titleHeight;
    }
    messageLabel->setPosition(centre.x, top - messageHeight / 2);
    panel.root->addChild(messageLabel);

    // An empty list counts as one button; otherwise n - 1 would wrap around and the width would be
    // divided by zero.
    const size_t n = std::max<size_t>(1, buttons.size());
    // Two buttons on a panel 600 wide: (600 - 56 - 20) / 2 = 262 each.
    const float buttonWidth =
        (width - 2 * kMargin - kButtonGap * static_cast<float>(n - 1)) / static_cast<float>(n);
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::Vec2 at{corner.x + kMargin + static_cast<float>(i) * (buttonWidth + kButtonGap),
                        corner.y + kMargin};
        auto button = engine::ColorLayer::create(kButton, buttonWidth, kButtonHeight);
        button->setPosition(at);
        panel.root->addChild(button);
        // A sibling, not a child: the button's colour would tint it.
        auto label = engine::Label::create(buttons[i], kFont, kButtonSize);
        label->setColor(kButtonText);
        label->setPosition(at + engine::Vec2{buttonWidth / 2, kButtonHeight / 2});
        panel.root->addChild(label);
        panel.buttons.push_back(button);
        // Same index as in `buttons`, which lets buttonAt() and highlight() share one numbering.
        // The rectangle is fixed in world coordinates, so moving the root later would leave the
        // click areas behind.
        panel.buttonRects.emplace_back(at, engine::Size{buttonWidth, kButtonHeight});
    }
    return panel;
}

DialogView::DialogView(DialogPresenter& presenter) : _presenter(presenter) {
    _presenter.onChange = [this](const DialogPresenter::Dialog* dialog) { show(dialog); };
    // A dialog opened before the listener was set has not been reported to this view, so it is
    // shown now.
    show(_presenter.openDialog());
}

DialogView::~DialogView() {
    // The listener captures `this` and must not outlive the view.
    _presenter.onChange = nullptr;
}

void DialogView::show(const DialogPresenter::Dialog* dialog) {
    // Takes the old node and its touch handlers off the scene before the next panel is added.
    _overlay.reset();
    _panel = {};
    if (dialog == nullptr) {
        return;
    }
    _panel = buildDialogPanel(dialog->title, dialog->message, dialog->buttons);
    _overlay = std::make_unique<Overlay>(
        _panel.root,
        [this](engine::TouchPhase phase, const engine::Vec2& world) { onTouch(phase, world); });
}

void DialogView::onTouch(engine::TouchPhase phase, const engine::Vec2& world) {
    // track() is done with the panel before answer() runs, which matters because show() then
    // reassigns _panel and destroys the overlay that delivered this touch.
    if (int clicked = _panel.track(phase, world); clicked != 0) {
        _presenter.answer(clicked);  // may replace this panel
    }
}

}  // namespace native
