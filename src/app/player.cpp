/*
 * Runs one session of the player from options to exit status. runPlayer checks the script, then
 * startGame sets up the environment, clock, shell and services and launches the game; a headless
 * run is driven by the replay driver, a windowed one by the shell's own loop. stopGame then takes
 * the services and the director down while the shell still exists. Much of the state is
 * process-wide, so the order of these steps matters, and resetGameState clears what stopGame
 * leaves.
 */
#include "app/player.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/ad_event_handler.h"
#include "app/game_target.h"
#include "app/installed_data.h"
#include "app/native_services.h"
#include "app/player_log.h"
#include "app/replay_driver.h"
#include "app/replay_feed.h"
#include "app/replay_recorder.h"
#include "app/session_recording.h"
#include "app/startup.h"
#include "core/device.h"
#include "engine/audio_engine.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/image_io.h"
#include "engine/key_value_store.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/random_seed.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "native/settings.h"
#include "native/shell_app.h"
#include "native/shell_display.h"
#include "native/shell_hooks.h"
#include "toolkit/menu_layer.h"
#include "toolkit/pop_cover.h"
#include "toolkit/quit_question.h"
#include "toolkit/scene_services.h"

#ifndef SAFARI_DEFAULT_RESOURCE_ROOT
#define SAFARI_DEFAULT_RESOURCE_ROOT "resources"
#endif

