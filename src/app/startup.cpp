/*
 * Brings the game up in a fixed order, from the feed, design size and asset paths to the shared
 * resources, the first scene and its advertising. runStartupSequence holds that order and runs it
 * under G::runGuarded. The steps pass results on through G's shared fields and the configuration
 * table kept here, so the table has to be read before advertising is configured from it.
 */
#include "app/startup.h"

#include "app/ad_event_handler.h"
#include "app/first_scene.h"
#include "app/lifecycle.h"
#include "app/native_services.h"
#include "app/station_table.h"
#include "core/ads_popup_manager.h"
#include "core/app_state.h"
#include "core/canvas.h"
#include "core/config_csv.h"
#include "core/device.h"
#include "core/trackback.h"
#include "core/utils.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "screens/more_games_data.h"
#include "screens/scene_loading.h"
#include "toolkit/config_preload.h"
#include "toolkit/pop_cover.h"
#include "toolkit/scene_services.h"
#include "toolkit/sprite_layer.h"

namespace app {
namespace {

// Null until readConfigurationTable has run, and on Android throughout, since that step returns
// early there; configValue then gives an empty string for every key.
std::shared_ptr<ConfigCSV> config;

constexpr float kPreloadAdsDelay = 2.0f;

}  // namespace

std::string configValue(const std::string& key) {
    if (!config) {
        return {};
    }
    return config->string(key).value_or("");
}

// Clears the table and the feed only; other fields the steps set, such as G::popBG and
// G::AppStoreID, keep their values.
void resetStartupState() {
    config.reset();
    G::moreGamesData.reset();
}

void startMoreGamesFeed() {
    const std::string address = Utils::sharedUtils().moreGamesURL();
    if (address.empty()) {
        // The buttons then say the feed is still downloading.
        engine::log("more games: no feed address set (--more-games-url), the feed stays not ready");
        G::moreGamesData = MoreGamesData::create("");
        return;
    }
    // The bridge's address normally carries a query already; one given without gets its own.
    const char* join = "&";
    // Picks the joint so that the query stays well formed: "feed" gets "?format=json", "feed?id=1"
    // gets "&format=json", and "feed?" gets "format=json" alone. back() needs a non-empty address,
    // which the early return above ensures.
    if (address.find('?') == std::string::npos) {
        join = "?";
    } else if (address.back() == '?' || address.back() == '&') {
        join = "";
    }
    G::moreGamesData = MoreGamesData::create(address + join + "format=json");
    G::moreGamesData->refresh();
}

void chooseDesignResolution() {
    const engine::Size design = G::designSizeFor(G::deviceClass(), G::isOrientationLandscape);
    G::setDesignResolutionSize(design.width, design.height);
    G::logDisplayFigures();
}

void addAssetSearchPath() {
    auto& files = engine::FileUtils::getInstance();
    if (Utils::sharedUtils().isFileExist("assets.pak") && !G::isAndroid) {
        files.addSearchPath("iPhone");
    } else {
        files.addSearchPath(G::isAndroid ? "assets/assets/iPhone" : "assets/iPhone");
    }
}

void readConfigurationTable() {
    if (G::isAndroid) {
        return;
    }
    config = ConfigCSV::create("app.csv");
    G::AppStoreID = configValue("appstore id");
}

void preloadCommonResources() {
    for (const PreloadGroup* group : {&config_preload::global(), &config_preload::home()}) {
        G::loadResources(group->images, group->sounds, group->musics);
    }
    G::soundMute(false);
}

void createPopupCover() {
    G::popBG = SpriteLayer::create(G::popupCoverImage());
}

void publishLoadingScene() {
    // Every later scene change goes through the loading scene, with this studio's art.
    scene_loading::studio = G::studioCode();
    engine::log("scene_loading: studio %s", G::studioCode());
}

std::shared_ptr<engine::Scene> runFirstScene() {
    auto scene = createFirstScene();
    engine::Director::getInstance().runWithScene(scene);
    return scene;
}

void configureAdvertising(const std::shared_ptr<engine::Scene>& firstScene) {
    // The desktop player leaves before the ad manager is touched, so no callback or preload timer
    // is set up there.
    if (G::isDesktopPlayer) {
        installDesktopAdSubstitute();
        return;
    }
    auto& ads = AdsPopupManager::sharedManager();
    if (!G::isAndroid) {
        ads.configNormalAds(configValue("banner ad"), configValue("interstitial ad"));
        ads.configCrossPromote(configValue("interstitial cp"));
    }
    ads.registerScriptCallback(handleAdEvent);
    ads.setBannerAdPosition(0);
    // The timer fires long after runStartupSequence has returned and its guard has ended, so the
    // callback brings a guard of its own. The timer belongs to the first scene, which must
    // therefore exist by now.
    firstScene->scheduleOnce(
        [](float) { G::runGuarded([] { AdsPopupManager::sharedManager().preloadAllAds(); }); },
        kPreloadAdsDelay, "preloadAllAds");
}

bool runStartupSequence() {
    return G::runGuarded([] {
        startMoreGamesFeed();
        chooseDesignResolution();
        addAssetSearchPath();
        readConfigurationTable();
        preloadCommonResources();
        defineLifecycleHooks();
        Utils::sharedUtils();
        createPopupCover();
        publishLoadingScene();
        installStationTable();
        // The scene is handed on because configureAdvertising schedules its preload on it, which
        // fixes the order of these two steps.
        auto first = runFirstScene();
        configureAdvertising(first);
    });
}

}  // namespace app
