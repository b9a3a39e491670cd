/*
 * Translates an SDL key code and the fullscreen state into a command and acts on nothing itself;
 * Escape is the one key whose command depends on fullscreen.
 */
#include "native/shell_keys.h"

#include <SDL.h>

namespace native {

KeyCommand keyCommand(int keyCode, bool fullscreen) {
    switch (keyCode) {
        case SDLK_ESCAPE:
            return fullscreen ? KeyCommand::LeaveFullscreen : KeyCommand::Back;
        case SDLK_AC_BACK:
            return KeyCommand::Back;
        case SDLK_F11:
            return KeyCommand::ToggleFullscreen;
        case SDLK_m:
            return KeyCommand::ToggleSound;
        default:
            return KeyCommand::None;
    }
}

}  // namespace native
