#pragma once

// How both HTTP clients (libcurl on the desktop, fetch in the browser) hand a finished job's
// result to the game: on the game's thread, once, and not to a request that was cancelled.
// `Job` is the client's own job record with `url`, `callback` and `cancelled`.

#include <functional>
#include <memory>
#include <utility>

#include "engine/log.h"
#include "native/http_client.h"

namespace native {

template <class Job>
void deliverToGameThread(const std::function<void(std::function<void()>)>& postToMain,
                         const std::shared_ptr<Job>& job, HttpResult result) {
    if (!postToMain) {
        engine::log("httpGet %s: no game thread to deliver to", job->url.c_str());
        return;
    }
    postToMain([job, result = std::move(result)]() {
        // The callback is released here, on the game's thread, whatever it captured.
        HttpCallback callback = std::move(job->callback);
        job->callback = nullptr;
        if (callback && !job->cancelled) {
            callback(result);
        }
    });
}

}  // namespace native
