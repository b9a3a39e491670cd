// One frame (an update and a draw) of every scene of the table, on the software renderer at
// each device class's frame size, beside the plain SDL loop that draws the same quads
// (support/raw_sdl_frame.h). The counter "ratio" is our frame's time over the plain loop's;
// beside it, measured in the same iterations:
//   fair_ratio   ours over the plain loop with every picture scaled once beforehand, as the game
//                keeps them (the plain loop above scales every picture every frame);
//   floor_ratio  ours over the run-based floor of the same quads (support/frame_floor.h);
//   blend_ratio  ours over one exact blend of a whole frame (SSE2);
//   copy_ratio   ours over one copy of a whole frame;
//   play_ratio   the draw of a frame in play over the same frame drawn again (what preparing
//                pictures anew for the frame costs, and what the second draw gains from the
//                processor's caches), with "prepared" the pictures prepared per frame in play;
//   play_cold_ratio  the draw of a frame in play over the same frame drawn again after the
//                processor's caches were filled with other bytes (the same work as the redraw,
//                none of its warm caches).
// The baselines are made again every iteration from the quads of the frame in play ("raw_quads",
// "floor_quads"), untimed.
//
// BM_WindowFrame measures the same frame in a window when SDL gives an accelerated renderer;
// without one (no GPU, or no display) it is skipped with a note. BM_WindowSecond runs the
// windowed player's own loop for one second on the scene, untouched (and on the first care
// level with a finger painting over the zebra through the window's mouse events,
// "care_painting"), and reports its processor time and how many frames it drew and skipped as
// unchanged (any renderer; needs a display: `make bench` starts one with xvfb-run when there is
// none).

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/image_io.h"
#include "engine/renderer.h"
#include "native/shell_app.h"
#include "support/frame_floor.h"
#include "support/game_session.h"
#include "support/raw_sdl_frame.h"
#include "support/scene_table.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::BenchScene;
using bench::DeviceClass;
using bench::GameSession;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// More than the last-level caches of the processors this runs on hold.
constexpr std::size_t kEvictBytes = std::size_t{96} << 20;

// Writes and reads `other` whole, so that what a frame left in the caches is gone.
void evictCaches(std::vector<std::uint8_t>& other) {
    static std::uint8_t round = 0;
    std::memset(other.data(), ++round, other.size());
    benchmark::DoNotOptimize(other.data());
    benchmark::ClobberMemory();
}

void frameCounters(benchmark::State& state, engine::Renderer& renderer, double ours) {
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = ours / n * 1e3;
    state.counters["quads"] = renderer.getLastQuadCount();
    state.counters["draw_calls"] = renderer.getLastBatchCount();
}

