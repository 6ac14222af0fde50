#include "game/world/level_file.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/core/json_file.h"
#include "platform/core/log.h"

namespace qt {

namespace {

using platform::Json;
using Tile = LevelFile::Tile;
using TileType = LevelFile::TileType;

// Collects the faults of one file, each logged with the file and the place.
class Faults {
  public:
    explicit Faults(std::string_view source) : m_Source(source) {}

    void Expected(const std::string& place, const std::string& what) {
        platform::Log::Error(m_Source + ": " + place + ": expected " + what);
        ++m_Count;
    }
    bool Any() const { return m_Count > 0; }
    int Count() const { return m_Count; }

  private:
    std::string m_Source;
    int m_Count = 0;
};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string CellPlace(int column, int line) {
    return "lines[" + std::to_string(line) + "] column " + std::to_string(column);
}

// "." empty, "S" straight, "C" curve, "P" plain, each letter but "." with an
// optional count of quarter turns 0..3.
bool ParseTile(std::string_view token, Tile& tile) {
    if (token == ".") {
        tile = Tile{};
        return true;
    }
    if (token.empty() || token.size() > 2) {
        return false;
    }
    switch (token[0]) {
        case 'S':
            tile.type = TileType::Straight;
            break;
        case 'C':
            tile.type = TileType::Curve;
            break;
        case 'P':
            tile.type = TileType::Plain;
            break;
        default:
            return false;
    }
    tile.turns = 0;
    if (token.size() == 2) {
        if (token[1] < '0' || token[1] > '3') {
            return false;
        }
        tile.turns = token[1] - '0';
    }
    return true;
}

void ParseLine(const Json& value, int line, LevelFile& level, Faults& faults) {
    const std::string place = "lines[" + std::to_string(line) + "]";
    std::array<Tile, LevelFile::kWidth> tiles{};
    if (!value.is_string()) {
        faults.Expected(place, "a string of " + std::to_string(LevelFile::kWidth) + " cells");
        level.lines.push_back(tiles);
        return;
    }
    std::istringstream cells(value.get<std::string>());
    std::string token;
    int column = 0;
    while (cells >> token) {
        if (column < LevelFile::kWidth && !ParseTile(token, tiles[column])) {
            faults.Expected(CellPlace(column, line),
                            "a cell \".\", \"S\", \"C\" or \"P\" with an optional turn 0..3, got " +
                                Quoted(token));
        }
        ++column;
    }
    if (column != LevelFile::kWidth) {
        faults.Expected(
            place, std::to_string(LevelFile::kWidth) + " cells, got " + std::to_string(column));
    }
    level.lines.push_back(tiles);
}

// [column, line] of a cell on the board.
bool ParseCell(const Json& value, const std::string& place, const LevelFile& level, int& column,
               int& line, Faults& faults) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer()) {
        faults.Expected(place, "[column, line] as two whole numbers");
        return false;
    }
    column = value[0].get<int>();
    line = value[1].get<int>();
    const int lineCount = static_cast<int>(level.lines.size());
    if (column < 0 || column >= LevelFile::kWidth || line < 0 || line >= lineCount) {
        faults.Expected(place, "a cell of the board (column 0.." +
                                   std::to_string(LevelFile::kWidth - 1) + ", line 0.." +
                                   std::to_string(lineCount - 1) + "), got [" +
                                   std::to_string(column) + ", " + std::to_string(line) + "]");
        return false;
    }
    return true;
}

// Refuses any field of `object` that is not in `known`; `owner` is the place of
// the object itself, empty for the top level.
void CheckKeys(const Json& object, const std::string& owner,
               std::initializer_list<std::string_view> known, Faults& faults) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        std::string names;
        for (std::string_view key : known) {
            found = found || it.key() == key;
            names += names.empty() ? "" : ", ";
            names += Quoted(key);
        }
        if (!found) {
            const std::string place = owner.empty() ? Quoted(it.key()) : owner + "." + it.key();
            faults.Expected(place, "one of the fields " + names);
        }
    }
}

int FacingEdge(std::string_view facing) {
    if (facing == "+z") {
        return 1;
    }
    if (facing == "+x") {
        return 2;
    }
    if (facing == "-z") {
        return 3;
    }
    if (facing == "-x") {
        return 4;
    }
    return 0;
}

void ParseCars(const Json& cars, LevelFile& level, Faults& faults) {
    if (!cars.is_array()) {
        faults.Expected("cars", "a list of cars");
        return;
    }
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const Json& entry = cars[i];
        const std::string place = "cars[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            faults.Expected(place, "a car {\"at\": [column, line], \"facing\": \"+z\"}");
            continue;
        }
        CheckKeys(entry, place, {"at", "facing"}, faults);
        LevelFile::Car car;
        const auto at = entry.find("at");
        if (at == entry.end()) {
            faults.Expected(place + ".at", "the car's cell [column, line]");
            continue;
        }
        if (!ParseCell(*at, place + ".at", level, car.column, car.line, faults)) {
            continue;
        }
        if (const auto facing = entry.find("facing"); facing != entry.end()) {
            car.facing = facing->is_string() ? FacingEdge(facing->get<std::string>()) : 0;
            if (car.facing == 0) {
                faults.Expected(place + ".facing", "\"+z\", \"+x\", \"-z\" or \"-x\"");
                continue;
            }
        }
        if (!level.IsRoad(car.column, car.line)) {
            faults.Expected(place + ".at", "a road tile (\"S\" or \"C\") under the car");
            continue;
        }
        if (car.column == level.startColumn && car.line == level.startLine) {
            faults.Expected(place + ".at",
                            "a cell other than the start, where the player's car stands");
            continue;
        }
        bool taken = false;
        for (const LevelFile::Car& other : level.cars) {
            taken = taken || (other.column == car.column && other.line == car.line);
        }
        if (taken) {
            faults.Expected(place + ".at", "a cell no other car stands on");
            continue;
        }
        level.cars.push_back(car);
    }
}

