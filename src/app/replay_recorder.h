#pragma once
// Writes the touches and keys of a windowed session as a replay script, one line per event,
// flushed as it goes so that a session that ends abruptly keeps what was played.

#include <cstdio>
#include <string>

#include "app/replay_script.h"

namespace app {

class ReplayRecorder {
  public:
    ReplayRecorder() = default;
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Opens (truncates) the file and writes a comment header naming how the session was
    // started. False, after a log line, when the file cannot be written.
    bool open(const std::string& path, const std::string& header);
    bool isOpen() const { return file_ != nullptr; }

    void point(double seconds, ReplayVerb verb, float x, float y);  // down, move, up, cancel
    void key(double seconds, ReplayVerb verb);                      // back, background, ...
    void answer(double seconds, int button);
    void close();

  private:
    void write(const ReplayEvent& event);

    std::FILE* file_ = nullptr;
    std::string path_;
};

}  // namespace app
