/*
 * Writes input events as script lines in the form parseReplayLine reads. The event methods each
 * build a ReplayEvent and pass it to write, which drops it while file_ is null, so they may be
 * called with no recording open.
 */
#include "app/replay_recorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/player_log.h"

namespace app {

ReplayRecorder::~ReplayRecorder() {
    close();
}

bool ReplayRecorder::open(const std::string& path, const std::string& header) {
    // Ends an earlier recording first, so that its file is not leaked when file_ is overwritten.
    close();
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        playerLog("record: cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    path_ = path;
    std::fprintf(file_, "# %s\n", header.c_str());
    std::fflush(file_);
    playerLog("record: writing the session to \"%s\"", path.c_str());
    return true;
}

void ReplayRecorder::point(double seconds, ReplayVerb verb, float x, float y) {
    ReplayEvent event;
    event.time = seconds;
    event.verb = verb;
    // A tenth of a point is finer than any hit test needs and keeps the lines short.
    event.numbers = {std::round(static_cast<double>(x) * 10) / 10,
                     std::round(static_cast<double>(y) * 10) / 10};
    write(event);
}

void ReplayRecorder::key(double seconds, ReplayVerb verb) {
    ReplayEvent event;
    event.time = seconds;
    event.verb = verb;
    write(event);
}

void ReplayRecorder::answer(double seconds, int button) {
    ReplayEvent event;
    event.time = seconds;
    event.verb = ReplayVerb::Answer;
    event.numbers = {static_cast<double>(button)};
    write(event);
}

void ReplayRecorder::write(const ReplayEvent& event) {
    if (file_ == nullptr) {
        return;
    }
    const std::string line = formatReplayEvent(event);
    // Output is buffered, so a full disk may show only at the flush; both results are tested.
    // Clearing file_ then drops later events and keeps close from logging that the session was
    // written.
    if (std::fprintf(file_, "%s\n", line.c_str()) < 0 || std::fflush(file_) != 0) {
        playerLog("record: writing \"%s\" failed: %s; recording stopped", path_.c_str(),
                  std::strerror(errno));
        std::fclose(file_);
        file_ = nullptr;
    }
}

void ReplayRecorder::close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
        playerLog("record: session written to \"%s\"", path_.c_str());
    }
}

}  // namespace app
