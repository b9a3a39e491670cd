#pragma once
// The application life-cycle hooks (G::onApplicationDidFinishLaunching and the background /
// foreground pair) that the app shell calls by name.

#include <functional>

namespace app {

// Defines the three hooks.
void defineLifecycleHooks();

// What a return to the foreground shows: the resume cover with an interstitial.
void showResumeCover();

// The cover the foreground hook shows (showResumeCover; tests put a probe in its place).
inline std::function<void()> resumeCover = showResumeCover;

}  // namespace app
