/*
 * Turns spraying, brushing, scraping and a button press on the hippo into ticked tasks. Each
 * config function looks up its tool and target, returns early if one is absent, and hangs handlers
 * on the tool; these handlers run timed action sequences that tick the task once the effect has
 * played out. The longest path is the teeth: enough foam brings a dish with a cup, and the cup
 * held at the teeth runs the drinking sequence that ticks task 2. Flags stop repeated touches from
 * starting a sequence twice, and callbacks that need a particular node hold it weakly and skip it
 * once it has gone.
 */
#include "care/level7/level7_tasks.h"

#include <memory>
#include <random>
#include <vector>

#include "care/common/care_recipes.h"
#include "care/common/care_tool.h"
#include "care/common/model_layer.h"
#include "care/level7/level7_data.h"
#include "core/canvas.h"
#include "core/drawing_surface.h"
#include "core/value_pickers.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/particle_system.h"
#include "engine/random_seed.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"
#include "toolkit/numbered_name.h"
#include "toolkit/scratch_layer.h"
#include "toolkit/sprite_layer.h"

namespace level7 {
namespace {

using engine::Vec2;

constexpr int kParticlesZ = 1050;
constexpr int kLooseToolPriority = 1;

// The flies.
constexpr const char* kFlyAtlas = "model/hippo/spa/housefly.plist";
constexpr const char* kFlyTexture = "model/hippo/spa/housefly.pvr.ccz";
constexpr int kFlyZ = 15;
// The flies leave one after another: for three of them the waits are 0, 0.68 and 1.36 seconds.
constexpr float kFlyTakeOffGap = 0.68f;
// The time for one of the two arcs in startFlight, so a full lap takes 2 seconds.
constexpr float kFlyLoopSeconds = 1.0f;
// Margin added on each side of a fly's rectangle, so the spray scares it before touching it.
constexpr float kFlyReach = 30.0f;
constexpr float kFlyAwaySeconds = 3.0f;
// Both the waiting to take off and the looping flight carry this tag on the fly.
constexpr int kFlightTag = 0x7707;

// The spray.
constexpr const char* kSprayHeld = "LV7/1b-2.png";
constexpr const char* kSprayPuffing = "LV7/1b-3.png";
// Used for the breath cloud and for the tongue coat; both tasks tick when this fade ends.
constexpr float kCloudFadeSeconds = 2.0f;

// The cup.
constexpr float kCupDishY = 150.0f;
// Where the cup stands in the dish, at the middle of its basket: the dish is drawn in its left
// half only, so that the checklist button beside it stays clear (the cup would reach under the
// button at (150, 130)).
constexpr engine::Vec2 kCupInDish{75, 130};
constexpr int kCupZ = 10;
constexpr int kSplashZ = 100;

// The shower head and the shower.
constexpr int kShowerHeadZ = 50;
constexpr float kShowerMoveSeconds = 0.2f;
// Serves both as the fade of the foam copy and as the wait before the water stops, so the shower
// keeps running until the foam has gone.
constexpr float kRinseFadeSeconds = 2.0f;

// Accepts null, so a callback can pass in the result of locking a weak pointer without a test of
// its own.
void hide(const std::shared_ptr<engine::Node>& node) {
    if (node) {
        node->setVisible(false);
    }
}

std::shared_ptr<engine::CallFunc> call(std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn));
}

void play(const char* sound) {
    engine::AudioEngine::getInstance().playEffect(sound);
}

// A particle system (free positioning, stopped) on the parent at the point.
std::shared_ptr<engine::ParticleSystem> stoppedParticles(const std::string& file,
                                                         engine::Node& parent, Vec2 at) {
    auto particles = engine::ParticleSystem::create(file);
    if (!particles) {
        return nullptr;
    }
    // With free positioning, particles already in the air stay where they are when the tool
    // carrying the emitter moves on.
    particles->setPositionType(engine::ParticleSystem::PositionType::Free);
    // A new system emits by itself. It is stopped here so that nothing shows until a handler calls
    // resetSystem().
    particles->stopSystem();
    particles->setPosition(at);
    // The parent keeps the system alive. Callers store the result as a weak pointer, which stays
    // empty if the file gave no system, and their handlers then skip the particles.
    parent.addChild(particles, kParticlesZ, level7_tag::toolParticles);
    return particles;
}

