/*
 * Boots the game through the player's own start-up code and drives it in fixed steps of game time,
 * so a benchmark decides when time passes and when a frame is drawn. Input and waiting are built
 * on step(), which advances the shell and the session's clock together; draw() leaves that clock
 * alone. The running game is reached through process-wide state such as the Director, so
 * construction and destruction bracket one game, and each session gets its own writable directory.
 */
#include "support/game_session.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/player.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "native/shell_app.h"
#include "toolkit/layer.h"
#include "toolkit/scene_services.h"

namespace bench {

// Registered benchmarks keep references to these elements, and the start-up benchmark passes an
// index to its child process, so the array has to outlive them and keep its order.
const std::array<DeviceClass, 3>& deviceClasses() {
    static const std::array<DeviceClass, 3> classes{{
        {"iphone4_640x960", "iphone4"},
        {"iphone5_640x1136", "iphone5"},
        {"tablet_1536x2048", "ipad"},
    }};
    return classes;
}

namespace {

std::string freshDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "safari-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, hence the mutable string; on failure
    // the result is empty.
    const char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// The player's options for a device, as `safari --device D [--headless]` parses them (a
// window fits the screen, as `make play` opens it).
app::PlayerOptions optionsFor(const DeviceClass& device, bool windowed, const std::string& dir) {
    std::vector<std::string> args{"--device", device.device, "--writable", dir, "--mute"};
    if (!windowed) {
        args.push_back("--headless");
    }
    return app::parsePlayerOptions(args).options;
}

// The player starts headless by setting SDL's drivers to "dummy" in the environment; a window
// started later in the same process gets the drivers the process started with.
void restoreStartingDrivers() {
    // Captured once, on the first call, which must precede the first start of the game; the values
    // are copied because later setenv calls may invalidate getenv's pointers.
    static const std::array<std::pair<const char*, std::optional<std::string>>, 2> starting = [] {
        std::array<std::pair<const char*, std::optional<std::string>>, 2> drivers{
            {{"SDL_VIDEODRIVER", std::nullopt}, {"SDL_AUDIODRIVER", std::nullopt}}};
        for (auto& [name, value] : drivers) {
            if (const char* v = std::getenv(name))
                value = v;
        }
        return drivers;
    }();
    for (const auto& [name, value] : starting) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            // A variable absent at process start is removed again, so SDL chooses its own driver.
            unsetenv(name);
        }
    }
}

// Lines kept for logged(): enough for a few seconds of play, little memory.
constexpr std::size_t kKeptLogLines = 2000;

}  // namespace

GameSession::GameSession(const DeviceClass& device, bool windowed)
    : device_(device),
      writable_(freshDirectory()),
      quiet_(std::getenv("SAFARI_BENCH_LOG") != nullptr) {
    restoreStartingDrivers();
    shell_ = app::startGame(optionsFor(device, windowed, writable_));
    quiet_.clear();
}

// The game is stopped while its shell still exists; the directory goes last, with an error code so
// that the destructor does not throw on a failed removal.
GameSession::~GameSession() {
    if (shell_) {
        app::stopGame();
        shell_.reset();
    }
    app::resetGameState();
    std::error_code ec;
    std::filesystem::remove_all(writable_, ec);
}

engine::Renderer& GameSession::renderer() {
    return shell_->renderer();
}

void GameSession::step() {
    shell_->step(static_cast<float>(kStep));
    elapsed_ += kStep;
    // Going over the limit drops all the kept lines, not just the oldest.
    if (quiet_.size() > kKeptLogLines) {
        quiet_.clear();
    }
}

void GameSession::stepSeconds(double seconds) {
    // The half step absorbs rounding in the summed clock: for three steps' worth of seconds the
    // end lies at 2.5, so exactly three run.
    const double end = elapsed_ + seconds - kStep / 2;
    while (elapsed_ < end) {
        step();
    }
}

bool GameSession::stepUntil(const std::function<bool()>& condition, double limit) {
    const double end = elapsed_ + limit;
    // Tested before the first step, so a condition that already holds costs no game time, and once
    // more after the last.
    while (!condition()) {
        if (elapsed_ >= end) {
            return false;
        }
        step();
    }
    return true;
}

void GameSession::draw() {
    shell_->draw();
}

// The step in between lets the game run a frame with the finger down; none follows the release, so
// the caller steps on.
void GameSession::tap(const engine::Vec2& point) {
    shell_->touch(engine::TouchPhase::Began, point);
    step();
    shell_->touch(engine::TouchPhase::Ended, point);
}

void GameSession::touch(engine::TouchPhase phase, const engine::Vec2& point) {
    shell_->touch(phase, point);
    step();
}

void GameSession::drag(const engine::Vec2& from, const engine::Vec2& to) {
    constexpr int kMoves = 15;
    shell_->touch(engine::TouchPhase::Began, from);
    for (int i = 1; i <= kMoves; ++i) {
        step();
        // The fraction runs from 1/15 to 1, so the last move lands on `to` before the release
        // there.
        const float t = static_cast<float>(i) / kMoves;
        shell_->touch(engine::TouchPhase::Moved, from + (to - from) * t);
    }
    step();
    shell_->touch(engine::TouchPhase::Ended, to);
}

void GameSession::tapNode(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    tap(node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f}));
}

std::shared_ptr<Layer> GameSession::rootLayer() const {
    auto scene = engine::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<Layer>(scene->getChildren().front());
}

std::shared_ptr<Layer> GameSession::popup() const {
    std::shared_ptr<Layer> found;
    if (auto root = rootLayer()) {
        for (const auto& child : root->getChildren()) {
            // The search runs on through the children, so of several at this order the last one
            // counts.
            if (child->getLocalZOrder() == G::kPopupPriority) {
                found = std::dynamic_pointer_cast<Layer>(child);
            }
        }
    }
    return found;
}

}  // namespace bench
