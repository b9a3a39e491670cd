#pragma once

// The modal dialogs of the desktop player (alerts and message boxes), one at a time; a dialog
// opened while another is up waits its turn.
//
//   auto& dialogs = desktopUtils->dialogs();
//   if (dialogs.isDialogOpen()) dialogs.answer(1);   // the replay verb "answer 1"
//
// This is the model: the overlay drawn above the scene (dialog_view.h) follows it through
// onChange and answers it when a button is clicked.

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace native {

class DialogPresenter {
  public:
    struct Dialog {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        // Runs once with the number of the pressed button (1 = first).
        std::function<void(int button)> onAnswer;
    };

    void open(Dialog dialog);
    bool isDialogOpen() const { return !_dialogs.empty(); }
    // The dialog on screen, or null.
    const Dialog* openDialog() const { return _dialogs.empty() ? nullptr : &_dialogs.front(); }
    // Presses button `number` (1 = first) of the open dialog: it closes, the next waiting one
    // appears, then the answer callback runs. False (and logged) without a dialog or such a
    // button.
    bool answer(int number);

    // Called with the dialog now on screen (null when none is left).
    std::function<void(const Dialog*)> onChange;

  private:
    void changed();

    std::deque<Dialog> _dialogs;
};

}  // namespace native
