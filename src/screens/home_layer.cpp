/*
 * Builds the home screen once, in create, and starts its music, timed events and fly-ins when the
 * layer is entered. build lays the pieces out at rest, except for the title, which waits above the
 * top edge, and then finds them again by tag. onEnter ends in startEntranceAnimations, which moves
 * the figures and the play button away and lets them spring back. Positions are in the layer's own
 * points, because the layer itself is shifted to centre its background on the canvas. A press on
 * the play button goes through onPlay to the loading scene and on to the map.
 */
#include "screens/home_layer.h"

#include <vector>

#include "core/ads_popup_manager.h"
#include "core/app_state.h"
#include "core/canvas.h"
#include "core/device.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"
#include "engine/transition.h"
#include "screens/home_layout.h"
#include "screens/more_games_button.h"
#include "screens/more_games_data.h"
#include "screens/scene_loading.h"
#include "screens/scene_map.h"
#include "screens/screen_tags.h"
#include "toolkit/button_layer.h"

namespace {

// The title and play pictures are each named twice in build, once to measure them and once in the
// layout record, so both uses must stay on the same path.
constexpr const char* kTitleImage = "home/title.png";
constexpr const char* kPlayImage = "home/play.png";
constexpr const char* kJingleKey = "home.jingle";
constexpr const char* kNewsBlastKey = "home.newsBlast";
// Centre of the more-games button from the canvas's lower-right corner.
constexpr float kMoreGamesCornerOffset = 70.0f;

// Measures a picture before any node shows it, so that a layout record can centre it by its
// lower-left corner.
engine::Size imageSize(const char* path) {
    return engine::TextureCache::getInstance().addImage(path)->getContentSize();
}

// ScaleTo takes absolute scales, so each step is multiplied by the resting scale. With a rest of
// 0.5, the step 1.2 by 0.8 becomes 0.6 by 0.4. Both tables end on 1.0 by 1.0, which brings the
// button back to its rest and lets the pulse repeat without a jump.
std::shared_ptr<engine::ActionInterval> squashSequence(
    const std::array<home_layout::Squash, 3>& steps, float restScale) {
    std::vector<std::shared_ptr<engine::FiniteTimeAction>> actions;
    for (const home_layout::Squash& step : steps) {
        actions.push_back(engine::ScaleTo::create(step.duration, step.scaleX * restScale,
                                                  step.scaleY * restScale));
    }
    return engine::Sequence::create(std::move(actions));
}

// Turns the figure table into records with lower-left corners. In a group 640 wide, a figure 100
// wide with offset -200 gets x = 320 - 200 - 50 = 70; in a group 960 high, the fraction 0.42 gives
// y = 403.2.
std::vector<LayoutRecord> figureRecords(const engine::Size& group) {
    std::vector<LayoutRecord> records;
    for (const home_layout::Figure& figure : home_layout::kFigures) {
        const engine::Size size = imageSize(figure.image);
        records.push_back({.cls = layoutClass<SpriteLayer>,
                           .image = figure.image,
                           .x = group.width / 2.0f + figure.centreOffsetX - size.width / 2.0f,
                           .y = group.height * figure.heightFraction,
                           .z = figure.z,
                           .tag = figure.tag,
                           .touch = -1});
    }
    return records;
}

}  // namespace

// build calls shared_from_this, which needs a shared_ptr that already owns the layer, so it cannot
// run from the constructor.
std::shared_ptr<HomeLayer> HomeLayer::create() {
    auto layer = std::make_shared<HomeLayer>();
    layer->build();
    return layer;
}

