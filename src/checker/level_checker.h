#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "runner/script_runner.h"

namespace checker {

// One tap of a plan. Cells are the level's own (column, line); the tap is made
// `delayFrames` frames after the player's car was first at its moment (standing
// on, or driving on, the car's cell) since the tap before.
struct PlanTap {
    int column = 0;
    int line = 0;
    runner::CarMoment moment = runner::CarMoment::Stands;
    int carColumn = 0;
    int carLine = 0;
    int delayFrames = 0;
    // Frames since the attempt began.
    int frame = 0;
};

struct LevelReport {
    std::string name;
    // What makes the level broken or keeps it from three stars; empty when proven.
    std::vector<std::string> faults;
    // What makes it a poor puzzle, without failing it.
    std::vector<std::string> warnings;
    int starCount = 0;
    // Stars of the best attempt that finished the level; -1 when none did.
    int bestStars = -1;
    std::vector<PlanTap> plan;
    // From the start of the attempt until the level ended.
    float carSeconds = 0.0f;
    // Attempts played by the search.
    int attempts = 0;
    bool Proven() const { return faults.empty(); }
};

struct CheckOptions {
    // Searched in order for resources, as the game's own.
    std::vector<std::filesystem::path> assetRoots;
    // The search gives up after this many attempts, and once it has a plan with every
    // star, after this many more looking for one with fewer taps.
    int maxAttempts = 300;
    int attemptsAfterProof = 20;
};

// Reads the level file with the game's importer and searches for the plan of
// taps with which the player's car finishes it with all its stars, playing the
// real game on the headless backend. The found plan is replayed through the
// script runner in a fresh game before the level counts as proven.
LevelReport CheckLevel(const std::filesystem::path& file, const CheckOptions& options);

// The runner commands that play the plan: "wait-car", "frames", "tap-cell"
// lines, with the level's lines moved by `beginLine` onto the grid.
std::string PlanScript(const std::vector<PlanTap>& plan, int beginLine);

// "when the car stands at (2, 2)", "0.5 s after the car drives onto (2, 3)".
std::string DescribeMoment(const PlanTap& tap);

void PrintReport(const LevelReport& report, std::ostream& out);

// Checks level01.json .. level24.json of `dir` that exist (every level*.json of it
// when none is named so), prints each report and a summary. Returns the exit
// code: 0 when every level was proven, 1 otherwise.
int CheckLevels(const std::filesystem::path& dir, const CheckOptions& options, std::ostream& out);

}  // namespace checker
