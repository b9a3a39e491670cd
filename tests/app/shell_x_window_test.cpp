// The player's window on a real X server (CTest runs these under xvfb-run): the window can be
// resized and keeps the frame's shape between bars, the frame is drawn at the size it shows,
// and a click lands on what the window shows under it.
// Without a display the player refuses SDL's windowless drivers instead of running unseen.

#include <SDL.h>
#include <SDL_syswm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/native_services.h"
#include "app/player.h"
#include "app/player_options.h"
#include "core/device.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "native/desktop_utils.h"
#include "native/shell_app.h"
#include "native/shell_display.h"
#include "support/player_run.h"
#include "support/temp_dir.h"
#include "toolkit/layer.h"
#include "toolkit/scene_services.h"

namespace {

// Set by the CTest entry that starts an X server: then a window that cannot open fails.
bool displayExpected() {
    const char* expected = std::getenv("SAFARI_EXPECT_DISPLAY");
    return expected != nullptr && *expected == '1';
}

class ShellXWindow : public testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!displayExpected() && (display == nullptr || *display == 0)) {
            GTEST_SKIP() << "no X display (CTest runs this under xvfb-run)";
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
        native::prepareDisplay(G::Target::DesktopPlayer, engine::Size(640, 960));
        native::WindowOptions options;
        options.frame = engine::Size(640, 960);
        options.zoom = 0.5f;
        shell = native::AppShell::createWindowed(options);
        ASSERT_NE(shell, nullptr) << "no window on DISPLAY=" << (display ? display : "");
    }
    void TearDown() override {
        shell.reset();
        engine::Director::resetInstance();
        G::resetGlobals();
        unsetenv("SDL_VIDEODRIVER");
    }

    SDL_Window* window() const { return shell->renderer().getWindow(); }

    // Resizes the window and takes the X server's answer, so that the shell maps the mouse by
    // the new size from then on.
    void resize(int w, int h) {
        SDL_SetWindowSize(window(), w, h);
        for (int i = 0; i < 1000; ++i) {
            SDL_PumpEvents();
            int nowW = 0, nowH = 0;
            SDL_GetWindowSize(window(), &nowW, &nowH);
            if (nowW == w && nowH == h) {
                return;
            }
            SDL_Delay(1);  // the X server's reply
        }
        FAIL() << "the window was not resized to " << w << "x" << h;
    }

    void click(int x, int y) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.button.type = type;
            e.button.windowID = SDL_GetWindowID(window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
    }

    std::unique_ptr<native::AppShell> shell;
};

TEST_F(ShellXWindow, AResizedWindowKeepsTheFrameAndItsTouches) {
    EXPECT_NE(SDL_GetWindowFlags(window()) & SDL_WINDOW_RESIZABLE, 0u);
    std::vector<engine::Vec2> touches;
    shell->setInputObserver([&touches](double, const native::ShellInput& in) {
        if (in.kind == native::ShellInput::Kind::Touch) {
            touches.push_back(in.point);
        }
    });
    // 640x480: the frame shows 320x480 with bars of 160 on each side.
    resize(640, 480);
    click(160 + 50, 100);  // frame pixel (100, 200): design point (100, 760)
    click(320, 240);       // the middle
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    shell->runWindowed();
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_NEAR(touches[0].x, 100, 2);
    EXPECT_NEAR(touches[0].y, 760, 2);
    EXPECT_NEAR(touches[2].x, 320, 2);
    EXPECT_NEAR(touches[2].y, 480, 2);
}

