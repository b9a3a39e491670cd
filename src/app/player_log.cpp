/*
 * Formats a printf-style line and passes it to the engine's log, cut at 1023 characters.
 */
#include "app/player_log.h"

#include <cstdarg>
#include <cstdio>

#include "engine/log.h"

namespace app {

void playerLog(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    engine::logLine(buffer);
}

}  // namespace app