int randomBetween(int low, int high) {
    // Seeded once, on the first call, and reused afterwards. Both ends are included, so
    // randomBetween(1, 7) can return 1 as well as 7; low must not be above high.
    static std::minstd_rand generator{engine::nextRandomSeed()};
    return std::uniform_int_distribution<int>(low, high)(generator);
}

Vec2 centreOf(const engine::Rect& rect) {
    return {rect.getMidX(), rect.getMidY()};
}

// --- Spray and flies ---

const config_spa::DropThingsSpec& fliesSpec() {
    // The three flies share one starting point, (200, 800). The staggered waits in releaseFlies
    // are what spread them out along the loop.
    static const config_spa::DropThingsSpec spec{
        .baseTag = level7_tag::fliesBase,
        .count = 3,
        .z = kFlyZ,
        .xy = {{200, 800}, {200, 800}, {200, 800}},
        .animateImages = {{"housefly1-1.png", "housefly1-2.png"},
                          {"housefly2-1.png", "housefly2-2.png"},
                          {"housefly3-1.png", "housefly3-2.png"}},
    };
    return spec;
}

// A loop to the right over the top and back below, forever, after a wait.
void startFlight(engine::Node& fly, float wait) {
    // The second arc has the offsets of the first with their signs turned, so a lap ends where it
    // began and endless repetition does not let the fly drift away.
    auto loop = engine::RepeatForever::create(engine::Sequence::create(
        engine::BezierBy::create(kFlyLoopSeconds, {{50, 150}, {300, 150}, {300, 0}}),
        engine::BezierBy::create(kFlyLoopSeconds, {{-50, -150}, {-300, -150}, {-300, 0}})));
    loop->setTag(kFlightTag);
    // The fly owns the waiting action and through it this callback. A strong pointer here would
    // make the two hold each other until the action was dropped.
    std::weak_ptr<engine::Node> weak = fly.shared_from_this();
    auto takeOff = engine::Sequence::create(engine::DelayTime::create(wait), call([weak, loop] {
                                                if (auto f = weak.lock()) {
                                                    f->runAction(loop);
                                                }
                                            }));
    takeOff->setTag(kFlightTag);
    fly.runAction(takeOff);
}

// The fly stops looping and leaves past the right edge at a random height.
void scareAway(const CareContext& ctx, engine::Node& fly) {
    engine::AudioEngine::getInstance().playEffect(
        numberedName("sfx/sound effect/ants_peel-0%d.mp3", randomBetween(1, 7)));
    // The shared tag also catches a fly that is still waiting to take off; otherwise its loop
    // would start in the middle of the escape.
    fly.stopAllActionsByTag(kFlightTag);
    // This target is a scene point, 50 beyond the canvas width. MoveTo works in the coordinates of
    // the fly's parent, which is why the point goes through the model's conversion below.
    const Vec2 away{G::canvasSize.width + 50.0f,
                    static_cast<float>(randomBetween(1, static_cast<int>(G::canvasSize.height)))};
    auto model = ctx.model();
    fly.runAction(
        engine::MoveTo::create(kFlyAwaySeconds, model ? model->convertToNodeSpace(away) : away));
}

std::vector<std::weak_ptr<engine::Node>> releaseFlies(const CareContext& ctx) {
    std::vector<std::weak_ptr<engine::Node>> flies;
    auto model = ctx.model();
    if (!model) {
        return flies;
    }
    // The frames go into the cache before the flies are made, since fliesSpec names its pictures
    // as bare frame names without a path.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kFlyAtlas, kFlyTexture);
    config_spa::newDropThings(fliesSpec(), model);
    float wait = 0.0f;
    for (const auto& fly : config_spa::getDropThings(fliesSpec(), model)) {
        startFlight(*fly, wait);
        wait += kFlyTakeOffGap;
        flies.push_back(fly);
    }
    return flies;
}

engine::Rect grown(const engine::Rect& rect, float by) {
    // The origin moves back by the margin and the size grows by twice that. A 100 x 80 rectangle
    // at (10, 20) grown by 30 becomes 160 x 140 at (-20, -10).
    return {rect.origin.x - by, rect.origin.y - by, rect.size.width + 2.0f * by,
            rect.size.height + 2.0f * by};
}

// --- Cup ---

struct CupState {
    // The working point is over the teeth since the last touch began.
    bool inside = false;
    // The hippo is drinking: the cup no longer answers.
    bool drinking = false;
};

