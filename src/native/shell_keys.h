#pragma once
// What the player's keys do in a window: Escape leaves fullscreen and is otherwise the back
// key, F11 turns fullscreen on and off, M turns the sound off and on.

namespace native {

enum class KeyCommand { None, Back, LeaveFullscreen, ToggleFullscreen, ToggleSound };

// The command of a key pressed (an SDL key code) while the window is or is not fullscreen.
KeyCommand keyCommand(int keyCode, bool fullscreen);

}  // namespace native
