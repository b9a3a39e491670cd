/*
 * Every event, including the one startSession() adds, goes through logEvent(), which stores it in
 * memory before append() tries the file, so a failed write loses nothing from the list.
 */
#include "native/local_analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace native {

LocalAnalytics::LocalAnalytics(std::string filePath) : _filePath(std::move(filePath)) {}

void LocalAnalytics::startSession(const std::string& apiKey) {
    if (_started) {
        return;
    }
    _started = true;
    engine::log("analytics: session started (%s)", apiKey.empty() ? "no key" : "key set");
    logEvent("session_start");
}

void LocalAnalytics::logEvent(const std::string& name, const Params& params) {
    _events.push_back({name, params});
    append(_events.back());
}

void LocalAnalytics::append(const Event& event) {
    if (_filePath.empty()) {
        return;
    }
    std::ofstream out(_filePath, std::ios::app);
    if (!out) {
        engine::log("analytics: cannot write %s", _filePath.c_str());
        // The empty path switches file output off, so one failure is logged once and not again for
        // each event.
        _filePath.clear();
        return;
    }
    nlohmann::json line = {{"event", event.name}, {"params", event.params}};
    out << line.dump() << '\n';
}

}  // namespace native