void sceneFrame(benchmark::State& state, const BenchScene& scene, const DeviceClass& device) {
    GameSession session(device);
    if (!session.ok() || !bench::reachScene(session, scene)) {
        state.SkipWithError("the scene could not be reached");
        return;
    }
    engine::Renderer& renderer = session.renderer();
    std::vector<engine::DrawnQuad> quads;
    renderer.setQuadObserver(&quads);
    session.draw();
    renderer.setQuadObserver(nullptr);
    // SAFARI_BENCH_SHOTS=DIR keeps a picture of each frame measured, to see what it was.
    if (const char* dir = std::getenv("SAFARI_BENCH_SHOTS")) {
        engine::saveImage(renderer.readPixels(),
                          std::string(dir) + "/" + scene.name + "-" + device.name + ".png");
    }
    const int w = renderer.getFrameWidth(), h = renderer.getFrameHeight();
    bench::RawSdlFrame raw(w, h, quads);
    bench::RawSdlFrame fair(w, h, quads, /*prescaled=*/true);
    bench::FrameFloor floor(w, h, quads);
    quads.clear();

    double ours = 0;
    double update = 0;
    double plain = 0;
    double fairTime = 0;
    double floorTime = 0;
    double blendTime = 0;
    double copyTime = 0;
    double inPlay = 0;
    double redrawn = 0;
    double redrawnCold = 0;
    std::vector<std::uint8_t> other(kEvictBytes);
    const std::uint64_t preparedBefore = renderer.getPreparedPictureCount();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        session.step();
        const auto t1 = Clock::now();
        // The baselines are made of this frame's own quads (animations add and drop some).
        renderer.setQuadObserver(&quads);
        session.draw();
        renderer.setQuadObserver(nullptr);
        const auto t2 = Clock::now();
        session.draw();
        const auto t2b = Clock::now();
        raw.setQuads(quads);
        fair.setQuads(quads);
        floor.setQuads(quads);
        quads.clear();
        // The same frame once more, with the processor's caches filled with other bytes first.
        evictCaches(other);
        const auto tc0 = Clock::now();
        session.draw();
        const auto t2c = Clock::now();
        raw.draw();
        const auto t3 = Clock::now();
        fair.draw();
        const auto t4 = Clock::now();
        floor.draw();
        const auto t5 = Clock::now();
        floor.blendFrame();
        const auto t6 = Clock::now();
        floor.copyFrame();
        const auto t7 = Clock::now();
        update += seconds(t1 - t0);
        ours += seconds(t2 - t0);
        inPlay += seconds(t2 - t1);
        redrawn += seconds(t2b - t2);
        redrawnCold += seconds(t2c - tc0);
        plain += seconds(t3 - t2c);
        fairTime += seconds(t4 - t3);
        floorTime += seconds(t5 - t4);
        blendTime += seconds(t6 - t5);
        copyTime += seconds(t7 - t6);
        state.SetIterationTime(seconds(t2 - t0));
    }
    frameCounters(state, renderer, ours);
    state.counters["update_ms"] = update / static_cast<double>(state.iterations()) * 1e3;
    state.counters["raw_ms"] = plain / static_cast<double>(state.iterations()) * 1e3;
    state.counters["raw_quads"] = raw.quadCount();
    state.counters["floor_quads"] = floor.quadCount();
    auto over = [&](double base) { return base > 0 ? ours / base : 0; };
    state.counters["ratio"] = over(plain);
    state.counters["fair_ratio"] = over(fairTime);
    state.counters["floor_ratio"] = over(floorTime);
    state.counters["blend_ratio"] = over(blendTime);
    state.counters["copy_ratio"] = over(copyTime);
    state.counters["play_ratio"] = redrawn > 0 ? inPlay / redrawn : 0;
    state.counters["play_cold_ratio"] = redrawnCold > 0 ? inPlay / redrawnCold : 0;
    const double n = static_cast<double>(state.iterations());
    state.counters["prepared"] =
        static_cast<double>(renderer.getPreparedPictureCount() - preparedBefore) / n;
    state.counters["floor_ms"] = floorTime / n * 1e3;
    state.counters["blend_ms"] = blendTime / n * 1e3;
}

// A window for the scene, or null after skipping the benchmark with a note.
std::unique_ptr<GameSession> windowFor(benchmark::State& state, const BenchScene& scene,
                                       const DeviceClass& device, bool needsAcceleration) {
    auto session = std::make_unique<GameSession>(device, /*windowed=*/true);
    if (!session->ok()) {
        state.SkipWithError("no display: the window is not measured (run under xvfb-run)");
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(session->renderer().getSDLRenderer(), &info);
    if (needsAcceleration && (info.flags & SDL_RENDERER_ACCELERATED) == 0) {
        state.SkipWithError("no accelerated renderer here (software in the window)");
        return nullptr;
    }
    state.SetLabel(info.name);
    if (!bench::reachScene(*session, scene)) {
        state.SkipWithError("the scene could not be reached");
        return nullptr;
    }
    return session;
}

// Wall time per frame (paced by the display's vertical sync) and the process's processor
// time, with the renderer's threads.
void windowFrame(benchmark::State& state, const BenchScene& scene, const DeviceClass& device) {
    auto session = windowFor(state, scene, device, true);
    if (!session) {
        return;
    }
    for (auto _ : state) {
        session->step();
        session->draw();
    }
    frameCounters(state, session->renderer(), 0);
    state.counters.erase("ms");
}

double processorSeconds() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
}

