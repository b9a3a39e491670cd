// The app shell in a window (SDL's dummy video driver): the mouse is the finger in design
// points, Escape is the back key or the quit question, F11 fullscreen, M the sound, leaving
// the window sends the game to the background.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/device.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/key_value_store.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "native/shell_app.h"
#include "native/shell_display.h"
#include "native/shell_hooks.h"
#include "native/shell_keys.h"
#include "native/shell_viewport.h"
#include "native/shell_zoom.h"
#include "support/temp_dir.h"
#include "toolkit/layer.h"

namespace {

class ShellWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Going to the background saves the store: into a folder of this test's own.
        writable = test_support::uniqueTempDir("safari-shell");
        std::filesystem::create_directories(writable);
        engine::FileUtils::getInstance().setWritablePath(writable.string());
        engine::KeyValueStore::resetInstance();
        native::prepareDisplay(G::Target::DesktopPlayer, engine::Size(640, 960));
        native::WindowOptions options;
        options.frame = engine::Size(640, 960);
        options.zoom = 0.5f;
        options.allowWindowlessDriver = true;
        shell = native::AppShell::createWindowed(options);
        ASSERT_NE(shell, nullptr);

        scene = engine::Scene::create();
        root = Layer::create();
        root->setContentSize(engine::Size(640, 960));
        root->enableTouchDispatching(true);
        root->touchBeganHandler = [this](Layer&, float x, float y) {
            seen.push_back("began " + point(x, y));
            return true;
        };
        root->touchMovedHandler = [this](Layer&, float x, float y) {
            seen.push_back("moved " + point(x, y));
        };
        root->touchEndedHandler = [this](Layer&, float x, float y) {
            seen.push_back("ended " + point(x, y));
        };
        scene->addChild(root);
        auto& director = engine::Director::getInstance();
        director.getEventDispatcher().addBackKeyHandler(root, [this] { seen.push_back("back"); });
        director.runWithScene(scene);
        G::onApplicationDidEnterBackground = [this] { seen.push_back("background"); };
        G::onApplicationWillEnterForeground = [this] { seen.push_back("foreground"); };
    }

    void TearDown() override {
        // Cleared first, so that nothing in the rest of the tear-down can add to `seen` through
        // them.
        G::onApplicationDidEnterBackground = nullptr;
        G::onApplicationWillEnterForeground = nullptr;
        engine::Director::resetInstance();
        shell.reset();
        G::resetGlobals();
        engine::KeyValueStore::resetInstance();
        engine::FileUtils::resetInstance();
        std::filesystem::remove_all(writable);
    }

    // Cuts the fraction off rather than rounding, so a coordinate just below a whole number would
    // show as the one before it.
    static std::string point(float x, float y) {
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }

    Uint32 window() const { return SDL_GetWindowID(shell->renderer().getWindow()); }

    // Takes window pixels, counted from the top, not design points. SDL_Event is a union, so
    // motion and button events fill different members. Every motion is marked as having the left
    // button held, even when no press came before it.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        if (type == SDL_MOUSEMOTION) {
            e.motion.type = type;
            e.motion.windowID = window();
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.type = type;
            e.button.windowID = window();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL copies the event into its queue, so the local may go out of scope. It is handled
        // once runWindowed() takes it out.
        SDL_PushEvent(&e);
    }
    void key(SDL_Keycode sym) {
        SDL_Event e{};
        e.key.type = SDL_KEYDOWN;
        e.key.windowID = window();
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.windowID = window();
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    // Must be queued last: events before it are handled first, and it is what lets runWindowed()
    // return.
    void quit() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }

    std::filesystem::path writable;
    std::unique_ptr<native::AppShell> shell;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<Layer> root;
    std::vector<std::string> seen;
};

TEST_F(ShellWindowTest, MouseIsTheFingerInDesignPoints) {
    // Window pixels at zoom 0.5: (50, 100) is frame pixel (100, 200), design point (100, 760).
    mouse(SDL_MOUSEMOTION, 10, 10);  // no button: not a touch
    mouse(SDL_MOUSEBUTTONDOWN, 50, 100);
    mouse(SDL_MOUSEMOTION, 60, 110);
    mouse(SDL_MOUSEBUTTONUP, 70, 120);
    key(SDLK_ESCAPE);
    key(SDLK_a);
    quit();
    shell->runWindowed();
    // Ten window pixels are 20 design points, and y is turned over: the move to (60, 110) is frame
    // pixel (120, 220), and 960 - 220 gives 740. The A key leaves no entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100,760", "moved 120,740", "ended 140,720",
                                              "back"}));
}

