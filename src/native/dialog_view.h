#pragma once

// How the desktop player draws its modal dialogs: a dimmed colour layer over the visible area,
// a panel with the title and the message, and a row of buttons, above the running scene.
//
//   native::DialogView view(presenter);   // follows the presenter from now on
//
// A click (touch began and ended on the same button) answers the dialog.

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/touch.h"
#include "native/dialog_presenter.h"
#include "native/overlay.h"

namespace native {

// The nodes of one dialog, in scene (world) coordinates.
struct DialogPanel {
    std::shared_ptr<engine::Node> root;
    std::vector<std::shared_ptr<engine::Node>> buttons;
    std::vector<engine::Rect> buttonRects;

    // The number (1 = first) of the button at a world point, 0 for none.
    int buttonAt(const engine::Vec2& world) const;
    // Follows one touch: the button under the finger is drawn pressed; the number of the button
    // clicked (touch began and ended on it) when the touch ends there, else 0.
    int track(engine::TouchPhase phase, const engine::Vec2& world);

    int pressed = 0;

  private:
    void highlight(int button, bool on);
};

DialogPanel buildDialogPanel(const std::string& title, const std::string& message,
                             const std::vector<std::string>& buttons);

class DialogView {
  public:
    explicit DialogView(DialogPresenter& presenter);
    ~DialogView();
    DialogView(const DialogView&) = delete;
    DialogView& operator=(const DialogView&) = delete;

    // The panel on screen (null when no dialog is open).
    const DialogPanel* panel() const { return _overlay ? &_panel : nullptr; }

  private:
    void show(const DialogPresenter::Dialog* dialog);
    void onTouch(engine::TouchPhase phase, const engine::Vec2& world);

    DialogPresenter& _presenter;
    DialogPanel _panel;
    std::unique_ptr<Overlay> _overlay;
};

}  // namespace native
