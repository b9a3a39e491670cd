#pragma once
// The application life-cycle hooks (G::onApplicationDidFinishLaunching and the background /
// foreground pair) that the app shell calls by name.

namespace app {

// Defines the three hooks.
void defineLifecycleHooks();

// What a return to the foreground shows: the resume cover with an interstitial.
void showResumeCover();

}  // namespace app