void showSplash(const CareContext& ctx, Vec2 scenePoint) {
    auto background = ctx.background();
    auto splash = engine::Sprite::create("LV7/cup/water.png");
    if (!background || !splash) {
        return;
    }
    splash->setPosition(background->convertToNodeSpace(scenePoint));
    background->addChild(splash, kSplashZ);
    // The splash stands for 0.5 s, fades for 0.8 s and then removes itself, so nobody has to keep
    // a pointer to it.
    splash->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                               engine::FadeOut::create(0.8f),
                                               engine::RemoveSelf::create()));
}

// The hippo drinks from the cup held at its teeth, gargles, and spits: the teeth are clean.
void drink(const CareContext& ctx, CareTool& cup, const engine::Rect& teethArea,
           const std::weak_ptr<CareTool>& toothbrush) {
    auto* parent = cup.getParent();
    // The mouth is a scene point, while home is in the coordinates of the cup's parent. That is
    // why the first MoveTo below converts its target and the second does not.
    const Vec2 mouth = centreOf(teethArea);
    const Vec2 home = cup.originalPosition.value_or(cup.getPosition());
    std::weak_ptr<CareTool> weakCup = std::static_pointer_cast<CareTool>(cup.shared_from_this());
    auto picture = [weakCup](const char* image, const char* sound) {
        return call([weakCup, image, sound] {
            if (auto c = weakCup.lock()) {
                c->setStateSprite(image, "normal");
            }
            if (sound) {
                play(sound);
            }
        });
    };
    // Counted from the start: the cup reaches the mouth at 0.2 s, changes picture at 1.2 s and 2.2
    // s, and the foam and yellow teeth go at 2.2 s too. It is back in the dish at 2.4 s, the dish
    // leaves and the water splashes at 4.9 s, and the task ticks at 5.4 s.
    cup.runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, parent ? parent->convertToNodeSpace(mouth) : mouth),
        picture("LV7/cup/2.png", "sfx/tool/tooth/1 - drinking.mp3"),
        engine::DelayTime::create(1.0f), picture("LV7/cup/3.png", nullptr),
        engine::DelayTime::create(1.0f), picture("LV7/cup/4.png", nullptr), call([ctx] {
            hide(ctx.scratch(level7_tag::scratchTeethBubble));
            if (auto teeth = ctx.modelPart(level7_tag::yellowTeeth)) {
                // Opacity is used rather than visibility because the handler from
                // showYellowTeethWhenLaughing makes this node visible again at the next laugh. At
                // zero opacity it stays unseen even then.
                teeth->setOpacity(0);
            }
            play("sfx/tool/tooth/2 - tooth_gragling.mp3");
        }),
        engine::MoveTo::create(0.2f, home), engine::DelayTime::create(2.5f), call([ctx, mouth] {
            if (auto background = ctx.background()) {
                if (auto dish = background->getChildByTag(care_tag::dish)) {
                    config_spa::moveDish(dish, config_spa::dishOnScreen(*dish, kCupDishY),
                                         config_spa::dishOffScreen(*dish, kCupDishY), false, {});
                }
            }
            showSplash(ctx, mouth);
        }),
        engine::DelayTime::create(0.5f), call([] { play("sfx/tool/tooth/3 - tooth_spiting.mp3"); }),
        call([ctx, weakCup, toothbrush] {
            care::tickTask(ctx, 2);
            if (auto brush = toothbrush.lock()) {
                // From here configTeeth ignores the brush's progress reports. While the hippo was
                // drinking, the brushing flag there kept a second cup from coming.
                brush->isDone = true;
            }
            // This local pointer keeps the cup alive to the end of the callback, although the
            // callback takes it from its parent. The cup leaves the touch responders first, so no
            // touch is sent to a detached tool.
            auto c = weakCup.lock();
            if (!c) {
                return;
            }
            if (auto background = ctx.background()) {
                background->removeFromTouchResponders(c);
            }
            c->removeFromParent();
        })));
}