// Escape leaves fullscreen first; in a window it is the back key, and where nothing takes the
// back key on a platform without one (desktop, ios) it asks whether to quit. F11 turns
// fullscreen on and off, M the sound.
TEST_F(ShellWindowTest, EscapeF11AndMInAWindow) {
    int questions = 0;
    int toggles = 0;
    shell->setQuitQuestion([&questions] { ++questions; });
    shell->setSoundToggle([&toggles] { ++toggles; });
    auto press = [this](SDL_Keycode sym) {
        key(sym);
        quit();
        shell->runWindowed();
    };

    press(SDLK_F11);
    EXPECT_TRUE(shell->isFullscreen());
    press(SDLK_ESCAPE);
    EXPECT_FALSE(shell->isFullscreen());
    EXPECT_TRUE(seen.empty()) << "leaving fullscreen is not the back key";
    press(SDLK_ESCAPE);
    EXPECT_EQ(seen, std::vector<std::string>{"back"}) << "the scene's back-key handler takes it";
    EXPECT_EQ(questions, 0);
    press(SDLK_m);
    press(SDLK_m);
    EXPECT_EQ(toggles, 2);

    // Nothing takes the back key: desktop and ios ask, Android's back key stays unanswered.
    scene = engine::Scene::create();
    engine::Director::getInstance().replaceScene(scene);
    shell->step(1.0f / 60);
    for (const G::Target target :
         {G::Target::DesktopPlayer, G::Target::IPhone, G::Target::Android}) {
        native::prepareDisplay(target, engine::Size(640, 960));
        questions = 0;
        press(SDLK_ESCAPE);
        EXPECT_EQ(questions, target == G::Target::Android ? 0 : 1) << static_cast<int>(target);
    }
    EXPECT_EQ(seen, std::vector<std::string>{"back"});
}

// The player's keys, whatever the window does with them.
TEST(ShellKeys, EachKeyHasItsCommand) {
    using native::KeyCommand;
    struct Case {
        SDL_Keycode key;
        bool fullscreen;
        KeyCommand command;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, false, KeyCommand::Back},
        {SDLK_ESCAPE, true, KeyCommand::LeaveFullscreen},
        {SDLK_AC_BACK, true, KeyCommand::Back},
        {SDLK_F11, false, KeyCommand::ToggleFullscreen},
        {SDLK_F11, true, KeyCommand::ToggleFullscreen},
        {SDLK_m, false, KeyCommand::ToggleSound},
        {SDLK_a, false, KeyCommand::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(native::keyCommand(c.key, c.fullscreen), c.command)
            << SDL_GetKeyName(c.key) << (c.fullscreen ? " fullscreen" : "");
    }
}

TEST_F(ShellWindowTest, LeavingTheWindowIsTheBackground) {
    std::vector<std::string> recorded;
    // The observer sees the inputs as the shell passes them on, so it also shows the touch that
    // the shell cancels by itself.
    shell->setInputObserver([&recorded](double, const native::ShellInput& in) {
        recorded.push_back(std::to_string(static_cast<int>(in.kind)));
    });
    mouse(SDL_MOUSEBUTTONDOWN, 50, 100);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already away: once only
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    quit();
    shell->runWindowed();
    // The finger that was down is cancelled before the game goes away.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "began 100,760");
    // rfind from position 0 that returns 0 means "starts with"; where the touch ended is left
    // open.
    EXPECT_EQ(seen[1].rfind("ended", 0), 0u);  // a cancelled sequence ends the layer's touch
    EXPECT_EQ(seen[2], "background");
    EXPECT_EQ(seen[3], "foreground");
    // These are the numeric values of ShellInput::Kind: 0 for the press and again for its cancel,
    // then 2 for the background and 3 for the foreground. Reordering that enum changes them. The
    // second minimise or focus event adds nothing.
    EXPECT_EQ(recorded, (std::vector<std::string>{"0", "0", "2", "3"}));
    // Shows that going to the background saved the store, and into this test's folder.
    EXPECT_TRUE(std::filesystem::exists(writable / engine::KeyValueStore::kFileName));
}

