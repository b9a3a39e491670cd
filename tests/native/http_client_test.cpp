/*
 * Runs the HTTP client against a real server on the loopback interface, started for each fixture
 * test on a free port. Requests travel on other threads, and results are posted to a main-thread
 * queue that the test itself runs, so a callback happens just when the test asks for it. Shutdown
 * order matters: the stalled handler is released, then the client goes, and then the server is
 * stopped and joined. Status 0 stands for a request that got no usable HTTP answer.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/log.h"
#include "native/http_client.h"
#include "native/main_thread_queue.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line-end bytes as they are. A missing file reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep parallel processes and tests in separate folders.
        writable = fs::path(::testing::TempDir()) /
                   ("http-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(writable);
        fs::create_directories(writable);

        server.Get("/feed", [this](const httplib::Request&, httplib::Response& res) {
            // Handlers run on server threads while the test reads the count, so the counter is
            // atomic.
            ++hits;
            res.set_header("X-Feed", "yes");
            res.set_content("{\"apps\":[]}", "application/json");
        });
        server.Get("/icon.png", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(std::string("\x89PNG\r\n\x1a\n", 8) + "pixels", "image/png");
        });
        server.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            // Sent with a known length, so a client can reject it from the headers.
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        server.Get("/big-chunked", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            // Chunked sending announces no length, so the limit can be noticed only by counting
            // bytes as they arrive: 5 * 1000 in all.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::string chunk(1000, 'y');
                for (int i = 0; i < 5; ++i) {
                    sink.write(chunk.data(), chunk.size());
                }
                sink.done();
                return true;
            });
        });
        server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/feed");
        });
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(stallMutex);
            // The condition also covers a request that arrives after the release: it returns at
            // once instead of waiting for a signal already sent.
            stallCv.wait(lock, [this] { return released; });
            res.set_content("late", "text/plain");
        });
        // Binding happens here and not on the server thread, so the port is known before a test
        // builds an address.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // stop() is a no-op until the listen loop runs, so a quick test could otherwise
        // leave TearDown joining a server that never stops.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }

    void TearDown() override {
        {
            // Setting the flag under the lock keeps a handler from missing the signal between its
            // check and its wait. Without the release, the join below would never return.
            std::lock_guard lock(stallMutex);
            released = true;
        }
        stallCv.notify_all();
        // Ends transfers still under way before their server goes.
        client.reset();
        server.stop();
        serverThread.join();
        fs::remove_all(writable);
    }

    // Builds a client with the given limits and replaces the former one, so a reference from an
    // earlier call is no longer valid. The default size limit is 1,048,576 bytes.
    native::HttpClient& http(long totalMs = 5000, std::size_t maxBytes = 1u << 20) {
        client = std::make_unique<native::HttpClient>(native::HttpOptions{
            .connectTimeoutMs = 2000,
            .totalTimeoutMs = totalMs,
            .maxBytes = maxBytes,
            .writableDirectory = [this] { return writable.string() + "/"; },
            .postToMain = queue.poster(),
        });
        return *client;
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Issues one GET and runs the main-thread queue until its callback has run.
    HttpResult fetch(native::HttpClient& c, const std::string& path, bool save = false,
                     const std::string& name = {}) {
        // An optional tells "no answer yet" apart from an answer with status 0.
        std::optional<HttpResult> got;
        int calls = 0;
        c.get(
            url(path),
            [&](const HttpResult& r) {
                got = r;
                ++calls;
            },
            save, name);
        while (!got) {
            // runNext may also run tasks of earlier requests, hence the loop. When it returns
            // false nothing arrived, and the test fails instead of hanging.
            if (!queue.runNext()) {
                ADD_FAILURE() << "no answer for " << path;
                return {};
            }
        }
        EXPECT_EQ(calls, 1);
        return *got;
    }

    fs::path writable;
    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::atomic<int> hits{0};
    std::mutex stallMutex;
    std::condition_variable stallCv;
    bool released = false;
    // Declared before the client, so it is destroyed after it and the client's poster never
    // outlives its queue.
    MainThreadQueue queue;
    std::unique_ptr<native::HttpClient> client;
};

TEST_F(HttpClientTest, StatusHeadersAndBodyOnTheMainThread) {
    auto& c = http();
    auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::optional<HttpResult> got;
    c.get(url("/feed"), [&](const HttpResult& r) {
        ranOn = std::this_thread::get_id();
        got = r;
    });
    // Called right after get, so runNext has to wait for the transfer instead of returning false
    // on an empty queue.
    ASSERT_TRUE(queue.runNext());
    ASSERT_TRUE(got);
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(got->status, 200);
    EXPECT_NE(got->headers.find("application/json"), std::string::npos);
    EXPECT_NE(got->headers.find("X-Feed: yes"), std::string::npos);
    EXPECT_EQ(got->body, "{\"apps\":[]}");

    // An error status is still an answer: the code and the page's text both reach the caller.
    auto missing = fetch(c, "/missing");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "not here");
}

TEST_F(HttpClientTest, FollowsRedirectsAndKeepsTheLastHeaders) {
    auto r = fetch(http(), "/redirect");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "{\"apps\":[]}");
    // The headers of the redirect itself must not be mixed into the final ones.
    EXPECT_EQ(r.headers.find("302"), std::string::npos);
    EXPECT_NE(r.headers.find("application/json"), std::string::npos);
}

TEST_F(HttpClientTest, SavesTheFileInsideTheWritableDirectory) {
    auto r = fetch(http(), "/icon.png", true, "icon.png");
    EXPECT_EQ(r.status, 200);
    // For a saved file the body carries the path, not the bytes.
    EXPECT_EQ(r.body, writable.string() + "/icon.png");
    EXPECT_EQ(readFile(writable / "icon.png"), std::string("\x89PNG\r\n\x1a\n", 8) + "pixels");
    // Only the file itself is left: the temporary one was renamed.
    EXPECT_EQ(std::distance(fs::directory_iterator(writable), fs::directory_iterator()), 1);
}

TEST_F(HttpClientTest, FailedDownloadWritesNothing) {
    auto& c = http();
    std::ofstream(writable / "cached.png") << "old";
    auto r = fetch(c, "/missing", true, "cached.png");
    EXPECT_EQ(r.status, 404);
    // The text of the 404 page is neither returned nor written over the older file.
    EXPECT_EQ(r.body, "");
    EXPECT_EQ(readFile(writable / "cached.png"), "old");
}

TEST_F(HttpClientTest, RefusesHostileFileNamesWithoutSending) {
    auto& c = http();
    // Covers empty and dot names, paths that climb, more than one folder, a missing file name, an
    // absolute path, a backslash and control characters. "sub/../icon.png" is refused although it
    // would end up inside the directory.
    const char* names[] = {"",
                           ".",
                           "..",
                           "../escape.png",
                           "sub/../icon.png",
                           "a/b/icon.png",
                           "sub/",
                           "/tmp/abs.png",
                           "a\\b.png",
                           "new\nline.png",
                           "tab\t.png"};
    engine::LogCapture capture;
    for (const char* name : names) {
        auto r = fetch(c, "/icon.png", true, name);
        // The server would answer this path with 200, so status 0 comes from the name.
        // PrintToString makes control characters readable in the message.
        EXPECT_EQ(r.status, 0) << testing::PrintToString(name);
        EXPECT_EQ(r.body, "") << testing::PrintToString(name);
    }
    // The name is checked before anything is sent; a refused name also leaves no folder behind.
    EXPECT_EQ(hits.load(), 0);
    EXPECT_TRUE(fs::is_empty(writable));
    EXPECT_FALSE(fs::exists(writable.parent_path() / "escape.png"));
    EXPECT_EQ(capture.count("refusing to save"), static_cast<int>(std::size(names)));
}

TEST_F(HttpClientTest, SavesIntoOneFolderOfTheWritableDirectory) {
    auto& c = http();
    // A single folder level is accepted, and the folder is created when it is missing.
    auto r = fetch(c, "/icon.png", true, "icons/icon.png");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, (writable / "icons" / "icon.png").string());
    EXPECT_TRUE(fs::exists(writable / "icons" / "icon.png"));
}

TEST_F(HttpClientTest, EnforcesTheSizeLimit) {
    auto& c = http(5000, 1000);
    engine::LogCapture capture;
    for (const char* path : {"/big", "/big-chunked"}) {
        auto r = fetch(c, path);
        EXPECT_EQ(r.status, 0) << path;
        EXPECT_EQ(r.body, "") << path;
    }
    // Both ways of sending 5000 bytes against a limit of 1000 must end with the same message.
    EXPECT_EQ(capture.count("larger than the size limit"), 2);
    // An oversized answer must not spoil the client for later requests; this body is 11 bytes.
    auto small = fetch(c, "/feed");
    EXPECT_EQ(small.status, 200);
}

TEST_F(HttpClientTest, TimesOut) {
    engine::LogCapture capture;
    // The connection itself succeeds, so the total limit of 300 ms ends the request, not the
    // connect limit.
    auto r = fetch(http(300), "/stall");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(capture.contains("failed"));
}

TEST_F(HttpClientTest, ConnectionRefusedIsStatusZero) {
    auto& c = http();
    std::optional<HttpResult> got;
    // Port 1 on loopback: nothing listens there.
    c.get("http://127.0.0.1:1/feed", [&](const HttpResult& r) { got = r; });
    // Runs tasks until the answer is there or the queue gives up; the assertion below tells the
    // two apart.
    while (!got && queue.runNext()) {
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 0);
}

TEST_F(HttpClientTest, OnlyWebSchemes) {
    auto& c = http();
    std::optional<HttpResult> got;
    c.get("file:///etc/hostname", [&](const HttpResult& r) { got = r; });
    while (!got && queue.runNext()) {
    }
    // A refused scheme still calls back, so a caller is not left waiting.
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 0);
    EXPECT_EQ(got->body, "");
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    auto& c = http();
    bool firstCalled = false;
    auto first = c.get(url("/feed"), [&](const HttpResult&) { firstCalled = true; });
    // Nothing has run the queue yet, so even a transfer that is already finished has not called
    // back at this point.
    first->cancel();
    auto second = fetch(c, "/feed");
    EXPECT_EQ(second.status, 200);
    // Runs what is left, so a late callback of the cancelled request would be noticed.
    while (queue.pending() > 0) {
        queue.runNext();
    }
    EXPECT_FALSE(firstCalled);
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsTheTransfer) {
    // A limit of 60 seconds makes sure that the timeout is not what ends the stalled request.
    auto& c = http(60'000);
    bool called = false;
    c.get(url("/stall"), [&](const HttpResult&) { called = true; });
    c.get(url("/feed"), [&](const HttpResult&) { called = true; });
    // The stalled handler is released only in TearDown, so this must abort the transfer and not
    // wait for it. The reference c is invalid from here on.
    client.reset();
    // Results posted before the client was destroyed may still be queued; running them must not
    // reach the callbacks.
    while (queue.pending() > 0) {
        queue.runNext();
    }
    EXPECT_FALSE(called);
}

}  // namespace