// The dish slides in with a cup; held to the teeth, the cup starts the rinse.
void bringCup(const CareContext& ctx, const std::weak_ptr<CareTool>& toothbrush) {
    auto background = ctx.background();
    auto dish = std::dynamic_pointer_cast<SpriteLayer>(
        background ? background->getChildByTag(care_tag::dish) : nullptr);
    // The cup becomes a child of the dish's sprite so that it slides in and out with the dish;
    // without that sprite there is nothing to put it on.
    if (!dish || !dish->getSprite()) {
        return;
    }
    config_spa::moveDish(dish, config_spa::dishOffScreen(*dish, kCupDishY),
                         config_spa::dishOnScreen(*dish, kCupDishY), false, {});
    auto cup = CareTool::create("LV7/cup/1.png", [](ToolLayer& t) {
        t.toolPointLocal = {45, 130};
    });
    cup->setPosition(kCupInDish);
    dish->getSprite()->addChild(cup, kCupZ);
    cup->setTouchPriority(kLooseToolPriority);
    background->addToTouchResponders(cup);

    // Measured once, when the cup arrives. The same rectangle decides when drinking starts and, by
    // its centre, where drink() takes the cup.
    const engine::Rect teethArea = care::areaOf(ctx.modelPart(level7_tag::yellowTeeth));
    auto state = std::make_shared<CupState>();
    config_tools::actionInsideArea(
        cup, teethArea, std::nullopt,
        [ctx, teethArea, state, toothbrush](CareTool& c, float, float) {
            // A new touch clears inside, but nothing clears drinking, so the sequence starts once
            // for each cup however often it is touched.
            if (state->inside || state->drinking) {
                return;
            }
            state->inside = true;
            state->drinking = true;
            // The action sequence now moves the cup, so the finger must not pull it as well, and
            // the place at the mouth must not become its home.
            c.moveOnTouch = false;
            c.autoChangeOriginalPosition = false;
            // The drinking brings the cup back itself; letting go meanwhile must not.
            c.restoreOnTouchEnded = false;
            drink(ctx, c, teethArea, toothbrush);
        },
        {}, [state](CareTool&, float, float) { state->inside = false; });
}

// --- Shower ---

struct ShowerPlaces {
    float headY;  // the head's centre height, beyond the right edge
    float in;     // its move onto the screen
    float out;    // and back
};

// The foam goes: its layer hides, and a still copy of it fades out where it was.
void rinseFoam(const CareContext& ctx) {
    auto foam = ctx.scratch(level7_tag::scratchBubble);
    auto model = ctx.model();
    if (!foam || !model) {
        return;
    }
    // The layer is hidden before its picture is looked up, so foam without a texture vanishes at
    // once instead of fading.
    foam->setVisible(false);
    auto surface = foam->renderTexture;
    auto picture = surface ? surface->getSprite() : nullptr;
    auto texture = picture ? picture->getTexture() : nullptr;
    if (!texture) {
        return;
    }
    // The copy gets a texture of its own, made from the pixels as they are now. It also takes over
    // the vertical flip, without which it could stand upside down, and the foam's z-order, so that
    // it fades at the same depth.
    auto copy = engine::Sprite::createWithTexture(engine::Texture::create(texture->getImage()));
    copy->setFlippedY(picture->isFlippedY());
    copy->setPosition(model->convertToNodeSpace(centreOf(care::areaOf(surface->getNode()))));
    model->addChild(copy, foam->getLocalZOrder(), level7_tag::rinsingFoam);
    copy->runAction(engine::Sequence::create(engine::FadeOut::create(kRinseFadeSeconds),
                                             engine::RemoveSelf::create()));
}

}  // namespace

void showYellowTeethWhenLaughing(const CareContext& ctx) {
    auto model = ctx.model();
    if (!model) {
        return;
    }
    // The model stores the handler and the teeth are one of its parts, so the handler holds them
    // weakly. The assignment below replaces whatever handler the model had before.
    std::weak_ptr<engine::Node> teeth = ctx.modelPart(level7_tag::yellowTeeth);
    model->onFaceExpression = [teeth](int kind) {
        if (auto t = teeth.lock()) {
            t->setVisible(kind == FACE_LAUGH);
        }
    };
}

