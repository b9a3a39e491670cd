/*
 * Runs HTTP GETs one after another on a worker thread. get() queues a job and wakes the worker;
 * run() takes it off the queue and perform() makes the blocking libcurl transfer, whose callbacks
 * collect headers and body in a Transfer on the stack. deliver() then hands the result towards the
 * game's thread. _mutex guards _queue, _stopping and the hand-over of _current, while the atomics
 * _abort and Job::cancelled are read without it. The destructor stops the worker before releasing
 * what is left.
 */
#include "native/http_client.h"

#include <curl/curl.h>

#include <atomic>

#include "engine/log.h"
#include "native/http_delivery.h"
#include "native/safe_file_name.h"

namespace native {

namespace {

// curl_global_init must not race with itself, so call_once lets several clients be constructed at
// the same time.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string headers;
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* abort = nullptr;
};

// Returning a count other than n makes libcurl end the transfer with an error; tooLarge lets
// perform() tell this case from other write errors. A body of exactly maxBytes still passes: with
// a limit of 100, 60 + 40 is accepted and 60 + 41 is not.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

// libcurl calls this once per header line, without a terminating zero, hence the explicit length.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Each response of a redirect chain starts with its status line; keep the last one only.
    if (n >= 5 && std::string_view(data, 5) == "HTTP/") {
        t->headers.clear();
    }
    t->headers.append(data, n);
    return n;
}

// A non-zero return makes libcurl abort. The flag is the client's _abort, not the job's cancelled,
// so a cancelled request already under way runs to its end and deliverToGameThread withholds the
// callback.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->abort->load() ? 1 : 0;
}

}  // namespace

struct HttpClient::Job : HttpRequest {
    std::string url;
    HttpCallback callback;
    bool saveToFile = false;
    std::string fileName;
    std::string directory;
    std::atomic<bool> cancelled{false};

    void cancel() override { cancelled = true; }
};

// The thread starts last, when the members that run() uses are ready.
HttpClient::HttpClient(HttpOptions options) : _options(std::move(options)) {
    initCurlOnce();
    _worker = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    std::deque<std::shared_ptr<Job>> dropped;
    {
        // Both flags are set under the lock, so the worker cannot miss the wake-up between testing
        // its condition and going to sleep. _abort also ends a transfer in progress, which keeps
        // the join below short.
        std::lock_guard lock(_mutex);
        _stopping = true;
        _abort = true;
        dropped.swap(_queue);
    }
    _wake.notify_all();
    _worker.join();
    // `dropped` and the job the worker left behind are released here, on the caller's thread.
    _current.reset();
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, HttpCallback callback,
                                             bool saveToFile, const std::string& fileName) {
    auto job = std::make_shared<Job>();
    job->url = url;
    job->callback = std::move(callback);
    job->saveToFile = saveToFile;
    job->fileName = fileName;
    // The target is resolved here, so writableDirectory runs on the caller's thread and not on the
    // worker. A refused name still gets an answer through deliver(), with a default result.
    if (saveToFile && !resolveSaveTarget(_options, url, fileName, job->directory, job->fileName)) {
        deliver(job, HttpResult{});
        return job;
    }
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(job);
    }
    _wake.notify_one();
    return job;
}

void HttpClient::run() {
    while (true) {
        Job* job = nullptr;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) {
                return;
            }
            _current = std::move(_queue.front());
            _queue.pop_front();
            job = _current.get();
        }
        // A job cancelled while queued is still delivered, so that its callback is released on the
        // game's thread.
        if (job->cancelled) {
            deliver(_current, HttpResult{});
        } else {
            perform(*job);
        }
        // When stopping, _current is left in place for the destructor, which resets it after the
        // join.
        std::lock_guard lock(_mutex);
        if (_stopping) {
            return;
        }
        _current.reset();
    }
}

void HttpClient::perform(Job& job) {
    Transfer t;
    t.maxBytes = _options.maxBytes;
    t.abort = &_abort;

    HttpResult result;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        engine::log("httpGet %s failed: cannot start a transfer", job.url.c_str());
        deliver(_current, result);
        return;
    }
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for time-outs, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, _options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, _options.totalTimeoutMs);
    // Refuses a response whose announced length is over the limit before its body arrives; onBody
    // covers those that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "SafariRoadTrip/1.0");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // Without this libcurl does not call onProgress and _abort would go unnoticed during a
    // transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    // The client is being destroyed: nothing is delivered, and run() returns because _stopping was
    // set before _abort.
    if (_abort) {
        return;
    }
    if (rc != CURLE_OK) {
        const char* why = (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
                              ? "response larger than the size limit"
                              : curl_easy_strerror(rc);
        engine::log("httpGet %s failed: %s", job.url.c_str(), why);
        deliver(_current, result);
        return;
    }
    result.status = static_cast<int>(status);
    result.headers = std::move(t.headers);
    // HTTP errors such as 404 are no curl errors and get here. A plain request then receives the
    // error page as its body; a saving one receives status and headers, with no body and no file.
    if (!job.saveToFile) {
        result.body = std::move(t.body);
    } else if (result.status == 200) {
        std::string error;
        if (writeFileAtomically(job.directory, job.fileName, t.body, &error)) {
            result.body = joinPath(job.directory, job.fileName);
        } else {
            engine::log("httpGet %s: cannot save %s: %s", job.url.c_str(), job.fileName.c_str(),
                        error.c_str());
            // Status 0 tells the callback that the save failed although the server answered 200.
            result.status = 0;
        }
    }
    deliver(_current, std::move(result));
}

void HttpClient::deliver(const std::shared_ptr<Job>& job, HttpResult result) {
    deliverToGameThread(_options.postToMain, job, std::move(result));
}

}  // namespace native