// The upload loop without a renderer on the window (the game draws off-screen and copies its
// pictures onto the window's own surface): a picture of the window's size copied onto it as the
// game copies its frames, and shown, every frame.
double uploadSecondToSurface(SDL_Window* window) {
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown)
        return 0;
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, shown->w, shown->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!frame)
        return 0;
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_FillRect(frame, nullptr, SDL_MapRGBA(frame->format, 90, 90, 90, 255));
    auto* pixels = static_cast<std::uint8_t*>(frame->pixels);
    const std::size_t bytes = static_cast<std::size_t>(frame->pitch) * frame->h;
    const double cpu = processorSeconds();
    const auto t0 = Clock::now();
    for (int i = 0; seconds(Clock::now() - t0) < 1.0; ++i) {
        const auto start = Clock::now();
        pixels[static_cast<std::size_t>(i) % bytes] ^= 1;  // a new picture each frame
        SDL_BlitSurface(frame, nullptr, shown, nullptr);
        SDL_UpdateWindowSurface(window);
        const double spent = seconds(Clock::now() - start);
        if (spent < 0.016)
            SDL_Delay(static_cast<Uint32>((0.016 - spent) * 1000));
    }
    const double used = (processorSeconds() - cpu) / seconds(Clock::now() - t0) * 1e3;
    SDL_FreeSurface(frame);
    return used;
}

// One second of a loop that only shows a picture of the window's size each frame, the cheapest
// way the game's window can (through the window's renderer, or onto its surface), paced as the
// player paces its loop: the processor time it took, in ms.
double uploadSecond(SDL_Window* window) {
    SDL_Renderer* shown = SDL_GetRenderer(window);
    if (!shown)
        return uploadSecondToSurface(window);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(shown, &w, &h) != 0)
        return 0;
    SDL_Texture* frame =
        SDL_CreateTexture(shown, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!frame)
        return 0;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4, 90);
    const double cpu = processorSeconds();
    const auto t0 = Clock::now();
    for (int i = 0; seconds(Clock::now() - t0) < 1.0; ++i) {
        const auto start = Clock::now();
        pixels[static_cast<std::size_t>(i) % pixels.size()] ^= 1;  // a new picture each frame
        SDL_UpdateTexture(frame, nullptr, pixels.data(), w * 4);
        SDL_RenderCopy(shown, frame, nullptr, nullptr);
        SDL_RenderPresent(shown);
        const double spent = seconds(Clock::now() - start);
        if (spent < 0.016)
            SDL_Delay(static_cast<Uint32>((0.016 - spent) * 1000));
    }
    const double used = (processorSeconds() - cpu) / seconds(Clock::now() - t0) * 1e3;
    SDL_DestroyTexture(frame);
    return used;
}

// A finger going to and fro over the care level's model, as the window's mouse events, one
// move a frame (pushed from SDL's timer thread while the player's loop runs).
struct PaintingFinger {
    Uint32 windowId = 0;
    std::vector<engine::Vec2> path;  // window positions
    std::size_t next = 0;

    void push(Uint32 type, const engine::Vec2& at) const {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = windowId;
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = static_cast<Sint32>(at.x);
            e.motion.y = static_cast<Sint32>(at.y);
        } else {
            e.button.windowID = windowId;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
        }
        SDL_PushEvent(&e);
    }
    static Uint32 move(Uint32 interval, void* self) {
        auto* finger = static_cast<PaintingFinger*>(self);
        finger->push(SDL_MOUSEMOTION, finger->path[finger->next++ % finger->path.size()]);
        return interval;
    }
};

// The tool picked up with a press on it; then the path over the model, and the release at the
// tool when done.
bool preparePainting(GameSession& session, PaintingFinger& finger, engine::Vec2& tool) {
    engine::Vec2 toolPoint;
    engine::Rect model;
    if (!bench::careTargets(session, toolPoint, model))
        return false;
    native::AppShell& shell = session.shell();
    finger.windowId = SDL_GetWindowID(session.renderer().getWindow());
    for (int i = 0; i < 80; ++i) {
        const float t = static_cast<float>(i % 40) / 40.0f;
        finger.path.push_back(shell.designToWindow(
            {model.getMinX() + model.size.width * (i % 2 ? 0.7f : 0.3f),
             model.getMinY() + model.size.height * (0.3f + 0.4f * (i < 40 ? t : 1 - t))}));
    }
    tool = shell.designToWindow(toolPoint);
    return true;
}