namespace app {
namespace {

// "--script -": the script comes on standard input as the game goes (see replay_feed.h).
constexpr const char* kLiveScript = "-";

// The seed of headless runs that give none, so that the same script plays the same run.
constexpr std::uint32_t kHeadlessSeed = 1;

// Every log line goes to standard output, in order with the player's own lines.
void logToStandardOutput() {
    // Both streams are emptied before they share one descriptor, so earlier text keeps its place.
    // Line buffering then keeps the player's lines in order with the log lines.
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(STDOUT_FILENO, STDERR_FILENO);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

std::string sessionHeader(const PlayerOptions& o, int w, int h) {
    std::string header = "recorded by safari: --frame " + std::to_string(w) + "x" +
                         std::to_string(h) + " --platform " + platformName(o.platform);
    return header + "; replay with: safari --headless --frame " + std::to_string(w) + "x" +
           std::to_string(h) + " --platform " + platformName(o.platform) + " --script FILE";
}

// The emulated Android package keeps its assets under "assets/assets/iPhone"; a build tree that
// has only "assets/iPhone" serves them from there.
void addAndroidAssetFallback() {
    auto& files = engine::FileUtils::getInstance();
    const std::string root = files.getResourceRoot();  // ends in '/'
    // The search path is added only when the doubled folder is missing and the single one exists;
    // otherwise the lookup stays as it is.
    if (!files.isDirectoryExist(root + "assets/assets/iPhone") &&
        files.isDirectoryExist(root + "assets/iPhone")) {
        engine::log("assets: no assets/assets/iPhone under %s; using assets/iPhone", root.c_str());
        files.addSearchPath("assets/iPhone");
    }
}

// Reads and checks the whole script before anything starts; false after a log line.
bool loadScript(const PlayerOptions& o, ReplayScript& script) {
    // No script, or one that arrives live, leaves nothing to check ahead: the script stays empty
    // and the run goes on.
    if (o.script.empty() || o.script == kLiveScript) {
        return true;
    }
    std::ifstream in(o.script);
    if (!in) {
        playerLog("replay: cannot read the script \"%s\"", o.script.c_str());
        return false;
    }
    script = parseReplayScript(in, o.fps);
    if (script.error) {
        playerLog("replay: %s:%d: %s", o.script.c_str(), script.error->line,
                  script.error->message.c_str());
        return false;
    }
    return true;
}

// The settings the native services read, and where files are found and written.
void configureEnvironment(const PlayerOptions& o, const engine::Size& frame) {
    auto& settings = native::settings();
    // An empty option counts as not given and leaves the choice to the resolver.
    settings.moreGamesURL = native::resolveMoreGamesURL(
        o.moreGamesUrl.empty() ? std::nullopt : std::optional(o.moreGamesUrl));
    settings.headless = o.headless;
    // A platform and frame that match no target fall back to the development player.
    settings.target = native::targetForPlatform(platformName(o.platform), frame)
                          .value_or(G::Target::DesktopPlayer);

    // An installed player is the form a family runs: its data lies beside it, and it plays
    // without advertising.
    const std::optional<std::string> installed = installedDataFolder();
    // Must be set before launchGame, since installNativeServices reads it to choose the
    // advertising service. Being installed is enough, even when --resources names another folder.
    settings.noAds = o.noAds || installed.has_value();
    if (installed) {
        playerLog("safari: installed, data in %s, no ads", installed->c_str());
    } else if (o.noAds) {
        playerLog("safari: no ads");
    }

    auto& files = engine::FileUtils::getInstance();
    // A folder given in the options wins over the installed data, and that over the build's
    // default.
    files.setResourceRoot(!o.resourceRoot.empty() ? o.resourceRoot
                          : installed             ? *installed
                                                  : SAFARI_DEFAULT_RESOURCE_ROOT);
    if (!o.writableDir.empty()) {
        files.setWritablePath(o.writableDir);
    }
}

// The window (wall clock, sound device) or the off-screen frame (fixed step, silent).
std::unique_ptr<native::AppShell> createShell(const PlayerOptions& o, const engine::Size& screen) {
    auto& director = engine::Director::getInstance();
    auto& audio = engine::AudioEngine::getInstance();
    std::unique_ptr<native::AppShell> shell;
    if (o.headless) {
        // Game time moves by the same step each frame however long the frame takes: at 60 frames a
        // second, by about 0.0167 seconds.
        director.setFrameClock(
            std::make_unique<engine::FixedStepClock>(1.0f / static_cast<float>(o.fps)));
        shell = native::AppShell::createHeadless(screen);
        if (!shell) {
            playerLog("safari: off-screen rendering is not available");
            return nullptr;
        }
        audio.useSilentBackend();
    } else {
        director.setFrameClock(std::make_unique<engine::WallFrameClock>());
        native::WindowOptions window;
        window.title = "Safari Road Trip (" + std::string(platformName(o.platform)) + ", " +
                       std::to_string(static_cast<int>(screen.width)) + "x" +
                       std::to_string(static_cast<int>(screen.height)) + ")";
        window.frame = screen;
        window.zoom = static_cast<float>(o.zoom);
        window.fullscreen = o.fullscreen;
        shell = native::AppShell::createWindowed(window);
        if (!shell) {
            playerLog(
                "safari: no window could be opened; run 'safari --headless --script FILE' "
                "to play without one");
            return nullptr;
        }
        audio.useMixerBackend();
        // Only a window gets these two; a headless run answers its dialogs through GameTarget.
        shell->setQuitQuestion(askToQuitGame);
        shell->setSoundToggle([] {
            // The key can be pressed while no scene is running.
            if (auto scene = engine::Director::getInstance().getRunningScene()) {
                toggleSoundFromKey(*scene);
            }
        });
    }
    native::AppShell* raw = shell.get();
    // The audio engine keeps this plain pointer, so stopGame has to clear the time source before
    // the shell is destroyed.
    audio.setTimeSource([raw] { return raw->sessionTime(); });
    return shell;
}

// The window shows the sister of the title screen as its icon.
void setWindowIcon(native::AppShell& shell) {
    constexpr const char* kIcon = "home/1.png";
    const auto bytes = engine::FileUtils::getInstance().getDataFromFile(kIcon);
    std::optional<engine::Image> icon = engine::decodeImage(bytes, kIcon);
    // A missing or broken picture costs only the icon; the game goes on.
    if (!icon || icon->empty()) {
        playerLog("safari: no window icon (\"%s\" cannot be read)", kIcon);
        return;
    }
    shell.setIcon(*icon);
}

// Start-up as a device does it: the game's sequence, then the finished-launching hook.
void launchGame(const PlayerOptions& o) {
    // The services come before the start-up sequence, which replaces the advertising service on
    // the development player.
    installNativeServices();
    if (G::isAndroid) {
        addAndroidAssetFallback();
    }
    runStartupSequence();
    if (o.mute) {
        G::soundMute(true);
    }
    // The hook can be null, as resetGameState leaves it.
    if (G::onApplicationDidFinishLaunching) {
        G::onApplicationDidFinishLaunching();
    }
}

int playHeadless(native::AppShell& shell, const ReplayScript& script, const PlayerOptions& o) {
    GameTarget target(shell);
    ReplayDriver driver(scheduleReplay(script.events, o.fps), o.fps, o.until);
    // Made in every headless run so that its error can be asked for below, but attached to the
    // driver only for a live script.
    StreamReplayFeed live(std::cin, o.fps);
    if (o.script == kLiveScript) {
        driver.setFeed(&live);
    }
    if (o.realtime) {
        const auto start = std::chrono::steady_clock::now();
        // Each wait aims at a moment counted from the start, not from the previous frame, so small
        // delays do not add up. At 2.5 seconds of play it waits until 2.5 seconds after the start,
        // and a run that is behind does not wait at all.
        driver.setPacer([start](double seconds) {
            std::this_thread::sleep_until(start +
                                          std::chrono::duration_cast<std::chrono::nanoseconds>(
                                              std::chrono::duration<double>(seconds)));
        });
    }
    const ReplayResult result = driver.run(target);
    playerLog("replay: finished at %.3f seconds after %lld frames%s", result.seconds,
              static_cast<long long>(result.frames), result.quit ? " (quit)" : "");
    // A bad line on standard input decides the exit status before any failed actions are counted.
    if (const auto& error = live.error()) {
        playerLog("replay: standard input:%d: %s", error->line, error->message.c_str());
        return kExitUsage;
    }
    if (result.failedActions > 0) {
        playerLog("replay: %d action(s) failed", result.failedActions);
        return kExitActionFailed;
    }
    return kExitOk;
}

int playWindowed(native::AppShell& shell, const PlayerOptions& o, int frameW, int frameH) {
    ReplayRecorder recorder;
    // If the recording cannot be opened, the game is played without one.
    if (!o.record.empty() && recorder.open(o.record, sessionHeader(o, frameW, frameH))) {
        shell.setInputObserver([&recorder](double seconds, const native::ShellInput& in) {
            recordShellInput(recorder, seconds, in);
        });
    }
    const int status = shell.runWindowed();
    // The observer refers to the local recorder, so it is removed before the recorder is closed
    // and goes out of scope.
    shell.setInputObserver({});
    recorder.close();
    return status;
}

}  // namespace

std::unique_ptr<native::AppShell> startGame(const PlayerOptions& o) {
    if (o.headless) {
        // SDL reads these variables when its subsystems start, so they are set before anything
        // else; the 1 overrides values from the caller's environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    int screenW = 0;
    int screenH = 0;
    orientedFrame(o, screenW, screenH);
    const engine::Size screen(static_cast<float>(screenW), static_cast<float>(screenH));
    // The game is laid out upright: a screen turned sideways shows the upright frame between
    // two bars.
    const int frameW = std::min(screenW, screenH);
    // A screen of 1024x768 gives a frame of 768x1024; one that is already upright gives itself.
    const int frameH = std::max(screenW, screenH);
    const engine::Size frame(static_cast<float>(frameW), static_cast<float>(frameH));
    configureEnvironment(o, frame);
    // A headless run always has a seed, 1 unless another is given. A windowed run without one
    // passes on an empty value, which fixes nothing.
    const std::optional<std::uint32_t> seed = o.headless ? o.seed.value_or(kHeadlessSeed) : o.seed;
    engine::setFixedRandomSeed(seed);
    if (seed) {
        playerLog("safari: random seed %u", *seed);
    }
    // Needs the target that configureEnvironment has just stored, and comes before the shell is
    // made.
    native::prepareDisplay(native::settings().target, frame);

    std::unique_ptr<native::AppShell> shell = createShell(o, screen);
    if (!shell) {
        return nullptr;
    }
    // Text is rasterised at the pixels one design point covers on screen, so it stays sharp.
    const float pixelsPerPoint = engine::Director::getInstance().getScaleX();
    // Zoom and viewport are known only once the shell exists, and the scale must be in place
    // before launchGame builds the first labels. A design scale of 2 at zoom 0.5 and viewport
    // scale 1 gives 1 pixel per point.
    engine::Label::setRenderScale(pixelsPerPoint * shell->zoom() * shell->viewport().scale);
    if (screenW > screenH) {
        playerLog("safari: %s platform, frame %dx%d upright on a %dx%d screen%s",
                  platformName(o.platform), frameW, frameH, screenW, screenH,
                  o.headless ? ", headless" : "");
    } else {
        playerLog("safari: %s platform, frame %dx%d%s", platformName(o.platform), frameW, frameH,
                  o.headless ? ", headless" : "");
    }
    launchGame(o);
    // After launchGame, so that the icon is also found through the search path added for Android
    // assets.
    if (!o.headless) {
        setWindowIcon(*shell);
    }
    return shell;
}

void stopGame() {
    // What the game stored is kept even when it did not flush before the end.
    engine::KeyValueStore::getInstance().flush();
    // The cover and the services' overlays are let go while the director still exists.
    G::popBG.reset();
    uninstallNativeServices();
    engine::Director::resetInstance();
    auto& audio = engine::AudioEngine::getInstance();
    // The time source calls into the shell, which the caller destroys after this returns.
    audio.setTimeSource({});
    audio.useSilentBackend();
    // A fixed seed would otherwise carry over to the next game in this process.
    engine::setFixedRandomSeed(std::nullopt);
}

// Brings the process-wide state back to that of a fresh start, for another game in the same
// process. It belongs after stopGame, which flushes the store that is dropped here.
void resetGameState() {
    resetStartupState();
    clearAdPending();
    G::onApplicationDidFinishLaunching = nullptr;
    G::onApplicationWillEnterForeground = nullptr;
    G::onApplicationDidEnterBackground = nullptr;
    engine::TextureCache::getInstance().removeAllTextures();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::AudioEngine::getInstance().reset();
    engine::KeyValueStore::resetInstance();
    engine::FileUtils::resetInstance();
    G::resetGlobals();
}

int runPlayer(const PlayerOptions& o) {
    logToStandardOutput();
    ReplayScript script;
    // A script that cannot be read or parsed ends the run before any shell or service exists. A
    // windowed run does not look at the script.
    if (o.headless && !loadScript(o, script)) {
        return kExitUsage;
    }
    std::unique_ptr<native::AppShell> shell = startGame(o);
    if (!shell) {
        return kExitActionFailed;
    }
    // The recording's header needs the upright frame, so the size comes from the renderer and not
    // from the options.
    const int status = o.headless ? playHeadless(*shell, script, o)
                                  : playWindowed(*shell, o, shell->renderer().getFrameWidth(),
                                                 shell->renderer().getFrameHeight());
    // The shell outlives stopGame, because the audio engine's time source points into it until
    // then.
    stopGame();
    shell.reset();
    return status;
}

}  // namespace app
