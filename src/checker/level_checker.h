#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "runner/script_runner.h"

namespace checker {

// The frame time the search plays at; plans are proven at every one of kProofFrameTimes.
inline constexpr float kSearchFrameSeconds = 1.0f / 30.0f;
inline constexpr float kProofFrameTimes[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.1f};

// One tap of a plan. Cells are the level's own (column, line); the tap is made
// `delaySeconds` after the player's car was first at its moment (standing on, or driving
// on, the car's cell) since the tap before. Every delay from `earliestSeconds` to
// `latestSeconds` gives all the stars; the delay played is the middle of that window.
struct PlanTap {
    int column = 0;
    int line = 0;
    runner::CarMoment moment = runner::CarMoment::Stands;
    int carColumn = 0;
    int carLine = 0;
    float delaySeconds = 0.0f;
    float earliestSeconds = 0.0f;
    float latestSeconds = 0.0f;
    // Frames since the attempt began, at the search's frame time.
    int frame = 0;
};

// What the checker found about a level, for a designer.
struct LevelFigures {
    // Whether no plan of fewer taps gives every star (the search ran out of plans to
    // try below the one found, rather than out of time).
    bool fewestProven = false;
    // All the stars can be made with every tap made at the level's start, before any car
    // moves: the traffic does not matter.
    bool isStatic = false;
    // The narrowest window of the printed plan, in seconds of game time.
    float tightestWindowSeconds = 0.0f;
    // Distinct orders of tiles tapped among the plans of the fewest taps that the search
    // played with every star.
    int fewestPlans = 0;
    // "turning", "other cars", "stations", "stars off the middle column", "falling
    // boards", "lifts and switches", "a tile turned twice" (again after the car drove
    // over it), "gate", "tutorial".
    std::vector<std::string> mechanisms;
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
    // From the start of the attempt until the level ended, at the played delays.
    float carSeconds = 0.0f;
    // The longest an attempt of this level may last before it counts as going nowhere.
    float timeLimitSeconds = 0.0f;
    LevelFigures figures;
    // Attempts played by the search, and the seconds the whole check of the level took.
    int attempts = 0;
    float checkSeconds = 0.0f;
    bool Proven() const { return faults.empty(); }
};

struct CheckOptions {
    // Searched in order for resources, as the game's own.
    std::vector<std::filesystem::path> assetRoots;
    // The search gives up after this many attempts; the fewest taps found is then not
    // proven the fewest.
    int maxAttempts = 4000;
    // Whether to look for the tightest plan windows and prove the plan at every frame
    // time; without, the plan found is printed as the search played it.
    bool proveWindows = true;
};

// Reads the level file with the game's importer and searches for the plan of
// taps with which the player's car finishes it with all its stars, playing the
// real game on the headless backend. The found plan is then replayed through the
// script runner in fresh games at each frame time of kProofFrameTimes, and with each
// tap a frame early and a frame late, before the level counts as proven.
LevelReport CheckLevel(const std::filesystem::path& file, const CheckOptions& options);

// The runner commands that play the plan at the frame time: "wait-car", "frames",
// "tap-cell" lines, with the level's lines moved by `beginLine` onto the grid. The tap
// numbered `shifted` (from 0) comes `shiftFrames` frames later (earlier when negative).
std::string PlanScript(const std::vector<PlanTap>& plan, int beginLine,
                       float frameSeconds = kSearchFrameSeconds, int shifted = -1,
                       int shiftFrames = 0);

// "between 0.2 and 0.6 s after the car stands at (2, 2)".
std::string DescribeMoment(const PlanTap& tap);

void PrintReport(const LevelReport& report, std::ostream& out);

// Checks every file named level*.json in `dir` (whatever it is: a folder or a FIFO of
// that name fails as the game fails to read it), prints each report, the warnings about
// lines repeated from an earlier level and a summary. Returns the exit code: 0 when
// every level was proven, 1 otherwise.
int CheckLevels(const std::filesystem::path& dir, const CheckOptions& options, std::ostream& out);

}  // namespace checker
