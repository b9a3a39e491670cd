#pragma once
// The advertising event handler registered at start-up: passes the full-screen events on to the
// running scene's hook, pauses the game while an advertisement or news blast is up, and after it
// is dismissed closes the touch that it interrupted.

#include <string>

namespace app {

void handleAdEvent(const std::string& event, const std::string& extra);

// Android only: set by the pausing events, cleared by the next return to the foreground, which
// then shows no resume cover (the application was left for the advertisement).
bool isAdPending();
void clearAdPending();

}  // namespace app
