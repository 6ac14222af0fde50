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

// A point of an attempt where the search could tap (docs/levels.md names them all): a
// car stands at the end of its road before a tile that does not join it yet, or comes
// onto a cell with a tile ahead (or, for the player's car, further down its road) that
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
};

// One loaded level played over and over from its start: each attempt restarts the level
// as the level-complete panel's restart does, then plays the real frame loop, tapping
// through the screen and the main camera as the script runner does.
class Attempt {
  public:
    Attempt(headless::HeadlessBackend& backend, const qt::LevelFile& level);

    bool Ready() const { return beginLine_ >= 0; }
    int GridIndex(int column, int line) const;
    // The grid line of the level's line 0.
    int BeginLine() const { return beginLine_; }

    // How long an attempt may last: every car over every road tile twice at the slowest
    // car's speed, with the player's wait before each tile, and 5 s to spare. A plan that
    // takes longer has its cars going round in circles.
    int FrameLimit() const { return frameLimit_; }

    // Plays an attempt that takes `choices` at its first decisions and option 0 after.
    // It stops early once it needs more taps than `tapBound`, once a star is lost while
    // `allStarsNeeded`, or at a decision point that an earlier attempt reached with no
    // more taps (`fewestTapsAt`).
    Outcome Play(const std::vector<int>& choices, std::optional<std::size_t> tapBound,
                 bool allStarsNeeded, std::map<std::string, std::size_t>& fewestTapsAt);

    // Plays the plan from a restart as the script runner plays PlanScript at the game's
    // frame time (the tap numbered `shifted` `shiftFrames` frames later), stopping as soon
    // as a star is lost, a car crashes, a tap is refused or the car stops getting
    // anywhere. With `beforeAnyCarMoves` each tap waits, after its delay, until its tile
    // can be turned, and the attempt fails once any car moves before the last tap.
    // Whether the level ended with all `starCount` stars.
    bool PlaysThrough(const std::vector<PlanTap>& plan, int starCount, int shifted = -1,
                      int shiftFrames = 0, bool beforeAnyCarMoves = false);
    // Frames the last PlaysThrough played.
    int PlayedFrames() const { return playedFrames_; }
    // What went wrong in the last PlaysThrough that did not play through.
    const std::string& Failure() const { return failure_; }
    // The tap of the last PlaysThrough whose tile the game did not turn, or -1.
    int RefusedTap() const { return refusedTap_; }

    // The taps with their moments, in the level's own cells.
    std::vector<PlanTap> ToPlan(const Outcome& outcome) const;
    // Road tiles, but the start and the decoys, that the attempt neither turned nor drove on.
    std::vector<std::pair<int, int>> UnusedTiles(const Outcome& outcome) const;

  private:
    headless::HeadlessBackend& backend_;
    const qt::LevelFile& level_;
    int beginLine_ = -1;
    int frameLimit_ = 0;
    int playedFrames_ = 0;
    std::string failure_;
    int refusedTap_ = -1;
};

}  // namespace checker
