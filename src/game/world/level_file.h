#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/json.h"

namespace qt {

// What a level file says, checked: a board five cells wide, its lines counted
// from the level's first line, the tile of each cell by type and quarter turns,
// the start marker, the level's other cars and its station colliders. The
// format is described in docs/levels.md.
struct LevelFile {
    // Cells in a line, and the column where every level is entered and left, so
    // that any level can follow any other.
    static constexpr int kWidth = 5;
    static constexpr int kJoinColumn = 2;
    // The longest level, and the largest file read: every line becomes five tiles, so a
    // file is bounded before it can fill the memory.
    static constexpr int kMaxLines = 200;
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;

    enum class TileType { Empty, Straight, Curve, Plain };

    struct Tile {
        TileType type = TileType::Empty;
        // Quarter turns of +90 degrees of yaw from the authored orientation, 0..3.
        int turns = 0;
    };

    struct Car {
        int column = 0;
        int line = 0;
        // The edge number (1 +z, 2 +x, 3 -z, 4 -x) the car faces.
        int facing = 1;
    };

    struct Station {
        int column = 0;
        int line = 0;
        // From the cell's centre, in world units.
        float offsetX = 0.0f;
        float offsetZ = 0.0f;
    };

    // A cell of the board, for entries that need nothing more.
    struct Cell {
        int column = 0;
        int line = 0;
    };

    // A star pick-up, lying on the road tile of its cell.
    using Star = Cell;

    // The gate stands across its column on this line's back side: it closes once the
    // player's car has its rear two lines into the level, right behind the car.
    static constexpr int kGateLine = 2;
    struct Gate {
        int column = kJoinColumn;
    };

    // The level number sign, standing on a cell beside the road.
    using Sign = Cell;

    // A falling board: the road tile of its cell carries one car across and then drops away.
    using Board = Cell;

    // A lift (a road tile lowered below the road until a switch of its group is driven
    // onto) or such a switch, on the road tile of its cell.
    struct Lift {
        int column = 0;
        int line = 0;
        int groupID = 0;
    };

    // A tutorial hint: once the player's car is on the condition cell, the display points
    // at the cell to tap until it has been tapped. Columns and lines of the level.
    struct TutorialTarget {
        int gridX = 0;
        int gridY = 0;
        int conditionGridX = 0;
        int conditionGridY = 0;
    };

    // lines[0] is the level's first line (nearest the previous level).
    std::vector<std::array<Tile, kWidth>> lines;
    int startColumn = kJoinColumn;
    int startLine = 0;
    std::vector<Car> cars;
    std::vector<Station> stations;
    std::vector<Star> stars;
    std::optional<Gate> gate;
    std::optional<Sign> sign;
    std::vector<Board> boards;
    std::vector<Lift> lifts;
    std::vector<Lift> switches;
    // The hints in the order they are given.
    std::vector<TutorialTarget> tutorial;
    // Road tiles meant to mislead: no plan needs to turn them, on purpose.
    std::vector<Cell> decoys;

    const Tile& TileAt(int column, int line) const { return lines[line][column]; }
    bool IsRoad(int column, int line) const;
    bool IsBoard(int column, int line) const;
    // The lift or the switch on the cell, or null.
    const Lift* FindLift(int column, int line) const;
    const Lift* FindSwitch(int column, int line) const;
};

// Reads and checks a level description. Every fault is logged as an error
// "<source>: <place>: expected <what>"; then nothing is returned.
std::optional<LevelFile> ParseLevelFile(const platform::Json& description, std::string_view source);
// The same for a file on disk; a file that is not a regular file of at most kMaxFileBytes,
// or bad JSON, is logged too.
std::optional<LevelFile> ReadLevelFile(const std::filesystem::path& file, std::string_view source);

}  // namespace qt
