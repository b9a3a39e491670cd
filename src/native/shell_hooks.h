#pragma once
// The application life-cycle hooks. Start-up defines them; the app shell calls them by name
// when the application has launched, goes to the background and comes back. Each is empty
// (and then not called) until start-up sets it.

#include <functional>

namespace G {

inline std::function<void()> onApplicationDidFinishLaunching;
inline std::function<void()> onApplicationWillEnterForeground;
inline std::function<void()> onApplicationDidEnterBackground;

}  // namespace G
