// The player's window on a real X server (CTest runs these under xvfb-run): the window can be
// resized and keeps the frame's shape between bars, and a click lands where the frame shows.
// Without a display the player refuses SDL's windowless drivers instead of running unseen.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/device.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "native/shell_app.h"
#include "native/shell_display.h"
#include "support/player_run.h"
#include "support/temp_dir.h"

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

    // Resizes the window and takes the X server's answer, so that SDL maps the mouse by the
    // new size from then on.
    void resize(int w, int h) {
        SDL_Rect before{};
        SDL_RenderGetViewport(SDL_GetRenderer(window()), &before);
        SDL_SetWindowSize(window(), w, h);
        for (int i = 0; i < 1000; ++i) {
            SDL_PumpEvents();
            SDL_Rect now{};
            SDL_RenderGetViewport(SDL_GetRenderer(window()), &now);
            if (now.x != before.x || now.y != before.y) {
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

// A DISPLAY that names no server (or SDL told to use a driver that shows nothing) leaves SDL
// only its windowless drivers: the player says so and ends with status 1 instead of running
// where no one sees it.
TEST(PlayerWithoutDisplay, RefusesTheWindowlessDrivers) {
    const std::filesystem::path dir = test_support::uniqueTempDir("safari-nodisplay");
    std::filesystem::create_directories(dir);
    const std::string args = "--mute --writable '" + dir.string() + "'";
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
    std::filesystem::remove_all(dir);
}

}  // namespace