void ParseStations(const Json& stations, LevelFile& level, Faults& faults) {
    if (!stations.is_array()) {
        faults.Expected("stations", "a list of station colliders");
        return;
    }
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const Json& entry = stations[i];
        const std::string place = "stations[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            faults.Expected(place, "a station {\"at\": [column, line]}");
            continue;
        }
        CheckKeys(entry, place, {"at", "offset"}, faults);
        LevelFile::Station station;
        const auto at = entry.find("at");
        if (at == entry.end()) {
            faults.Expected(place + ".at", "the station's cell [column, line]");
            continue;
        }
        if (!ParseCell(*at, place + ".at", level, station.column, station.line, faults)) {
            continue;
        }
        if (station.column == level.startColumn && station.line == level.startLine) {
            faults.Expected(place + ".at", "a cell other than the start");
            continue;
        }
        const auto offset = entry.find("offset");
        if (offset != entry.end()) {
            const bool pair = offset->is_array() && offset->size() == 2 &&
                              (*offset)[0].is_number() && (*offset)[1].is_number();
            const float dx = pair ? (*offset)[0].get<float>() : 0.0f;
            const float dz = pair ? (*offset)[1].get<float>() : 0.0f;
            if (!pair || dx < -0.5f || dx > 0.5f || dz < -0.5f || dz > 0.5f) {
                faults.Expected(place + ".offset", "[dx, dz] within the cell, each -0.5..0.5");
                continue;
            }
            station.offsetX = dx;
            station.offsetZ = dz;
        }
        level.stations.push_back(station);
    }
}

// Levels join end to start in the middle column: the road enters a level on its
// first line under the start marker and leaves it from its last line.
void CheckJoins(const Json& description, LevelFile& level, Faults& faults) {
    const auto start = description.find("start");
    if (start != description.end()) {
        int column = 0;
        int line = 0;
        if (ParseCell(*start, "start", level, column, line, faults) &&
            (column != LevelFile::kJoinColumn || line != 0)) {
            faults.Expected("start", "[" + std::to_string(LevelFile::kJoinColumn) +
                                         ", 0]: every level starts in the middle column of its "
                                         "first line, where the previous level's road arrives");
        }
    }
    const Tile& entry = level.TileAt(LevelFile::kJoinColumn, 0);
    if (entry.type != TileType::Straight || entry.turns % 2 != 0) {
        faults.Expected(
            CellPlace(LevelFile::kJoinColumn, 0),
            "\"S0\" or \"S2\" under the start marker, a straight road from the previous "
            "level running on along +z");
    }
    const int last = static_cast<int>(level.lines.size()) - 1;
    if (!level.IsRoad(LevelFile::kJoinColumn, last)) {
        faults.Expected(CellPlace(LevelFile::kJoinColumn, last),
                        "a road tile (\"S\" or \"C\") in the last line's middle column, where the "
                        "road leaves for the next level");
    }
}

}  // namespace

bool LevelFile::IsRoad(int column, int line) const {
    const TileType type = TileAt(column, line).type;
    return type == TileType::Straight || type == TileType::Curve;
}

std::optional<LevelFile> ParseLevelFile(const Json& description, std::string_view source) {
    Faults faults(source);
    if (!description.is_object()) {
        faults.Expected("top level", "a JSON object with \"lines\"");
        return std::nullopt;
    }
    CheckKeys(description, "", {"lines", "start", "cars", "stations"}, faults);
    const auto lines = description.find("lines");
    if (lines == description.end() || !lines->is_array() || lines->empty()) {
        faults.Expected("lines", "a list of at least one line, each a string of " +
                                     std::to_string(LevelFile::kWidth) + " cells");
        return std::nullopt;
    }
    LevelFile level;
    const int before = faults.Count();
    for (std::size_t i = 0; i < lines->size(); ++i) {
        ParseLine((*lines)[i], static_cast<int>(i), level, faults);
    }
    if (faults.Count() > before) {
        // Cars and joins are checked against the board; a broken board says nothing.
        return std::nullopt;
    }
    CheckJoins(description, level, faults);
    if (const auto cars = description.find("cars"); cars != description.end()) {
        ParseCars(*cars, level, faults);
    }
    if (const auto stations = description.find("stations"); stations != description.end()) {
        ParseStations(*stations, level, faults);
    }
    if (faults.Any()) {
        return std::nullopt;
    }
    return level;
}

std::optional<LevelFile> ReadLevelFile(const std::filesystem::path& file, std::string_view source) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        platform::Log::Error(std::string(source) + ": could not open the file");
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(stream)),
                           std::istreambuf_iterator<char>());
    const std::optional<Json> description = platform::ParseJsonText(text, source);
    if (!description) {
        return std::nullopt;
    }
    return ParseLevelFile(*description, source);
}

}  // namespace qt
