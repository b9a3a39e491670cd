#pragma once

// The resume cover, shown at start-up and each time the game is back in the foreground:
//
//   config_popup::createResumeLoading("Interstitial");

#include <string>

namespace config_popup {

// The resume cover over the running scene: the pop-up cover stays up until the advertisement
// ("Interstitial" or "CrossPromote") has shown, or at most two waits of 3 s. Any other ad type
// asks for nothing and closes at the first tick, as does every ad type where the advertising
// service offers no full-screen advertisements.
void createResumeLoading(const std::string& adType);

}  // namespace config_popup
