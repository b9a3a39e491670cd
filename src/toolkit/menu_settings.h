#pragma once

// The game's settings on the MenuLayer class: corner margins and the default click sound.

namespace config_menu {

// Places the menu settings on the MenuLayer class; the menu factories call it, and it may be
// called again at any time.
void applyMenuLayerSettings();

}  // namespace config_menu
