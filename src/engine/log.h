#pragma once

// Diagnostic lines: printf-style, one line each, to standard error. Tests capture them with a
// LogCapture object instead.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Formats one line and writes it (a trailing newline is added when missing).
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// While alive, collects every logged line (without its newline). Captures nest: the innermost
// one receives the lines. With `echo` the lines still go to standard error as well.
class LogCapture {
  public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // True when some line contains `text`.
    bool contains(std::string_view text) const;
    // Number of lines containing `text`.
    int count(std::string_view text) const;
    std::size_t size() const;
    void clear();

  private:
    friend void logLine(const std::string& line);
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    bool _echo;
    LogCapture* _previous;
};

// Writes an already formatted line.
void logLine(const std::string& line);

}  // namespace engine
