#include "app/player.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/game_target.h"
#include "app/native_services.h"
#include "app/player_log.h"
#include "app/replay_driver.h"
#include "app/replay_recorder.h"
#include "app/startup.h"
#include "core/device.h"
#include "engine/audio_engine.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "native/settings.h"
#include "native/shell_app.h"
#include "native/shell_display.h"
#include "native/shell_hooks.h"
#include "toolkit/pop_cover.h"
#include "toolkit/scene_services.h"

#ifndef SAFARI_DEFAULT_RESOURCE_ROOT
#define SAFARI_DEFAULT_RESOURCE_ROOT "resources"
#endif

namespace app {
namespace {

// Every log line goes to standard output, in order with the player's own lines.
void logToStandardOutput() {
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

void recordInput(ReplayRecorder& recorder, double seconds, const native::ShellInput& input) {
    using Kind = native::ShellInput::Kind;
    switch (input.kind) {
        case Kind::Touch: {
            ReplayVerb verb = ReplayVerb::Cancel;
            switch (input.phase) {
                case engine::TouchPhase::Began:
                    verb = ReplayVerb::Down;
                    break;
                case engine::TouchPhase::Moved:
                    verb = ReplayVerb::Move;
                    break;
                case engine::TouchPhase::Ended:
                    verb = ReplayVerb::Up;
                    break;
                case engine::TouchPhase::Cancelled:
                    break;
            }
            recorder.point(seconds, verb, input.point.x, input.point.y);
            break;
        }
        case Kind::Back:
            recorder.key(seconds, ReplayVerb::Back);
            break;
        case Kind::Background:
            recorder.key(seconds, ReplayVerb::Background);
            break;
        case Kind::Foreground:
            recorder.key(seconds, ReplayVerb::Foreground);
            break;
    }
}

// The emulated Android package keeps its assets under "assets/assets/iPhone"; a build tree that
// has only "assets/iPhone" serves them from there.
void addAndroidAssetFallback() {
    auto& files = engine::FileUtils::getInstance();
    const std::string root = files.getResourceRoot();  // ends in '/'
    if (!files.isDirectoryExist(root + "assets/assets/iPhone") &&
        files.isDirectoryExist(root + "assets/iPhone")) {
        engine::log("assets: no assets/assets/iPhone under %s; using assets/iPhone", root.c_str());
        files.addSearchPath("assets/iPhone");
    }
}

}  // namespace

int runPlayer(const PlayerOptions& o) {
    logToStandardOutput();

    ReplayScript script;
    if (o.headless && !o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            playerLog("replay: cannot read the script \"%s\"", o.script.c_str());
            return kExitUsage;
        }
        script = parseReplayScript(in);
        if (script.error) {
            playerLog("replay: %s:%d: %s", o.script.c_str(), script.error->line,
                      script.error->message.c_str());
            return kExitUsage;
        }
    }
    if (o.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    int frameW = 0;
    int frameH = 0;
    orientedFrame(o, frameW, frameH);
    const engine::Size frame(static_cast<float>(frameW), static_cast<float>(frameH));
    const char* platform = platformName(o.platform);

    auto& settings = native::settings();
    settings.moreGamesURL = native::resolveMoreGamesURL(
        o.moreGamesUrl.empty() ? std::nullopt : std::optional(o.moreGamesUrl));
    settings.headless = o.headless;
    settings.target = native::targetForPlatform(platform, frame).value_or(G::Target::DesktopPlayer);

    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(o.resourceRoot.empty() ? SAFARI_DEFAULT_RESOURCE_ROOT : o.resourceRoot);
    if (!o.writableDir.empty()) {
        files.setWritablePath(o.writableDir);
    }

    native::prepareDisplay(settings.target, frame);
    auto& director = engine::Director::getInstance();
    std::unique_ptr<native::AppShell> shell;
    if (o.headless) {
        director.setFrameClock(
            std::make_unique<engine::FixedStepClock>(1.0f / static_cast<float>(o.fps)));
        shell = native::AppShell::createHeadless(frame);
    } else {
        director.setFrameClock(std::make_unique<engine::WallFrameClock>());
        native::WindowOptions window;
        window.frame = frame;
        window.zoom = static_cast<float>(o.zoom);
        window.fullscreen = o.fullscreen;
        shell = native::AppShell::createWindowed(window);
        if (!shell) {
            playerLog(
                "safari: no window could be opened; run 'safari --headless --script FILE' "
                "to play without one");
            return kExitActionFailed;
        }
    }
    if (!shell) {
        playerLog("safari: off-screen rendering is not available");
        return kExitActionFailed;
    }
    playerLog("safari: %s platform, frame %dx%d%s", platform, frameW, frameH,
              o.headless ? ", headless" : "");

    auto& audio = engine::AudioEngine::getInstance();
    if (o.headless) {
        audio.useSilentBackend();
    } else {
        audio.useMixerBackend();
    }
    native::AppShell* shellPtr = shell.get();
    audio.setTimeSource([shellPtr] { return shellPtr->sessionTime(); });

    installNativeServices();
    if (G::isAndroid) {
        addAndroidAssetFallback();
    }
    runStartupSequence();
    if (o.mute) {
        G::soundMute(true);
    }
    if (G::onApplicationDidFinishLaunching) {
        G::onApplicationDidFinishLaunching();
    }

    int status = kExitOk;
    if (o.headless) {
        GameTarget target(*shell);
        ReplayDriver driver(scheduleReplay(script.events, o.fps), o.fps, o.until);
        const ReplayResult result = driver.run(target);
        playerLog("replay: finished at %.3f seconds after %lld frames%s", result.seconds,
                  static_cast<long long>(result.frames), result.quit ? " (quit)" : "");
        if (result.failedActions > 0) {
            playerLog("replay: %d action(s) failed", result.failedActions);
            status = kExitActionFailed;
        }
    } else {
        ReplayRecorder recorder;
        if (!o.record.empty() && recorder.open(o.record, sessionHeader(o, frameW, frameH))) {
            shell->setInputObserver([&recorder](double seconds, const native::ShellInput& in) {
                recordInput(recorder, seconds, in);
            });
        }
        status = shell->runWindowed();
        shell->setInputObserver({});
        recorder.close();
    }
    // What the game stored is kept even when it did not flush before the end.
    engine::KeyValueStore::getInstance().flush();
    G::popBG.reset();
    uninstallNativeServices();
    engine::Director::resetInstance();
    audio.setTimeSource({});
    audio.useSilentBackend();
    shell.reset();
    return status;
}

}  // namespace app