void configSpray(const CareContext& ctx) {
    auto spray = ctx.tool(1);
    auto cloud = ctx.modelPart(level7_tag::mouthGas);
    if (!spray || !cloud) {
        return;
    }
    // The list is shared with the touch handler, which strikes out flies as they are scared.
    auto flies = std::make_shared<std::vector<std::weak_ptr<engine::Node>>>(releaseFlies(ctx));
    std::weak_ptr<engine::ParticleSystem> particles =
        stoppedParticles("particles/spray.plist", *spray, spray->toolPointLocal);
    config_tools::playSoundOnPickup(spray, "sfx/tool/perfume.mp3", true);

    auto fadeOut = std::make_shared<bool>(false);
    std::weak_ptr<engine::Node> weakCloud = cloud;
    config_tools::actionInsideArea(
        spray, care::areaOf(cloud), std::nullopt,
        [ctx, fadeOut, weakCloud](CareTool& t, float, float) {
            auto c = weakCloud.lock();
            // Touches go on arriving during the two-second fade, and the flag lets the first one
            // alone start it. The tool counts as done right away, but the task ticks when the
            // cloud has faded.
            if (*fadeOut || !c) {
                return;
            }
            t.isDone = true;
            *fadeOut = true;
            c->runAction(engine::Sequence::create(engine::FadeOut::create(kCloudFadeSeconds),
                                                  call([ctx, weakCloud] {
                                                      care::tickTask(ctx, 1);
                                                      hide(weakCloud.lock());
                                                  })));
        },
        {},
        [particles](CareTool& t, float, float) {
            std::weak_ptr<CareTool> weakSpray =
                std::static_pointer_cast<CareTool>(t.shared_from_this());
            auto picture = [weakSpray](const char* image) {
                return call([weakSpray, image] {
                    if (auto s = weakSpray.lock()) {
                        s->setPickUpPicture(image);
                    }
                });
            };
            // One round takes 0.7 s. The first puff comes at 0.7 s; its picture stays until 0.9 s,
            // the held picture follows until 1.4 s, and then comes the next puff.
            t.runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::DelayTime::create(0.2f), picture(kSprayHeld),
                                         engine::DelayTime::create(0.5f), call([particles] {
                                             if (auto p = particles.lock()) {
                                                 p->resetSystem();
                                             }
                                         }),
                                         picture(kSprayPuffing))));
        },
        [particles](CareTool& t, float, float) {
            if (auto p = particles.lock()) {
                p->stopSystem();
            }
            // Ends the endless puffing. Without this each new pick-up would add another loop on
            // top of the old one.
            t.stopAllActions();
        });

    spray->addTouchMovedAction([ctx, flies](CareTool& t, float, float) {
        // A scared fly leaves the list, so it is driven off once, and flies that no longer exist
        // are dropped in the same pass. The rectangle is read afresh at each move because the
        // flies keep circling.
        std::erase_if(*flies, [&ctx, &t](const std::weak_ptr<engine::Node>& weak) {
            auto fly = weak.lock();
            if (!fly) {
                return true;
            }
            if (!grown(G::nodeWorldRect(*fly), kFlyReach).containsPoint(t.toolPoint)) {
                return false;
            }
            scareAway(ctx, *fly);
            return true;
        });
    });
}

void configTeeth(const CareContext& ctx) {
    auto toothbrush = ctx.tool(2);
    auto foam = ctx.scratch(level7_tag::scratchTeethBubble);
    if (!toothbrush || !foam) {
        return;
    }
    std::weak_ptr<CareTool> weakBrush = toothbrush;
    auto brushing = std::make_shared<bool>(false);
    config_tools::performScratch(
        toothbrush, foam, false, ctx.brushSolidMedium,
        [ctx, weakBrush, brushing](float p) {
            auto self = weakBrush.lock();
            if (!self || self->isDone) {
                return;
            }
            // The value p is the clear share and falls as the foam spreads. At p = 0.8 the bar
            // reads 0.2 / 0.45, about 0.44; once p is below 0.58 the bar is put away and the cup
            // is sent for, a single time.
            if (p >= kTeethCupThreshold) {
                ctx.showProgressBar(true, (1.0f - p) / kTeethBarSpan);
            } else if (!*brushing) {
                *brushing = true;
                ctx.showProgressBar(false, 0.0f);
                bringCup(ctx, weakBrush);
            }
        },
        std::nullopt, false, care::kReportEvery);

    // The brushing sound, from the first pick-up on.
    auto soundSetUp = std::make_shared<bool>(false);
    std::weak_ptr<ScratchLayer> weakFoam = foam;
    // The teeth area is measured at the first pick-up rather than during setup. The flag keeps
    // later pick-ups from installing the sound again.
    toothbrush->addTouchBeganAction([weakBrush, weakFoam, soundSetUp](CareTool&, float, float) {
        auto self = weakBrush.lock();
        if (*soundSetUp || !self) {
            return;
        }
        *soundSetUp = true;
        config_tools::playLoopSoundInsideArea(self, care::areaOf(weakFoam.lock()), std::nullopt,
                                              "sfx/tool/tooth.mp3");
    });
}

