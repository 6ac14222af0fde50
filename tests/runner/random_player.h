#pragma once

// A player with fast and careless fingers: it plays the shipped levels (or others) at
// several frame times, tapping tiles and cars at random, and checks on every frame what
// must always hold:
//   - a tap on a tile that can turn turns that tile, the one under the finger where the
//     ray meets the road, and no other;
//   - no two cars pass through each other (their collision meshes never overlap);
//   - no car floats over a lowered lift (it stands on it, or hops at most a hop above it).
// Every game is seeded from the run's seed and its number, so a finding can be played
// again alone.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace random_player {

// A fault planted in the play to show that each check fires.
enum class PlantedFault {
    None,
    TapLandsOnTheTileBeyond,  // every press goes one cell further than the finger
    CarsOverlap,              // once, a car is put where the player's car stands
    CarFloatsOverLift,        // once, the player's car is put at road level over a lowered lift
};

struct Options {
    std::uint64_t seed = 1;
    int games = 24;
    int firstGame = 0;  // to play one game of a run again
    // Game g plays level (g mod 24) + 1 at frameTimes[(g / 24) mod size].
    std::vector<float> frameTimes{1.0f / 60.0f, 1.0f / 30.0f, 0.1f};
    // Only these levels (numbers 1..24); empty: all.
    std::vector<int> levels;
    // Game time a game lasts at most; it ends sooner at the level's end.
    float secondsPerGame = 20.0f;
    // Mean seconds between taps.
    float secondsBetweenTaps = 0.4f;
    std::filesystem::path levelsDir;  // empty: the shipped levels
    PlantedFault fault = PlantedFault::None;
    // Told a line after each game.
    std::function<void(const std::string&)> progress;
};

struct Finding {
    std::string check;  // "tap", "pass-through" or "float"
    std::string detail;
    int game = 0;
    int level = 0;
    float frameTime = 0.0f;
    float time = 0.0f;  // game time of the finding
};

struct Report {
    int games = 0;
    long frames = 0;
    int taps = 0;
    int tapsChecked = 0;  // taps on a tile that could turn, checked to turn it
    long carPairsChecked = 0;
    long liftStandsChecked = 0;  // frames a car stood on a lowered lift
    int levelsEnded = 0;
    std::vector<Finding> findings;
};

Report Play(const Options& options);

std::string Describe(const Finding& finding);

}  // namespace random_player
