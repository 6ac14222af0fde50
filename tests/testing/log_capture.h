/*
 * Swaps itself in as the log sink for its own lifetime and keeps each line's level and text, so a
 * test can check what was logged.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace testing_support {

// Collects every log line written while it is alive.
class LogCapture {
  public:
    struct Line {
        platform::LogLevel level;
        std::string text;
    };

    // Lines go into lines_ and are not passed on to the previous sink.
    LogCapture() {
        previous_ = platform::Log::SetSink([this](platform::LogLevel level, std::string_view text) {
            lines_.push_back({level, std::string(text)});
        });
    }
    // Captures that overlap must end in reverse order, so that each puts back the sink it found.
    ~LogCapture() { platform::Log::SetSink(std::move(previous_)); }
    // The installed sink holds this object's address, so a copy would not receive lines and would
    // restore the sink a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(platform::LogLevel level, const std::string& fragment) const {
        for (const Line& line : lines_) {
            if (line.level == level && line.text.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

  private:
    std::vector<Line> lines_;
    platform::Log::Sink previous_;
};

}  // namespace testing_support
