// Prints a runner script that plays the whole shipped campaign from a fresh data folder,
// with the plans the level checker finds: level 1 entered from the level list, every
// next level through the panel's next-level button but levels 9 and 17, which are
// entered from the list through their star gates. A dump follows every entry and every
// finished level. The same script played by two builds must print the same dumps.
//
//   qt_campaign_script ASSETS_DIR GENERATED_ASSETS_DIR

#include <iostream>
#include <string>

#include "checker/level_checker.h"
#include "platform/core/json.h"
#include "platform/core/read_file.h"

namespace {

constexpr int kLevelCount = 24;
constexpr float kFrameSeconds = 1.0f / 30.0f;

std::filesystem::path LevelFile(const std::filesystem::path& assets, int level) {
    const std::string number = (level < 10 ? "0" : "") + std::to_string(level);
    return assets / "Levels" / ("level" + number + ".json");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: qt_campaign_script ASSETS_DIR GENERATED_ASSETS_DIR\n";
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    checker::CheckOptions options;
    options.assetRoots = {assets, argv[2]};

    std::string script = "frames 30\ndump\nenter 1\nframes 60\ndump\n";
    int beginLine = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        const checker::LevelReport report = checker::CheckLevel(LevelFile(assets, level), options);
        if (!report.Proven()) {
            std::cerr << "qt_campaign_script: " << report.name
                      << " is not proven: " << (report.faults.empty() ? "" : report.faults.front())
                      << "\n";
            return 1;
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
        const platform::FileRead file =
            platform::ReadRegularFile(LevelFile(assets, level), 1 << 20);
        beginLine += static_cast<int>(platform::Json::parse(file.bytes)["lines"].size());
    }
    std::cout << script << "pause\ndump\n";
    return 0;
}