// Where the red control shows on the window's own pixels: its bounding box (w 0 when absent).
SDL_Rect redOnWindow(SDL_Window* window) {
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    SDL_Rect box{0, 0, 0, 0};
    if (shown == nullptr) {
        return box;
    }
    int x0 = shown->w, y0 = shown->h, x1 = -1, y1 = -1;
    SDL_LockSurface(shown);
    for (int y = 0; y < shown->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(shown->pixels) +
                          static_cast<std::size_t>(y) * shown->pitch;
        for (int x = 0; x < shown->w; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, 4);
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(pixel, shown->format, &r, &g, &b);
            if (r > 200 && g < 60 && b < 60) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    SDL_UnlockSurface(shown);
    if (x1 >= 0) {
        box = SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    return box;
}

TEST_F(ShellXWindow, TheFrameIsDrawnAtTheWindowsSizeAndAClickLandsOnWhatItShows) {
    // A red control of 100 x 100 points at (430..530, 670..770) on a scene of the frame's size.
    auto scene = engine::Scene::create();
    auto root = Layer::create();
    root->setContentSize(engine::Size(640, 960));
    root->enableTouchDispatching(true);
    std::vector<engine::Vec2> began;
    root->touchBeganHandler = [&began](Layer&, float x, float y) {
        began.emplace_back(x, y);
        return true;
    };
    engine::Image red(10, 10);
    for (std::size_t i = 0; i < red.pixels.size(); i += 4) {
        red.pixels[i] = 255;
        red.pixels[i + 3] = 255;
    }
    auto control = engine::Sprite::createWithTexture(engine::Texture::create(red, "control"));
    control->setScale(10);
    control->setPosition(480, 720);
    root->addChild(control);
    scene->addChild(root);
    engine::Director::getInstance().runWithScene(scene);
    shell->step(1.0f / 60);

    struct Case {
        int windowW, windowH;  // window size (points)
        int drawnW, drawnH;    // the frame drawn at
        int boxX, boxY;        // where it shows in the window
    };
    const Case cases[] = {
        {320, 480, 320, 480, 0, 0},    // zoom 0.5: the frame's shape
        {640, 480, 320, 480, 160, 0},  // bars left and right
        {400, 300, 200, 300, 100, 0},
        {300, 600, 300, 450, 0, 75},  // bars above and below
    };
    for (const Case& c : cases) {
        const std::string what =
            "window " + std::to_string(c.windowW) + "x" + std::to_string(c.windowH);
        resize(c.windowW, c.windowH);
        shell->draw();
        engine::Renderer& renderer = shell->renderer();
        EXPECT_EQ(renderer.getFrameWidth(), 640) << what;
        EXPECT_EQ(renderer.getDrawnWidth(), c.drawnW) << what;
        EXPECT_EQ(renderer.getDrawnHeight(), c.drawnH) << what;
        // The control on the window's pixels, scaled with the frame and placed in its box.
        const float scale = static_cast<float>(c.drawnW) / 640;
        const SDL_Rect shown = redOnWindow(window());
        EXPECT_NEAR(shown.w, 100 * scale, 2) << what;
        EXPECT_NEAR(shown.x, c.boxX + 430 * scale, 2) << what;
        EXPECT_NEAR(shown.y, c.boxY + (960 - 770) * scale, 2) << what;
        // A click on its middle and one just outside it.
        began.clear();
        click(shown.x + shown.w / 2, shown.y + shown.h / 2);
        click(shown.x - 2, shown.y + shown.h / 2);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        shell->runWindowed();
        ASSERT_EQ(began.size(), 2u) << what;
        EXPECT_NEAR(began[0].x, 480, 4) << what;
        EXPECT_NEAR(began[0].y, 720, 4) << what;
        EXPECT_LT(began[1].x, 430) << what << ": left of the control";
        EXPECT_GT(began[1].x, 415) << what;
    }
}

// The whole player in a window: Escape on the desktop asks the back key's question, M turns the
// sound off and on with the map's sound button, and the window carries the game's icon.
class PlayerXWindow : public testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!displayExpected() && (display == nullptr || *display == 0)) {
            GTEST_SKIP() << "no X display (CTest runs this under xvfb-run)";
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
        writable = test_support::uniqueTempDir("safari-xwindow");
        std::filesystem::create_directories(writable);
        app::PlayerOptions options;
        options.writableDir = writable.string();
        options.resourceRoot = SAFARI_RESOURCE_ROOT;
        options.zoom = 0.5;
        options.seed = 1;
        shell = app::startGame(options);
        ASSERT_NE(shell, nullptr);
    }
    void TearDown() override {
        if (shell) {
            app::stopGame();
            shell.reset();
        }
        app::resetGameState();
        unsetenv("SDL_VIDEODRIVER");
        std::filesystem::remove_all(writable);
    }

    void press(SDL_Keycode sym) {
        SDL_Event e{};
        e.key.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(shell->renderer().getWindow());
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        shell->runWindowed();
    }
    // The message box on screen, or null.
    static const native::DialogPresenter::Dialog* dialog() {
        native::DesktopUtils* utils = app::desktopUtils();
        return utils != nullptr ? utils->dialogs().openDialog() : nullptr;
    }
    static bool answer(int button) {
        native::DesktopUtils* utils = app::desktopUtils();
        return utils != nullptr && utils->answerDialog(button);
    }

    std::filesystem::path writable;
    std::unique_ptr<native::AppShell> shell;
};

