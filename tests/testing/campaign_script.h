#pragma once

// A runner script that plays the whole shipped campaign from a fresh data folder, with
// the plans the level checker finds: level 1 entered from the level list, every next
// level through the panel's next-level button but levels 9 and 17, which are entered
// from the list through their star gates. A dump follows every entry and every
// finished level, and the script ends paused with a last dump.

#include <filesystem>
#include <string>

#include "checker/level_checker.h"
#include "platform/core/json.h"
#include "platform/core/read_file.h"

namespace testing_support {

// The script, or empty with the reason in `why` when a level's plan is not proven.
// `proveWindows` has the checker prove each tap's window too (slower), not only the plan
// as its search played it.
inline std::string CampaignScript(const std::filesystem::path& assets,
                                  const std::filesystem::path& generatedAssets, bool proveWindows,
                                  std::string& why) {
    constexpr int kLevelCount = 24;
    constexpr float kFrameSeconds = 1.0f / 30.0f;
    const auto levelFile = [&](int level) {
        const std::string number = (level < 10 ? "0" : "") + std::to_string(level);
        return assets / "Levels" / ("level" + number + ".json");
    };
    checker::CheckOptions options;
    options.assetRoots = {assets, generatedAssets};
    options.proveWindows = proveWindows;

    std::string script = "frames 30\ndump\nenter 1\nframes 60\ndump\n";
    int beginLine = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        const checker::LevelReport report = checker::CheckLevel(levelFile(level), options);
        if (!report.Proven()) {
            why = report.name + " is not proven: " +
                  (report.faults.empty() ? std::string() : report.faults.front());
            return {};
        }
        if (level == 9 || level == 17) {
            script +=
                "list\nframes 45\ndump\nenter " + std::to_string(level) + "\nframes 60\ndump\n";
            beginLine = 0;
        } else if (level > 1) {
            script += "next\n";
        }
        const int lastTap = report.plan.empty() ? 0 : report.plan.back().frame;
        const int rest = static_cast<int>(report.carSeconds / kFrameSeconds) - lastTap;
        script += "# level " + std::to_string(level) + " from line " + std::to_string(beginLine) +
                  "\n" + checker::PlanScript(report.plan, beginLine) + "frames " +
                  std::to_string(rest + 90) + "\ndump\n";
        const platform::FileRead file = platform::ReadRegularFile(levelFile(level), 1 << 20);
        beginLine += static_cast<int>(platform::Json::parse(file.bytes)["lines"].size());
    }
    return script + "pause\ndump\n";
}

}  // namespace testing_support
