#pragma once

#include <array>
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

    // lines[0] is the level's first line (nearest the previous level).
    std::vector<std::array<Tile, kWidth>> lines;
    int startColumn = kJoinColumn;
    int startLine = 0;
    std::vector<Car> cars;
    std::vector<Station> stations;

    const Tile& TileAt(int column, int line) const { return lines[line][column]; }
    bool IsRoad(int column, int line) const;
};

// Reads and checks a level description. Every fault is logged as an error
// "<source>: <place>: expected <what>"; then nothing is returned.
std::optional<LevelFile> ParseLevelFile(const platform::Json& description, std::string_view source);
// The same for a file on disk; an unreadable file or bad JSON is logged too.
std::optional<LevelFile> ReadLevelFile(const std::filesystem::path& file, std::string_view source);

}  // namespace qt