// One second of the windowed player's own loop on the scene, untouched or with a finger
// painting: the processor time it took ("cpu_ms_per_s", "cpu_ms" too) and how many of its
// frames were drawn and how many were skipped as unchanged; then one second of the upload loop
// on the same window ("upload_ms") and "upload_ratio", ours over it.
void windowSecond(benchmark::State& state, const BenchScene& scene, const DeviceClass& device,
                  bool painting) {
    auto session = windowFor(state, scene, device, false);
    if (!session) {
        return;
    }
    SDL_InitSubSystem(SDL_INIT_TIMER);
    engine::Renderer& renderer = session->renderer();
    PaintingFinger finger;
    engine::Vec2 tool;
    if (painting && !preparePainting(*session, finger, tool)) {
        state.SkipWithError("no tool to paint with");
        return;
    }
    for (auto _ : state) {
        SDL_TimerID moving = 0;
        if (painting) {
            finger.push(SDL_MOUSEBUTTONDOWN, tool);
            moving = SDL_AddTimer(16, PaintingFinger::move, &finger);
        }
        const auto drawn = renderer.getDrawnFrameCount();
        const auto skipped = renderer.getSkippedFrameCount();
        const double share = renderer.getDrawnShare();
        const SDL_TimerID timer = SDL_AddTimer(
            1000,
            [](Uint32, void*) -> Uint32 {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                return 0;
            },
            nullptr);
        const double cpu = processorSeconds();
        const auto t0 = Clock::now();
        session->shell().runWindowed();
        const double wall = seconds(Clock::now() - t0);
        SDL_RemoveTimer(timer);
        if (moving != 0) {
            SDL_RemoveTimer(moving);
            finger.push(SDL_MOUSEBUTTONUP, tool);
        }
        const double ours = (processorSeconds() - cpu) / wall * 1e3;
        state.counters["cpu_ms_per_s"] = ours;
        state.counters["cpu_ms"] = ours;
        const double upload = uploadSecond(renderer.getWindow());
        state.counters["upload_ms"] = upload;
        state.counters["upload_ratio"] = upload > 0 ? ours / upload : 0;
        state.counters["drawn"] = static_cast<double>(renderer.getDrawnFrameCount() - drawn);
        state.counters["skipped"] = static_cast<double>(renderer.getSkippedFrameCount() - skipped);
        const double frames = static_cast<double>(renderer.getDrawnFrameCount() - drawn);
        state.counters["drawn_share"] =
            frames > 0 ? (renderer.getDrawnShare() - share) / frames : 0;
    }
}

using SceneBenchmark = void (*)(benchmark::State&, const BenchScene&, const DeviceClass&);

// Few iterations: half a second of game per scene and device keeps the run short.
const bool registered = [] {
    const struct {
        const char* name;
        SceneBenchmark run;
        int iterations;
    } kinds[] = {
        {"BM_SceneFrame/", sceneFrame, 30},
        {"BM_WindowFrame/", windowFrame, 30},
        {"BM_WindowSecond/",
         [](benchmark::State& state, const BenchScene& scene, const DeviceClass& device) {
             windowSecond(state, scene, device, false);
         },
         1},
    };
    for (const auto& kind : kinds) {
        for (const BenchScene& scene : bench::benchScenes()) {
            for (const DeviceClass& device : bench::deviceClasses()) {
                const std::string name = std::string(kind.name) + scene.name + "/" + device.name;
                auto* b = benchmark::RegisterBenchmark(
                    name.c_str(), [run = kind.run, &scene, &device](benchmark::State& state) {
                        run(state, scene, device);
                    });
                b->Iterations(kind.iterations)->Unit(benchmark::kMillisecond);
                if (std::string(kind.name) == "BM_WindowSecond/" &&
                    std::string(scene.name) == "care") {
                    // The same level with a finger painting over the zebra.
                    const BenchScene& ready = bench::careReadyScene();
                    const std::string painting =
                        std::string(kind.name) + ready.name + "/" + device.name;
                    benchmark::RegisterBenchmark(painting.c_str(),
                                                 [&ready, &device](benchmark::State& state) {
                                                     windowSecond(state, ready, device, true);
                                                 })
                        ->Iterations(1)
                        ->Unit(benchmark::kMillisecond);
                }
                if (kind.run == sceneFrame) {
                    b->UseManualTime();  // our frame alone, not the plain loop beside it
                } else if (kind.run == windowFrame) {
                    b->MeasureProcessCPUTime();  // with the renderer's threads
                }
            }
        }
    }
    return true;
}();

}  // namespace