// A window draws a frame only when it differs from the one it shows: a still scene costs no
// drawing, and anything that changes what is seen, or an uncovered window, draws again.
TEST_F(ShellWindowTest, AStillSceneIsNotDrawnAgain) {
    engine::Image pixels(8, 8);
    std::fill(pixels.pixels.begin(), pixels.pixels.end(), std::uint8_t{200});
    auto texture = engine::Texture::create(std::move(pixels), "dot");
    auto sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(100, 100);
    root->addChild(sprite);
    engine::Renderer& renderer = shell->renderer();
    shell->draw();
    ASSERT_FALSE(renderer.lastFrameWasSkipped());
    // Without a graphics processor the window shows a frame drawn off-screen, at the window's
    // size (zoom 0.5).
    const engine::Image frame = renderer.readPixels();
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 480);
    EXPECT_GT(frame.pixel(50, 479 - 50)[0], 100) << "the sprite is in the frame";

    struct Case {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a step with nothing running", [this] { shell->step(1.0f / 60); }, false},
        {"moved", [&] { sprite->setPosition(101, 100); }, true},
        {"faded", [&] { sprite->setOpacity(128); }, true},
        {"pixels rewritten in place", [&] { texture->editImage(); }, true},
        {"another picture of the same size",
         [&] { sprite->setTexture(engine::Texture::create(texture->getImage(), "other")); }, true},
        {"hidden", [&] { sprite->setVisible(false); }, true},
        {"still hidden", [] {}, false},
    };
    for (const Case& c : cases) {
        c.change();
        shell->draw();
        EXPECT_EQ(!renderer.lastFrameWasSkipped(), c.drawn) << c.what;
    }

    // Uncovered, the window shows its frame again; then it is still once more.
    const auto drawn = renderer.getDrawnFrameCount();
    windowEvent(SDL_WINDOWEVENT_EXPOSED);
    quit();
    shell->runWindowed();
    EXPECT_EQ(renderer.getDrawnFrameCount(), drawn + 1);
    shell->draw();
    EXPECT_TRUE(renderer.lastFrameWasSkipped());
}

// The headless player's "background" (no window event before it) ends an open touch too, so
// the layer takes the next touch after the return.
TEST_F(ShellWindowTest, GoingToTheBackgroundCancelsAnOpenTouch) {
    // Goes straight to the shell, so these are design points and need no conversion.
    shell->touch(engine::TouchPhase::Began, engine::Vec2(100, 200));
    shell->enterBackground();
    shell->enterForeground();
    shell->touch(engine::TouchPhase::Began, engine::Vec2(300, 400));
    shell->touch(engine::TouchPhase::Ended, engine::Vec2(300, 400));
    // The open touch ends at its last position, before the background hook runs. Without that end
    // the layer would still hold the first touch when the second begins.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100,200", "ended 100,200", "background",
                                              "foreground", "began 300,400", "ended 300,400"}));
}

TEST_F(ShellWindowTest, TheGameClockAndTheSoundStopWhileInTheBackground) {
    auto& director = engine::Director::getInstance();
    auto& audio = engine::AudioEngine::getInstance();
    int ticks = 0;
    root->schedule([&ticks](float) { ++ticks; }, 0.0f, "counter");
    auto mover = engine::Node::create();
    root->addChild(mover);
    mover->runAction(engine::MoveBy::create(2.0f, {200, 0}));
    shell->step(0.5f);
    const int ticksBefore = ticks;
    const double timeBefore = director.getTotalTime();

    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    quit();
    shell->runWindowed();  // the minimise, then one frame
    ASSERT_TRUE(shell->isInBackground());
    for (int i = 0; i < 10; ++i) {
        shell->step(0.5f);
    }
    EXPECT_EQ(ticks, ticksBefore) << "no frame updates";
    EXPECT_DOUBLE_EQ(director.getTotalTime(), timeBefore);
    EXPECT_NEAR(mover->getPosition().x, 50.0f, 0.01f) << "no actions";
    EXPECT_TRUE(audio.isAllPaused()) << "no sound";
    // A sound asked for meanwhile (a callback handed over between frames) starts paused.
    director.postTask([&audio] { audio.playEffect("sfx/common/arrow.mp3"); });
    shell->step(0.5f);
    const auto& journal = audio.getEvents();
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2].kind, engine::AudioEvent::Kind::PauseAll);
    ASSERT_EQ(journal.back().kind, engine::AudioEvent::Kind::PlayEffect);
    EXPECT_TRUE(journal.back().paused);

    // An advertisement's pause outlives the visit to the background.
    director.pause();
    shell->enterForeground();
    EXPECT_TRUE(director.isPaused());
    director.resume();
    EXPECT_FALSE(audio.isAllPaused());
    EXPECT_EQ(journal.back().kind, engine::AudioEvent::Kind::ResumeAll);
    shell->step(0.5f);
    EXPECT_GT(ticks, ticksBefore);
    EXPECT_NEAR(mover->getPosition().x, 100.0f, 0.01f);
}