void HomeLayer::build() {
    // The picture also gives the layer its content size, which the check below and the centring
    // depend on.
    setSprite(home_layout::backgroundImage());
    if (getContentSize().width <= 0.0f || getContentSize().height <= 0.0f) {
        // No background picture: still cover the screen, so that the layer takes touches.
        setContentSize(G::visibleSize);
    }
    setAnchorPoint({0.0f, 0.0f});
    // The background centred on the canvas: on a screen taller than the canvas it would
    // otherwise leave a strip above it (and, on Android, where the picture is taller than the
    // canvas, show its lower part only). On the design screens this is the origin.
    const float bottom = G::canvasCenter.y - getContentSize().height / 2.0f;
    // With the canvas centre at 480 and a background 1136 high, bottom is 480 - 568 = -88.
    // Everything placed on the canvas or the screen has to take this shift off again, as origin
    // and the title's y do.
    setPosition({0.0f, bottom});

    const engine::Size canvas = G::canvasSize;
    // The canvas in the layer's own points.
    const engine::Vec2 origin = G::canvasOrigin - engine::Vec2{0.0f, bottom};
    const engine::Size titleSize = imageSize(kTitleImage);
    const engine::Size playSize = imageSize(kPlayImage);
    // Kept in a field because the pulse and the press squash must return to the same scale that
    // the layout gives the button.
    _playRestScale = home_layout::playScale();

    // Buttons made while it is set play the click sound when pressed.
    ButtonLayer::defaultTouchSound = kClickSound;
    // The layer owns the button and the button owns its click handler, so a strong pointer in the
    // handler would keep all of them alive for good.
    std::weak_ptr<HomeLayer> weakSelf = std::static_pointer_cast<HomeLayer>(shared_from_this());
    layout({
        {.cls = layoutClass<SpriteLayer>,
         .x = origin.x,
         .y = origin.y,
         .width = canvas.width,
         .height = canvas.height,
         .z = screen_z::homeGroup,
         .tag = screen_tag::homeGroup,
         .touch = -1,
         .scale = home_layout::groupScale(),
         .layout = figureRecords(canvas)},
        // Just above the top edge, out of sight until it drops in.
        {.cls = layoutClass<SpriteLayer>,
         .image = kTitleImage,
         .x = origin.x + (canvas.width - titleSize.width) / 2.0f,
         .y = G::visibleSize.height - bottom,
         .z = screen_z::homeTitle,
         .tag = screen_tag::homeTitle,
         .touch = -1,
         .scale = home_layout::titleScale()},
        {.cls = layoutClass<ButtonLayer>,
         .image = kPlayImage,
         .x = origin.x + (canvas.width - playSize.width) / 2.0f,
         .y = origin.y + home_layout::playY(),
         .z = screen_z::homePlay,
         .tag = screen_tag::homePlay,
         .touch = screen_touch::homePlay,
         .scale = _playRestScale,
         .attributes = attributesFor<ButtonLayer>([weakSelf](ButtonLayer& button) {
             // Reacts on touch-down, without dimming; ignores touches for 1 s after each
             // release.
             button.enableOnTouchAnimation = false;
             button.dimOnPress = false;
             button.minClickInterval = kMinClickInterval;
             button.clickHandler = [weakSelf](ButtonLayer& pressed) {
                 if (auto self = weakSelf.lock()) {
                     self->onPlay(pressed);
                 }
             };
         })},
    });
    ButtonLayer::defaultTouchSound.clear();

    // A missing child or one of another class gives a null pointer here, and
    // startEntranceAnimations tests each of the three before using it.
    group = std::dynamic_pointer_cast<SpriteLayer>(getChildByTag(screen_tag::homeGroup));
    title = std::dynamic_pointer_cast<SpriteLayer>(getChildByTag(screen_tag::homeTitle));
    playButton = std::dynamic_pointer_cast<ButtonLayer>(getChildByTag(screen_tag::homePlay));

    // The more-games button: near the lower-right corner, drawn above the figures; the banner
    // stays while its page is open.
    auto moreGames = MoreGamesUI::createButton(G::moreGamesData, false);
    moreGames->setPosition(
        {origin.x + canvas.width - kMoreGamesCornerOffset, origin.y + kMoreGamesCornerOffset});
    moreGames->setTouchPriority(screen_touch::homeMoreGames);
    addChild(moreGames, screen_z::homeMoreGames);
    // This button is added by hand and not through a layout record, so its priority and its place
    // among the touch responders are set by hand too.
    addToTouchResponders(moreGames);

    enableTouchDispatching(true);
    enableKeypadHandling(true);
}

