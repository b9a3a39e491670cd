// HttpClient in the browser: the page's fetch (emscripten_fetch) in place of libcurl. The
// browser runs the transfer and follows redirects; only http and https addresses are sent.
// Results still reach the callback through `postToMain`, between frames.

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/log.h"
#include "native/http_client.h"
#include "native/http_delivery.h"
#include "native/safe_file_name.h"
#include "native/url_opener.h"

namespace native {

namespace {

// The scheme is tested separately because isOpenableURL also accepts store links, which cannot be
// fetched.
bool isWebAddress(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (scheme == "http" || scheme == "https") && isOpenableURL(url);
}

std::string responseHeaders(emscripten_fetch_t* fetch) {
    // The status line is put together here from the numeric status, so its "HTTP/1.1" is fixed
    // text and does not tell which protocol the server spoke.
    std::string headers = "HTTP/1.1 " + std::to_string(fetch->status) + "\r\n";
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length > 0) {
        // One byte more than the reported length leaves room for the terminating zero; the resize
        // below then cuts the string at that zero.
        std::string rest(length + 1, '\0');
        emscripten_fetch_get_response_headers(fetch, rest.data(), rest.size());
        rest.resize(std::strlen(rest.c_str()));
        headers += rest;
    }
    return headers;
}

}  // namespace

// One request, shared by the caller, the client's queue and, through `self`, the running fetch.
// The fetch itself carries only a raw pointer in userData, so `self` must stay set until
// finished() takes it.
struct HttpClient::Job : HttpRequest {
    std::string url;
    HttpCallback callback;
    bool saveToFile = false;
    std::string fileName;
    std::string directory;
    bool cancelled = false;
    // The client while it lives; the fetch keeps the job alive through `self`.
    HttpClient* client = nullptr;
    std::shared_ptr<Job> self;

    // Only sets a flag: the transfer goes on, and finished() still runs for it.
    void cancel() override { cancelled = true; }

    // The fetch ended, well or not: the result goes to the callback between frames.
    static void finished(emscripten_fetch_t* fetch) {
        // Moving `self` out ends the job's ownership of itself; the local pointer keeps the job
        // alive until this function returns.
        std::shared_ptr<Job> job = std::move(static_cast<Job*>(fetch->userData)->self);
        HttpClient* owner = job->client;
        if (owner == nullptr) {  // the client is gone: as on the desktop, no callback
            emscripten_fetch_close(fetch);
            return;
        }
        std::erase(owner->_queue, job);
        HttpResult result;
        // Ready state 4 means the request completed, and status 0 that no HTTP answer came. An
        // answer such as 404 arrives through onerror but passes this test, so the callback gets
        // its status and body.
        const bool ok = fetch->readyState == 4 && fetch->status != 0;
        if (!ok) {
            engine::log("httpGet %s failed: %s", job->url.c_str(),
                        fetch->statusText[0] != '\0' ? fetch->statusText : "no answer");
        } else if (static_cast<std::size_t>(fetch->numBytes) > owner->_options.maxBytes) {
            engine::log("httpGet %s failed: response larger than the size limit", job->url.c_str());
        } else {
            result.status = fetch->status;
            result.headers = responseHeaders(fetch);
            // Only a view into the fetch's buffer, so the body has to be copied or written before
            // emscripten_fetch_close below.
            const std::string_view body(fetch->data, static_cast<std::size_t>(fetch->numBytes));
            if (!job->saveToFile) {
                result.body = std::string(body);
            } else if (result.status == 200) {
                // Other statuses write no file: a 404 in save mode keeps its status and headers
                // but leaves the body empty.
                std::string error;
                if (writeFileAtomically(job->directory, job->fileName, body, &error)) {
                    // In save mode the body carries the path of the written file instead of the
                    // content.
                    result.body = joinPath(job->directory, job->fileName);
                } else {
                    engine::log("httpGet %s: cannot save %s: %s", job->url.c_str(),
                                job->fileName.c_str(), error.c_str());
                    // Replaces the server's 200, so that a failed save cannot be mistaken for a
                    // stored file.
                    result.status = 0;
                }
            }
        }
        emscripten_fetch_close(fetch);
        owner->deliver(job, std::move(result));
    }
};

HttpClient::HttpClient(HttpOptions options) : _options(std::move(options)) {}

HttpClient::~HttpClient() {
    // Fetches in flight end on their own; their callbacks never run.
    for (const auto& job : _queue) {
        // Each job outlives the queue through its `self`; the null client makes finished() close
        // the fetch and return without touching the destroyed client.
        job->client = nullptr;
    }
    _queue.clear();
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, HttpCallback callback,
                                             bool saveToFile, const std::string& fileName) {
    auto job = std::make_shared<Job>();
    job->url = url;
    job->callback = std::move(callback);
    job->saveToFile = saveToFile;
    job->fileName = fileName;
    // Fills in the job's directory and file name. A refusal here or below is reported through
    // deliver() like a finished transfer, and the job never enters the queue.
    if (saveToFile && !resolveSaveTarget(_options, url, fileName, job->directory, job->fileName)) {
        deliver(job, HttpResult{});
        return job;
    }
    if (!isWebAddress(url)) {
        engine::log("httpGet %s failed: only http and https addresses are fetched", url.c_str());
        deliver(job, HttpResult{});
        return job;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(_options.totalTimeoutMs);
    attr.onsuccess = &Job::finished;
    attr.onerror = &Job::finished;
    attr.userData = job.get();
    // Client, `self` and the queue entry are set before the fetch starts, because finished()
    // relies on all of them and receives nothing but the raw pointer.
    job->client = this;
    job->self = job;
    _queue.push_back(job);
    emscripten_fetch(&attr, url.c_str());
    return job;
}

void HttpClient::deliver(const std::shared_ptr<Job>& job, HttpResult result) {
    deliverToGameThread(_options.postToMain, job, std::move(result));
}

}  // namespace native
