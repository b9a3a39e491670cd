/*
 * Plays the part of an advertising network with local placeholders and log lines. Interstitials
 * and the news blast are overlays that exist only while they are up, and their taps close them and
 * queue the event the game waits for. Events the user causes go through reportSoon and arrive by a
 * posted Director task, while deliverEvent reports at once. A show event still waiting is held in
 * _pendingShow, and closing an overlay reports it first, so the game never hears of an end before
 * its beginning.
 */
#include "native/simulated_ads.h"

#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "native/banner.h"

namespace native {

namespace {

std::shared_ptr<engine::Node> buildPlaceholder(const char* kind) {
    auto& d = engine::Director::getInstance();
    const engine::Size visible = d.getVisibleSize();
    const engine::Vec2 origin = d.getVisibleOrigin();
    auto root = engine::Node::create();
    auto cover =
        engine::ColorLayer::create(engine::Color4B{24, 28, 40, 255}, visible.width, visible.height);
    // The visible area need not start at 0,0, so the cover and the texts are placed from its
    // origin.
    cover->setPosition(origin);
    root->addChild(cover);
    const engine::Vec2 centre = origin + engine::Vec2{visible.width / 2, visible.height / 2};
    auto title = engine::Label::create(kind, "Helvetica", 48);
    title->setPosition(centre + engine::Vec2{0, 40});
    root->addChild(title);
    auto hint = engine::Label::create("tap to close", "Helvetica", 30);
    hint->setColor(engine::Color3B{190, 190, 200});
    hint->setPosition(centre - engine::Vec2{0, 40});
    root->addChild(hint);
    return root;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork() = default;

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::configNormalAds(const std::string& bannerUnitId,
                                         const std::string& interstitialUnitId) {
    engine::log("ads: banner unit %s, interstitial unit %s", bannerUnitId.c_str(),
                interstitialUnitId.c_str());
}

void SimulatedAdNetwork::configCrossPromote(const std::string& unitId) {
    engine::log("ads: cross-promotion unit %s", unitId.c_str());
}

void SimulatedAdNetwork::setBannerAdPosition(int position) {
    engine::log("ads: banner position %d", position);
}

void SimulatedAdNetwork::preloadAllAds() {
    engine::log("ads: preloading");
}

void SimulatedAdNetwork::showBannerAd() {
    _bannerShowing = true;
    showBannerOnRootLayer(engine::Color4B{48, 48, 56, 255}, "Advertisement");
}

void SimulatedAdNetwork::hideBannerAd() {
    _bannerShowing = false;
    hideBannerOnRunningScene();
}

void SimulatedAdNetwork::showInterstitial() {
    openInterstitial("Advertisement");
}

void SimulatedAdNetwork::showInterstitialCrossPromote() {
    openInterstitial("More Games");
}

void SimulatedAdNetwork::openInterstitial(const char* kind) {
    // Both kinds of interstitial share this one slot. A request while it is taken reports no event
    // of its own.
    if (_interstitial) {
        engine::log("ads: an interstitial is already up");
        return;
    }
    engine::log("ads: showing interstitial (%s)", kind);
    // Frames are counted instead of seconds, so the wait is the same length in frames on replay.
    _interstitialFrame = engine::Director::getInstance().getTotalFrames();
    _interstitial = std::make_unique<Overlay>(
        buildPlaceholder(kind), [this](engine::TouchPhase phase, const engine::Vec2&) {
            if (phase != engine::TouchPhase::Ended) {
                return;
            }
            auto now = engine::Director::getInstance().getTotalFrames();
            // Opened at frame 1000, a tap that ends at frame 1089 is ignored (89 < 90) and one at
            // 1090 closes it.
            if (now - _interstitialFrame < kClosableFrames) {
                return;  // not closable yet
            }
            closeInterstitial();
            reportSoon("interstitialDidDismiss");
        });
    reportSoon("interstitialDidShow");
}

void SimulatedAdNetwork::closeInterstitial() {
    // Reported while the overlay is still up, so a callback that asks sees the advertisement
    // showing.
    flushPendingShow();
    _interstitial.reset();
}

void SimulatedAdNetwork::showNewsBlast() {
    if (_newsBlast) {
        return;
    }
    engine::log("ads: showing news blast");
    _newsPanel = buildDialogPanel("News", "New adventures are waiting in our other games!",
                                  {"OK", "Cancel"});
    _newsBlast = std::make_unique<Overlay>(
        _newsPanel.root, [this](engine::TouchPhase phase, const engine::Vec2& world) {
            // track gives 0 until a button is chosen; 1 is the first button, OK, and any other
            // value counts as Cancel.
            if (int clicked = _newsPanel.track(phase, world); clicked != 0) {
                closeNewsBlast();
                reportSoon(clicked == 1 ? "newsblastDidClickOK" : "newsblastDidClickCancel");
            }
        });
    reportSoon("newsblastDidShow");
}

void SimulatedAdNetwork::closeNewsBlast() {
    flushPendingShow();
    _newsBlast.reset();
    // The struct is emptied too, or its nodes could stay referenced after the overlay is gone.
    _newsPanel = {};
}

void SimulatedAdNetwork::deliverEvent(const std::string& event, const std::string& extra) {
    // Closing comes before the report below, so the callback finds the slot free and may open the
    // next advertisement. The event is reported even when nothing was up.
    if (event == "interstitialDidDismiss" && _interstitial) {
        closeInterstitial();
    } else if ((event == "newsblastDidClickOK" || event == "newsblastDidClickCancel") &&
               _newsBlast) {
        closeNewsBlast();
    } else if (event == _pendingShow) {
        // The task already queued for this event finds the name gone and does not report it a
        // second time.
        _pendingShow.clear();  // reported now instead of on the next frame
    }
    reportEvent(event, extra);
}

void SimulatedAdNetwork::reportSoon(const std::string& event) {
    // Only show events can be brought forward; the others simply wait for their task.
    bool isShow = event == "interstitialDidShow" || event == "newsblastDidShow";
    if (isShow) {
        // A different show still waiting is reported now, since _pendingShow has room for one name
        // and would lose it.
        flushPendingShow();
        _pendingShow = event;
    }
    // The task may run after this object is destroyed. _alive dies with the object, so the expired
    // check must come before any use of this.
    std::weak_ptr<bool> alive = _alive;
    engine::Director::getInstance().postTask([this, alive, event, isShow] {
        if (alive.expired()) {
            return;
        }
        if (isShow) {
            if (_pendingShow != event) {
                return;  // already reported
            }
            _pendingShow.clear();
        }
        reportEvent(event, {});
    });
}

void SimulatedAdNetwork::flushPendingShow() {
    if (!_pendingShow.empty()) {
        // Taken out and cleared before the report: a callback that closes or opens an overlay
        // comes back here and must find nothing left.
        std::string event = std::move(_pendingShow);
        _pendingShow.clear();
        reportEvent(event, {});
    }
}

}  // namespace native