TEST_F(PlayerXWindow, EscapeAsksToQuitAndMTogglesTheSound) {
    for (int i = 0; i < 60; ++i) {
        shell->step(1.0f / 60);
    }
    press(SDLK_ESCAPE);
    const native::DialogPresenter::Dialog* asked = dialog();
    ASSERT_NE(asked, nullptr) << "Escape asks";
    EXPECT_EQ(asked->message,
              "Are you sure you want to quit the game? Your current progress will be lost.");
    EXPECT_EQ(asked->buttons, (std::vector<std::string>{"Yes", "Cancel"}));
    press(SDLK_ESCAPE);  // the open box takes the key: no second question
    ASSERT_TRUE(answer(2));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance().isEndRequested()) << "Cancel plays on";

    press(SDLK_m);
    EXPECT_TRUE(G::isSoundMute);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), 0.0f);
    press(SDLK_m);
    EXPECT_FALSE(G::isSoundMute);

    press(SDLK_ESCAPE);
    ASSERT_TRUE(answer(1));
    EXPECT_TRUE(engine::Director::getInstance().isEndRequested()) << "Yes ends the game";
}

TEST_F(PlayerXWindow, TheWindowCarriesTheGamesIcon) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(shell->renderer().getWindow(), &info));
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    const std::string command =
        "xprop -id " + std::to_string(info.info.x11.window) + " _NET_WM_ICON 2>&1 | head -c 200";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        std::size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    // The sister of the title screen, 200 x 240 pixels.
    EXPECT_NE(out.find("_NET_WM_ICON(CARDINAL)"), std::string::npos) << out;
    EXPECT_NE(out.find("200 x 240"), std::string::npos) << out;
}

// A DISPLAY that names no server (or SDL told to use a driver that shows nothing) leaves SDL
// only its windowless drivers: the player says so and ends with status 1 instead of running
// where no one sees it.
TEST(PlayerWithoutDisplay, RefusesTheWindowlessDrivers) {
    const std::filesystem::path dir = test_support::uniqueTempDir("safari-nodisplay");
    std::filesystem::create_directories(dir);
    const std::string args = "--mute --writable '" + dir.string() + "'";
    // SDL's video start leaves allocations of libdbus that the sanitizer build's leak checker
    // reports (the game's own leaks are checked by every other run).
    const char* asan = std::getenv("ASAN_OPTIONS");
    const bool hadAsanOptions = asan != nullptr;
    const std::string asanBefore = hadAsanOptions ? asan : "";
    setenv("ASAN_OPTIONS", (asanBefore + ":detect_leaks=0").c_str(), 1);
    struct Case {
        const char* display;
        const char* driver;  // null: SDL chooses
        const char* named;
    };
    const Case cases[] = {
        {":4919", nullptr, "offscreen"},
        {":4919", "offscreen", "offscreen"},
        {"", "dummy", "dummy"},
    };
    for (const Case& c : cases) {
        setenv("DISPLAY", c.display, 1);
        unsetenv("WAYLAND_DISPLAY");
        if (c.driver != nullptr) {
            setenv("SDL_VIDEODRIVER", c.driver, 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
        const test_support::PlayerRun run = test_support::runPlayer(args);
        EXPECT_EQ(run.status, 1) << run.output;
        std::string refusal = "only SDL's \"";
        refusal += c.named;
        refusal += "\" video driver";
        EXPECT_NE(run.output.find(refusal), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("safari --headless --script FILE"), std::string::npos);
    }
    unsetenv("SDL_VIDEODRIVER");
    if (hadAsanOptions) {
        setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
