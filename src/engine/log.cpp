/*
 * Sends finished lines to the active LogCapture, to standard error, or to both. log() formats its
 * arguments and passes the result to logLine(), which holds sinkMutex() while it picks the target,
 * so lines from different threads do not mix. Live captures form a chain through _previous, with
 * g_capture as its innermost end.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogCapture* g_capture = nullptr;
}  // namespace

void logLine(const std::string& line) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    std::lock_guard<std::mutex> lock(sinkMutex());
    bool echo = true;
    if (g_capture != nullptr) {
        // The lock order is sinkMutex() first, then the capture's own mutex; the reading methods
        // take the latter alone.
        std::lock_guard<std::mutex> capLock(g_capture->_mutex);
        g_capture->_lines.push_back(text);
        echo = g_capture->_echo;
    }
    if (echo) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
    }
}

void log(const char* fmt, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // The first vsnprintf uses up args, so a second pass for long lines needs its own copy.
    va_copy(copy, args);
    int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    if (n < 0) {
        va_end(copy);
        logLine(fmt);
        return;
    }
    // n leaves out the terminator: 1023 characters fit the buffer, 1024 take the second pass.
    if (static_cast<size_t>(n) < sizeof buffer) {
        va_end(copy);
        logLine(std::string(buffer, static_cast<size_t>(n)));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), fmt, copy);
    va_end(copy);
    big.resize(static_cast<size_t>(n));
    logLine(big);
}

LogCapture::LogCapture(bool echo) : _echo(echo) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    _previous = g_capture;
    g_capture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (g_capture == this) {
        g_capture = _previous;
    }
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

bool LogCapture::contains(std::string_view text) const {
    // No lock here: count() takes _mutex, which one thread cannot lock twice.
    return count(text) > 0;
}

int LogCapture::count(std::string_view text) const {
    std::lock_guard<std::mutex> lock(_mutex);
    int n = 0;
    for (const auto& l : _lines) {
        if (l.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

std::size_t LogCapture::size() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines.size();
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

}  // namespace engine
