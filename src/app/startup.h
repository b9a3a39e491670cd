#pragma once
// The start-up sequence: design resolution and canvas, asset search path, configuration table,
// preloading, life-cycle hooks, pop-up cover, the loading-scene record, the first scene and
// the advertising service. It runs guarded by G::TRACKBACK: an error ends it where it
// happened, is logged, and what was already set up stays.
//
// Before it runs, the app shell has fixed the resolution (native::prepareDisplay), set the
// resource root and the writable directory, and installed the native services.

#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace app {

// True when every step ran.
bool runStartupSequence();

// Steps, in the order the sequence runs them (public for tests).
void startMoreGamesFeed();
void chooseDesignResolution();
void addAssetSearchPath();
void readConfigurationTable();
void preloadCommonResources();
void createPopupCover();
void publishLoadingScene();
std::shared_ptr<engine::Scene> runFirstScene();
void configureAdvertising(const std::shared_ptr<engine::Scene>& firstScene);

// A value of the configuration table read at start-up; "" when the key is absent or no table
// was read (Android reads none).
std::string configValue(const std::string& key);

// Puts start-up's own state back (tests).
void resetStartupState();

}  // namespace app