void configTongue(const CareContext& ctx) {
    auto scraper = ctx.tool(3);
    auto coat = ctx.modelPart(level7_tag::tongueCoat);
    if (!scraper || !coat) {
        return;
    }
    const engine::Rect area = care::areaOf(coat);
    config_tools::playLoopSoundInsideArea(scraper, area, std::nullopt, "sfx/tool/tooth.mp3");
    std::weak_ptr<engine::Node> weakCoat = coat;
    config_tools::actionInsideArea(
        scraper, area, std::nullopt,
        [ctx, weakCoat](CareTool& t, float, float) {
            auto c = weakCoat.lock();
            // Being done doubles as the guard against a second fade: it is set when the fade
            // starts, two seconds before the task ticks.
            if (t.isDone || !c) {
                return;
            }
            t.isDone = true;
            c->runAction(engine::Sequence::create(engine::FadeOut::create(kCloudFadeSeconds),
                                                  call([ctx, weakCoat] {
                                                      care::tickTask(ctx, 3);
                                                      hide(weakCoat.lock());
                                                  })));
        },
        {},
        [ctx, weakCoat](CareTool& t, float, float) {
            care::setFaceExpression(ctx, FACE_LAUGH);
            // Picking up the scraper shows the coat, but not once scraping has begun, so a coat
            // that is fading or gone is left alone.
            if (auto c = weakCoat.lock(); c && !t.isDone) {
                c->setVisible(true);
            }
        });
}

void configShower(const CareContext& ctx) {
    auto button = ctx.tool(5);
    auto background = ctx.background();
    if (!button || !background) {
        return;
    }
    // The three values of each pick go together by position, so a change for one screen class
    // touches the same place in all three lists.
    const ShowerPlaces places{.headY = G::pick<float>({620, 690, 730}),
                              .in = G::pick<float>({-350, -350, -400}),
                              .out = G::pick<float>({350, 420, 400})};
    auto head = SpriteLayer::create("LV7/5b.png");
    // The centre lies half the head's width beyond the canvas, so the head just touches the edge
    // from outside: one 300 wide has its centre 150 past it.
    head->setPosition({G::canvasSize.width + head->getContentSize().width / 2.0f, places.headY});
    background->addChild(head, kShowerHeadZ, level7_tag::showerHead);
    std::weak_ptr<engine::ParticleSystem> water =
        stoppedParticles("particles/showerdown.plist", *head, {129, 304});
    std::weak_ptr<SpriteLayer> weakHead = head;

    button->clickHandler = [ctx, weakHead, water, places](ButtonLayer& b) {
        // The cast holds because this handler is installed on a CareTool, the button itself.
        auto& self = static_cast<CareTool&>(b);
        auto shower = weakHead.lock();
        if (self.isDone || !shower) {
            return;
        }
        self.isDone = true;
        // The sound's id is known only when the water starts, in one callback, and is needed to
        // stop it in a later one, so the two share this variable.
        auto loop = std::make_shared<unsigned>(0);
        // Counted from the press: the head is in at 0.2 s and the water starts, the foam begins to
        // fade at 0.4 s, the water stops and the task ticks at 2.4 s, and the head is out again at
        // 2.6 s.
        shower->runAction(engine::Sequence::create(
            engine::MoveBy::create(kShowerMoveSeconds, {places.in, 0.0f}), call([water, loop] {
                if (auto w = water.lock()) {
                    w->resetSystem();
                }
                *loop = engine::AudioEngine::getInstance().playEffect("sfx/tool/power.mp3", true);
            }),
            engine::DelayTime::create(0.2f), call([ctx] { rinseFoam(ctx); }),
            engine::DelayTime::create(kRinseFadeSeconds), call([ctx, water, loop] {
                if (auto w = water.lock()) {
                    w->stopSystem();
                }
                care::tickTask(ctx, 5);
                engine::AudioEngine::getInstance().stopEffect(*loop);
            }),
            engine::MoveBy::create(kShowerMoveSeconds, {places.out, 0.0f})));
    };
    // Tool 4 is the one that has to come first, since its foam is what the shower washes off.
    config_spa::remindUsingAnotherTool(button, ctx.tool(4));
}

}  // namespace level7
