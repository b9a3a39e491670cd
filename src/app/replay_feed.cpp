/*
 * Hands out one event per call, reading the stream no further than that event's line, and gives
 * nothing more once a malformed line has set error_.
 */
#include "app/replay_feed.h"

namespace app {

std::optional<ReplayEvent> StreamReplayFeed::next() {
    if (error_) {
        return std::nullopt;
    }
    std::string text;
    std::string message;
    while (std::getline(in_, text)) {
        ++line_;
        if (auto event = parseReplayLine(text, line_, message)) {
            return event;
        }
        // An empty message means a blank or comment line, which is skipped.
        if (!message.empty()) {
            error_ = ReplayParseError{line_, message};
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace app