void HomeLayer::onEnter() {
    SpriteLayer::onEnter();

    auto& audio = engine::AudioEngine::getInstance();
    // Whatever was playing stops first. The map uses the same music file, so coming back from
    // there starts the tune afresh.
    audio.stopBackgroundMusic(true);
    audio.playBackgroundMusic(kMusic, true);
    scheduleOnce([](float) { engine::AudioEngine::getInstance().playEffect(kJingle); },
                 kJingleDelay, kJingleKey);

    auto& ads = AdsPopupManager::sharedManager();
    ads.hideBannerAd();
    // The flag lives outside the layer because a later visit may build a new HomeLayer. It is
    // cleared when the news blast is scheduled, not when it is shown.
    if (G::isHomeInit) {
        scheduleOnce([](float) { AdsPopupManager::sharedManager().showNewsBlast(); },
                     kNewsBlastDelay, kNewsBlastKey);
        G::isHomeInit = false;
    }

    startEntranceAnimations();
}

// The figures and the play button have their resting places read from the layout before they are
// moved away, so this must run while they are still at rest.
void HomeLayer::startEntranceAnimations() {
    using engine::EaseElasticInOut;
    using engine::MoveBy;
    using engine::MoveTo;

    // The title starts at visible height minus the layer's y, so this drop ends exactly at
    // titleRestY. With a height of 1136, a layer y of -88 and a rest of 800, it starts at 1224 and
    // drops 424. MoveBy is relative: a change to the start in build needs the same change here.
    if (title) {
        // From just above the visible area to the class's height above the background's
        // lower edge.
        const float drop = G::visibleSize.height - getPositionY() - home_layout::titleRestY();
        title->runAction(
            EaseElasticInOut::create(MoveBy::create(home_layout::kTitleDropDuration, {0.0f, -drop}),
                                     home_layout::kTitleElasticPeriod));
    }

    if (group) {
        const float canvasWidth = G::canvasSize.width;
        for (const home_layout::Figure& figure : home_layout::kFigures) {
            auto node = group->getChildByTag(figure.tag);
            if (!node) {
                continue;
            }
            // Read before setPosition below overwrites it, as it is the target of the move.
            const engine::Vec2 place = node->getPosition();
            const float width = node->getContentSize().width;
            // Starts one figure width beyond the canvas edge: for a width of 100 on a canvas of
            // 640, x is -100 or 740. A negative startDy makes the figure come up from below its
            // place.
            const float startX =
                figure.startEdge == home_layout::Edge::Left ? -width : canvasWidth + width;
            node->setPosition({startX, place.y + figure.startDy});
            node->runAction(EaseElasticInOut::create(MoveTo::create(figure.duration, place),
                                                     home_layout::kFigureElasticPeriod));
        }
    }

    if (playButton) {
        // The pulse changes only the scale and the rise only the position, so the two can run at
        // the same time.
        playButton->runAction(
            engine::RepeatForever::create(squashSequence(home_layout::kPulse, _playRestScale)));
        const engine::Vec2 place = playButton->getPosition();
        playButton->setPosition({place.x, -playButton->getContentSize().height});
        playButton->runAction(
            EaseElasticInOut::create(MoveTo::create(home_layout::kPlayRiseDuration, place),
                                     home_layout::kPlayElasticPeriod));
    }
}

void HomeLayer::onPlay(ButtonLayer& button) {
    // The squash lasts 0.25 + 0.15 + 0.15 = 0.55 s and nothing waits for it: the scene change with
    // its 0.2 s fade is asked for at once.
    button.runAction(squashSequence(home_layout::kPressSquash, _playRestScale));
    // The map is passed as a factory, so it is not built during the press but when the loading
    // scene's nextScene is called.
    auto loading = scene_loading::create({.studio = scene_loading::studio,
                                          .nextScene = [] { return scene_map::create(); },
                                          .adType = "Interstitial"});
    engine::Director::getInstance().replaceScene(
        engine::TransitionFade::create(kFadeToLoading, loading));
}
