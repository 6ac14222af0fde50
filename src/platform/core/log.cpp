/*
 * Drops log lines below a minimum level, escapes control characters in the rest and hands each
 * line to the installed sink, or to standard error when there is none. The sink and the level are
 * process-wide statics that the setters change and Write reads for each line. Write tests the
 * level first, so a dropped line is neither scanned nor escaped.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace platform {
namespace {

// Built on first use, so a line logged while other statics are being initialised still finds it.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

// The length of the control character at text[i] (1 for C0 and DEL, 2 for C1 written as
// UTF-8), or 0.
std::size_t ControlCharacterAt(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
        return 1;
    }
    // U+0080..U+009F are the bytes C2 80..C2 9F; C2 A9, a printable sign, gives 0, as does a C2
    // that ends the text.
    if (byte == 0xC2 && i + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        return next >= 0x80 && next <= 0x9F ? 2 : 0;
    }
    return 0;
}

bool HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ControlCharacterAt(text, i) != 0) {
            return true;
        }
    }
    return false;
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

std::string EscapeControlCharacters(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t length = ControlCharacterAt(text, i);
        if (length == 0) {
            escaped += text[i];
            continue;
        }
        const auto code = static_cast<unsigned char>(length == 1 ? text[i] : text[i + 1]);
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", code);
        escaped += escape;
        i += length - 1;
    }
    return escaped;
}

void Log::Write(LogLevel level, std::string_view message) {
    if (static_cast<int>(level) < static_cast<int>(MinimumLevel())) {
        return;
    }
    // Text from files reaches log lines; it is escaped only when it needs to be, so that
    // a line costs no allocation here.
    std::string escaped;
    if (HasControlCharacter(message)) {
        escaped = EscapeControlCharacters(message);
        // The view now points into `escaped`, which therefore has to outlive the output below.
        message = escaped;
    }
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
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
