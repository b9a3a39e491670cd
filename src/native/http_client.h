#pragma once

// HTTP GET on libcurl, off the game's thread (in the browser: the page's fetch, see
// web_http_client.cpp).
//
//   native::HttpClient http({.writableDirectory = [] { return dir; },
//                            .postToMain = [](auto fn) { director.postTask(std::move(fn)); }});
//   auto req = http.get(url, [](const HttpResult& r) { ... });          // r.body: the text
//   http.get(url, onSaved, true, "icon.png");                           // r.body: the path
//
// One worker thread runs the requests in order. Certificates and host names are verified, only
// http and https are followed (redirects included), and every request has a connect and a
// total time-out and a size limit. Results reach the callback through `postToMain`, which must
// run the function on the game's thread (the Director's task queue in the player). A saved file
// is written only for status 200, atomically, inside the writable directory, under a plain name
// or in one folder of it ("icons/a.png", see safe_file_name.h); an unsafe name is refused without
// sending anything.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/utils.h"

namespace native {

struct HttpOptions {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    std::size_t maxBytes = 16u << 20;
    // Folder of the files saved on request.
    std::function<std::string()> writableDirectory;
    // Runs a function on the game's thread.
    std::function<void(std::function<void()>)> postToMain;
};

// Where a GET that saves its answer writes it: the writable directory, or one folder of it,
// and a plain name. False (logged, nothing to send) for an unsafe name or no directory.
bool resolveSaveTarget(const HttpOptions& options, const std::string& url,
                       const std::string& fileName, std::string& directory, std::string& file);

class HttpClient {
  public:
    explicit HttpClient(HttpOptions options);
    // Aborts the transfer in progress, drops the queued ones (their callbacks never run).
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> get(const std::string& url, HttpCallback callback,
                                     bool saveToFile = false, const std::string& fileName = {});

    const HttpOptions& options() const { return _options; }

  private:
    struct Job;
    void run();
    void perform(Job& job);
    void deliver(const std::shared_ptr<Job>& job, HttpResult result);

    HttpOptions _options;
    // The worker's state; the browser's version uses only `_queue`, for the fetches in flight.
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<Job>> _queue;
    bool _stopping = false;
    // The job on the worker; released by the worker, or by the destructor after an abort.
    std::shared_ptr<Job> _current;
    std::atomic<bool> _abort{false};
    std::thread _worker;
};

}  // namespace native
