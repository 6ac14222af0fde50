/*
 * Filters each message by level, then hands it to the installed sink or, when there is none,
 * prints it to standard error.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

// Kept inside a function, so the sink is constructed on first use, even when another file's static
// initialiser logs.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (static_cast<int>(level) < static_cast<int>(MinimumLevel())) {
        return;
    }
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()),
                 message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

void Log::SetMinimumLevel(LogLevel level) {
    MinimumLevel() = level;
}

}  // namespace platform
