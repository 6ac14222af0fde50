// Level file bytes, as ReadLevelFile hands them on: JSON text, then the level checks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/world/level_file.h"
#include "platform/core/json_file.h"
#include "platform/core/log.h"

namespace {

// Every cell an accepted level names lies on its board.
void CheckCell(const qt::LevelFile& level, int column, int line) {
    if (column < 0 || column >= qt::LevelFile::kWidth || line < 0 ||
        line >= static_cast<int>(level.lines.size())) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initializer runs once per process, so the silent sink is installed on the first
    // input and stays for the later ones.
    static const bool quiet = [] {
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
        return true;
    }();
    static_cast<void>(quiet);
    // The view copies nothing, and the bytes carry no terminating zero, so the size alone marks
    // their end.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<platform::Json> description = platform::ParseJsonText(text, "fuzz.json");
    if (!description) {
        return 0;
    }
    const std::optional<qt::LevelFile> level = qt::ParseLevelFile(*description, "fuzz.json");
    // Refusing an input is a normal outcome; only a level that was accepted and still breaks a
    // rule aborts, which the fuzzer reports as a crash.
    if (!level) {
        return 0;
    }
    if (level->lines.empty() || level->lines.size() > qt::LevelFile::kMaxLines) {
        std::abort();
    }
    for (const qt::LevelFile::Car& car : level->cars) {
        CheckCell(*level, car.column, car.line);
    }
    for (const qt::LevelFile::Station& station : level->stations) {
        CheckCell(*level, station.column, station.line);
    }
    for (const auto* list : {&level->stars, &level->boards}) {
        for (const qt::LevelFile::Cell& cell : *list) {
            CheckCell(*level, cell.column, cell.line);
        }
    }
    for (const auto* list : {&level->lifts, &level->switches}) {
        for (const qt::LevelFile::Lift& lift : *list) {
            CheckCell(*level, lift.column, lift.line);
            // Group 0 is valid; only negative groups abort.
            if (lift.groupID < 0) {
                std::abort();
            }
        }
    }
    for (const qt::LevelFile::TutorialTarget& target : level->tutorial) {
        CheckCell(*level, target.gridX, target.gridY);
        // The condition cell is checked for every target, so whatever the parser fills in when a
        // file gives none must lie on the board too.
        CheckCell(*level, target.conditionGridX, target.conditionGridY);
    }
    return 0;
}
