/*
 * Reports errors to the engine log with a stack trace, and stops exceptions at the edge of a
 * guarded call. The guard sends what it catches through the same report that direct callers use,
 * and the trace is taken while that report is being written. Where execinfo.h does not exist, one
 * line stands in for the trace.
 */
#include "core/trackback.h"

#include <cxxabi.h>
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define SAFARI_HAS_BACKTRACE 1
#endif

#include <cstdlib>
#include <exception>
#include <string>

#include "engine/log.h"

namespace G {

namespace {

constexpr const char* kDashes = "----------------------------------------";

#ifdef SAFARI_HAS_BACKTRACE
constexpr int kMaxFrames = 48;

// "binary(mangled+0x12) [0x...]" becomes "binary(demangled+0x12) [0x...]" when it can.
std::string demangleFrame(const char* frame) {
    std::string text(frame);
    auto open = text.find('(');
    auto plus = text.find('+', open == std::string::npos ? 0 : open);
    // A frame without a symbol name is returned unchanged: in "app(+0x12)" the bracket is at 3 and
    // the plus at 4, leaving nothing between them.
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) {
        return text;
    }
    // For "app(_Z3foov+0x12)" the bracket is at 3 and the plus at 11, so 7 characters are cut out
    // and "foo()" takes their place.
    std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status == 0 && name != nullptr) {
        text.replace(open + 1, mangled.size(), name);
    }
    // __cxa_demangle allocates its result with malloc; on failure the pointer is null, which free
    // accepts.
    std::free(name);
    return text;
}
#endif

void logStackTrace() {
#ifdef SAFARI_HAS_BACKTRACE
    void* frames[kMaxFrames];
    int count = backtrace(frames, kMaxFrames);
    char** symbols = backtrace_symbols(frames, count);
    if (symbols == nullptr) {
        engine::log("stack trace unavailable");
        return;
    }
    engine::log("stack traceback:");
    // Frame 0 is logStackTrace itself.
    for (int i = 1; i < count; ++i) {
        engine::log("  #%d %s", i - 1, demangleFrame(symbols[i]).c_str());
    }
    // The strings live in the same block as the pointer array, so this one call releases them all.
    std::free(symbols);
#else
    // No stack walk here (the browser): its console shows an uncaught error's stack itself.
    engine::log("stack trace unavailable");
#endif
}

}  // namespace

void TRACKBACK(std::string_view message) {
    engine::log("%s", kDashes);
    // A string_view need not end in a null character, so the length is passed as the precision.
    engine::log("ERROR: %.*s", static_cast<int>(message.size()), message.data());
    logStackTrace();
    engine::log("%s", kDashes);
}

bool runGuarded(const std::function<void()>& fn) {
    try {
        // An empty fn throws std::bad_function_call, which is reported below like other
        // exceptions.
        fn();
        return true;
    } catch (const std::exception& e) {
        // The stack has already unwound to this function, so the trace shows who called the guard,
        // not where the exception was thrown.
        TRACKBACK(e.what());
    } catch (...) {
        TRACKBACK("unknown exception");
    }
    return false;
}

}  // namespace G
