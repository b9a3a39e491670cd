/*
 * Sets up the more-games tests in two layers: the first prepares the scene, folders and recording
 * bridge, the second starts the server on its own thread and swaps in the desktop bridge. Each
 * SetUp runs its base first and each TearDown runs its base after its own users are gone. Feed
 * tests register answers, then refresh a feed while the director's loop runs on the test thread.
 * Server handlers use the routes, hit counts and stall flag from other threads, so each of these
 * has its own mutex.
 */
#pragma once

// A running 640 x 960 phone scene with the game's generated pictures, a temporary writable
// directory, and a loopback HTTP server (cpp-httplib) that serves more-games feeds and icons.
// Two bridges: the desktop one (real HTTP on libcurl, small limits) for the feed, and a fake
// that records dialogs and opened links for the buttons and pages.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "core/canvas.h"
#include "core/device.h"
#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/image_io.h"
#include "engine/log.h"
#include "engine/texture_cache.h"
#include "native/desktop_utils.h"
#include "screens/more_games_data.h"
#include "toolkit/toolkit_fixture.h"

namespace more_games_test {

namespace fs = std::filesystem;

// Reads in binary so that pictures compare byte for byte. A file that cannot be opened gives an
// empty string, the same as an empty file.
inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Records what the buttons and pages ask of the bridge.
class RecordingUtils : public toolkit_test::FakeUtils {
  public:
    struct Box {
        std::string title, message, button;
    };
    std::vector<Box> boxes;
    std::vector<std::string> opened;
    std::vector<std::string> gets;
    int rateUsCalls = 0;

    // The callback is dropped, so a recorded box is never answered.
    void messageBox(const std::string& title, const std::string& message, const std::string& button,
                    std::function<void()>) override {
        boxes.push_back({title, message, button});
    }
    void openURL(const std::string& url) override { opened.push_back(url); }
    void rateUsGP() override { ++rateUsCalls; }
    // Neither sends anything nor calls back, so a feed refreshed through this bridge stays in its
    // refreshing state until the test changes it.
    std::shared_ptr<HttpRequest> httpGet(const std::string& url, HttpCallback, bool,
                                         const std::string&) override {
        gets.push_back(url);
        return nullptr;
    }
};

class MoreGamesTest : public toolkit_test::ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        G::loadDeviceGlobals(G::DisplayEnvironment{
            .target = G::Target::DesktopPlayer,
            .frameSize = {640, 960},
            .visibleSize = {640, 960},
            .visibleOrigin = {0, 0},
        });
        G::setDesignResolutionSize(640, 960);

        // The process id and test name keep test processes running side by side out of each
        // other's folders.
        temp = fs::path(::testing::TempDir()) /
               ("screens-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(temp);
        writable = temp / "writable";
        // Creates missing parents too, which parameterized tests need: their names contain a
        // slash, as in FeedFailsWithItsLogLine/NotFound, and so add a folder level.
        fs::create_directories(writable);

        engine::FileUtils::resetInstance();
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(SAFARI_RESOURCE_ROOT);
        files.addSearchPath("assets/iPhone");
        files.setWritablePath(writable.string() + "/");
        engine::TextureCache::getInstance().removeAllTextures();

        recording = std::make_shared<RecordingUtils>();
        Utils::install(recording);
    }

    void TearDown() override {
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::resetInstance();
        ToolkitTest::TearDown();
        fs::remove_all(temp);
    }

    // A w x h PNG file's bytes.
    std::string pngBytes(int w, int h) const {
        engine::Image image(w, h);
        // Four bytes a pixel: the first channel is set to 200 and the fourth, alpha, to 255. The
        // picture depends on the size alone, so a test can call this again to get the bytes it
        // expects.
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
            image.pixels[i] = 200;
            image.pixels[i + 3] = 255;
        }
        // Written beside the writable folder, not into it, so tests that list what the game wrote
        // do not find it there.
        const fs::path file =
            temp / ("icon-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        engine::saveImage(image, file.string());
        return readFile(file);
    }

    // The icon cache's folder.
    std::string icons() const { return (writable / MoreGamesData::kIconFolder).string(); }

    fs::path temp;
    fs::path writable;
    std::shared_ptr<RecordingUtils> recording;
};

