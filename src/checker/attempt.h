#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "checker/level_checker.h"
#include "game/world/level_file.h"

namespace checker {

// A point of an attempt where the search could tap: a car stands at the end of its road
// before a tile that does not join it yet, or drives onto a cell with a tile ahead that
// could still be turned. Option 0 taps the fewest times (or not at all).
struct Decision {
    int optionCount = 1;
    int chosen = 0;
};

struct Outcome {
    bool finished = false;
    int stars = 0;
    // Frames from the start of the attempt until the level ended (or the attempt stopped).
    int frames = 0;
    std::vector<Decision> decisions;
    struct Tap {
        int grid = -1;
        int frame = 0;
    };
    std::vector<Tap> taps;
    // Where the player's car was after each frame: its cell and whether it stood.
    std::vector<std::pair<int, bool>> carHistory;
    std::vector<int> starsCollected;
    std::set<int> tilesDrivenOn;
    bool waitedAfterStart = false;
};

// One loaded level played over and over from its start: each attempt restarts the level
// as the level-complete panel's restart does, then plays the real frame loop, tapping
// through the screen and the main camera as the script runner does.
class Attempt {
  public:
    Attempt(headless::HeadlessBackend& backend, const qt::LevelFile& level);

    bool Ready() const { return beginLine_ >= 0; }
    int GridIndex(int column, int line) const;

    // Plays an attempt that takes `choices` at its first decisions and option 0 after.
    // It stops early once it needs more taps than `tapBound`, once a star is lost while
    // `allStarsNeeded`, or at a decision point that an earlier attempt reached with no
    // more taps (`fewestTapsAt`).
    Outcome Play(const std::vector<int>& choices, std::optional<std::size_t> tapBound,
                 bool allStarsNeeded, std::map<std::string, std::size_t>& fewestTapsAt);

    // The taps with their moments, in the level's own cells.
    std::vector<PlanTap> ToPlan(const Outcome& outcome) const;
    // Road tiles, but the start and the decoys, that the attempt neither turned nor drove on.
    std::vector<std::pair<int, int>> UnusedTiles(const Outcome& outcome) const;

    // Whether the game in play recorded level 1 finished with at least `stars` stars.
    static bool FinishedWith(int stars);

  private:
    headless::HeadlessBackend& backend_;
    const qt::LevelFile& level_;
    int beginLine_ = -1;
};

}  // namespace checker
