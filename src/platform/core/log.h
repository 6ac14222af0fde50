#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// The developer log. Lines go to standard error unless a sink is installed
// (tests install one to read what was logged).
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink and returns the previous one; an empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (the scripted runner keeps stdout for JSON).
    static void SetMinimumLevel(LogLevel level);
};

const char* ToString(LogLevel level);

// The text with each control character (U+0000..U+001F, U+007F..U+009F) written as a
// \u00XX escape, so that text from a file cannot retitle the terminal, move its cursor or
// hide a line. Every log line goes through it; so does what the runner echoes.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace platform