// MoreGamesTest with a loopback server and the desktop bridge on it.
class FeedServerTest : public MoreGamesTest {
  protected:
    void SetUp() override {
        MoreGamesTest::SetUp();
        // Runs before routing, so requests that stall or end in a 404 are counted too; Unhandled
        // lets the normal routing go on.
        server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(hitsMutex);
            ++hits[req.path];
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // Must be registered before the catch-all below, since the first matching handler wins.
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(stallMutex);
            stallCv.wait(lock, [this] { return released; });
            res.set_content("{}", "application/json");
        });
        server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(routesMutex);
            auto it = routes.find(req.path);
            if (it == routes.end()) {
                res.status = 404;
                res.set_content("not here", "text/plain");
                return;
            }
            res.status = it->second.status;
            res.set_content(it->second.body, it->second.contentType);
        });
        // Binding before the thread starts makes the port known at once, so url() works from here
        // on.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // stop() does nothing until the listen loop runs.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
        useDesktopBridge();
    }

    void TearDown() override {
        {
            std::lock_guard lock(stallMutex);
            // Set under the mutex so that a handler between testing the flag and going to sleep
            // cannot miss the wake-up. A handler still waiting would keep the server thread from
            // ending, and the join below would hang.
            released = true;
        }
        stallCv.notify_all();
        // The feed and the bridge go first, while the server they may still be talking to is
        // running.
        feed.reset();
        Utils::install(nullptr);
        desktop.reset();
        server.stop();
        serverThread.join();
        MoreGamesTest::TearDown();
    }

    // Call it before starting a refresh, as the limits belong to the new bridge. The default size
    // limit is 64 << 10 = 65,536 bytes.
    void useDesktopBridge(long totalTimeoutMs = 5000, std::size_t maxBytes = 64u << 10) {
        Utils::install(nullptr);
        desktop = std::make_shared<native::DesktopUtils>(native::HttpOptions{
            .connectTimeoutMs = 2000,
            .totalTimeoutMs = totalTimeoutMs,
            .maxBytes = maxBytes,
            .writableDirectory = {},
            .postToMain = {},
        });
        Utils::install(desktop);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Serves `body` at `path` with the content type and status (replacing what was there).
    void serve(const std::string& path, std::string body,
               std::string contentType = "application/json; charset=utf-8", int status = 200) {
        std::lock_guard lock(routesMutex);
        routes[path] = Route{std::move(body), std::move(contentType), status};
    }

    int hitsOf(const std::string& path) {
        std::lock_guard lock(hitsMutex);
        // Uses find, not [], so asking about a path never requested adds no entry and hits.size()
        // stays the number of distinct paths requested.
        auto it = hits.find(path);
        return it == hits.end() ? 0 : it->second;
    }

    // Runs frames until the feed's refresh is over (bounded by wall time, not by frames).
    bool runUntilRefreshed(MoreGamesData& data,
                           std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (data.isRefreshing()) {
            if (std::chrono::steady_clock::now() > deadline) {
                // Records the failure without leaving the test, which is why callers may ignore
                // the returned value.
                ADD_FAILURE() << "the refresh never ended";
                return false;
            }
            engine::Director::getInstance().mainLoop(toolkit_test::kFrame);
            std::this_thread::yield();
        }
        return true;
    }

    // A feed that refreshes against `path` on the server.
    std::shared_ptr<MoreGamesData> refreshed(const std::string& path) {
        // The member keeps only the latest feed; an earlier one lives on through the pointer
        // returned to the test.
        feed = MoreGamesData::create(url(path));
        feed->refresh();
        runUntilRefreshed(*feed);
        return feed;
    }

    struct Route {
        std::string body;
        std::string contentType;
        int status = 200;
    };
    std::mutex routesMutex;
    std::map<std::string, Route> routes;
    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::mutex hitsMutex;
    std::map<std::string, int> hits;
    std::mutex stallMutex;
    std::condition_variable stallCv;
    // Guarded by stallMutex and never set back; every test gets a new fixture object and so starts
    // with false.
    bool released = false;
    std::shared_ptr<native::DesktopUtils> desktop;
    std::shared_ptr<MoreGamesData> feed;
};

}  // namespace more_games_test
