/*
 * Holds open dialogs in a queue whose front is the one on screen; answer() removes it and
 * changed() reports the new front, or null, to the listener.
 */
#include "native/dialog_presenter.h"

#include "engine/log.h"

namespace native {

void DialogPresenter::open(Dialog dialog) {
    if (dialog.buttons.empty()) {
        dialog.buttons.push_back("OK");
    }
    engine::log("dialog: \"%s\" \"%s\"", dialog.title.c_str(), dialog.message.c_str());
    _dialogs.push_back(std::move(dialog));
    // A dialog queued behind another leaves the front unchanged, so it is reported later, when
    // answer() uncovers it.
    if (_dialogs.size() == 1) {
        changed();
    }
}

bool DialogPresenter::answer(int number) {
    if (_dialogs.empty()) {
        engine::log("dialog: no dialog is open, answer %d ignored", number);
        return false;
    }
    const auto& buttons = _dialogs.front().buttons;
    if (number < 1 || number > static_cast<int>(buttons.size())) {
        engine::log("dialog: no button %d (the dialog has %d)", number,
                    static_cast<int>(buttons.size()));
        return false;
    }
    engine::log("dialog: button %d \"%s\" pressed", number,
                buttons[static_cast<size_t>(number - 1)].c_str());
    // Moved out so the callback outlives the pop; running it last lets it open another dialog.
    Dialog answered = std::move(_dialogs.front());
    _dialogs.pop_front();
    changed();
    if (answered.onAnswer) {
        answered.onAnswer(number);
    }
    return true;
}

void DialogPresenter::changed() {
    if (onChange) {
        onChange(openDialog());
    }
}

}  // namespace native