TEST(ShellViewport, TheFrameKeepsItsShapeBetweenBars) {
    struct Case {
        engine::Size surface;
        engine::Size frame;
        native::Viewport box;
    };
    const Case cases[] = {
        {{640, 960}, {640, 960}, {0, 0, 1}},               // the same: no bars
        {{960, 640}, {640, 960}, {267, 0, 640.0f / 960}},  // turned sideways: bars left and right
        {{2048, 1536}, {1536, 2048}, {448, 0, 0.75f}},
        {{640, 480}, {640, 960}, {160, 0, 0.5f}},  // a wider window
        {{320, 960}, {640, 960}, {0, 240, 0.5f}},  // a taller one: bars above and below
        {{1280, 1920}, {640, 960}, {0, 0, 2}},     // larger, same shape
    };
    for (const Case& c : cases) {
        const native::Viewport box = native::fitViewport(c.surface, c.frame);
        EXPECT_EQ(box.x, c.box.x) << c.surface.width << "x" << c.surface.height;
        EXPECT_EQ(box.y, c.box.y) << c.surface.width << "x" << c.surface.height;
        EXPECT_FLOAT_EQ(box.scale, c.box.scale) << c.surface.width << "x" << c.surface.height;
        // The box's corners come back as the frame's corners.
        const engine::Vec2 far = native::surfaceToFrame(
            box, {box.x + c.frame.width * box.scale, box.y + c.frame.height * box.scale});
        EXPECT_NEAR(far.x, c.frame.width, 1e-3);
        EXPECT_NEAR(far.y, c.frame.height, 1e-3);
        const engine::Vec2 near = native::surfaceToFrame(box, {box.x, box.y});
        EXPECT_NEAR(near.x, 0, 1e-3);
        EXPECT_NEAR(near.y, 0, 1e-3);
    }
}

// A screen turned sideways shows the upright frame in the middle: the game draws there and a
// touch there lands where it shows.
TEST(ShellViewport, ASidewaysScreenShowsTheUprightFrame) {
    native::prepareDisplay(G::Target::DesktopPlayer, engine::Size(640, 960));
    auto shell = native::AppShell::createHeadless(engine::Size(960, 640));
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->viewport(), (native::Viewport{267, 0, 640.0f / 960}));
    const engine::Vec2 centre = shell->screenToDesign({267 + 640.0f / 3, 320});
    EXPECT_NEAR(centre.x, 320, 0.01);
    EXPECT_NEAR(centre.y, 480, 0.01);
    const engine::Vec2 corner = shell->screenToDesign({267, 640});
    EXPECT_NEAR(corner.x, 0, 0.01);
    EXPECT_NEAR(corner.y, 0, 0.01);
    const auto& view = shell->renderer().getViewTransform();
    const engine::Vec2 top = view.apply(engine::Vec2(640, 960));
    EXPECT_NEAR(top.x, 267 + 640.0f * 640 / 960, 0.01);
    EXPECT_NEAR(top.y, 0, 0.01);
    shell.reset();
    engine::Director::resetInstance();
    G::resetGlobals();
}

TEST(ShellZoom, FitsTheFrameOnTheScreenAndNeverEnlarges) {
    // The height is the tighter side: 800 / 960 is 0.833 against 1280 / 640 = 2. With the 0.92
    // margin the zoom is about 0.767.
    EXPECT_NEAR(native::zoomToFit(engine::Size(640, 960), 1280, 800), 0.92 * 800 / 960, 1e-5);
    // The margin alone would give 0.92 * 4000 / 960, about 3.83, which is capped at 1.
    EXPECT_FLOAT_EQ(native::zoomToFit(engine::Size(640, 960), 4000, 4000), 1.0f);
    // Height limits again: 0.92 * 800 / 2048 is about 0.359, making a window of about 552 by 736,
    // inside the bounds checked below.
    const float ipad = native::zoomToFit(engine::Size(1536, 2048), 1280, 800);
    EXPECT_LE(2048 * ipad, 800);
    EXPECT_LE(1536 * ipad, 1280);
    EXPECT_GT(2048 * ipad, 700);
    // A screen size of zero must give 1, not a zoom of 0 that would leave no window to see.
    EXPECT_FLOAT_EQ(native::zoomToFit(engine::Size(640, 960), 0, 0), 1.0f);
}

}  // namespace
