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

// The first entry of `list` on that cell, or null.
template <class Entry>
const Entry* EntryAt(const std::vector<Entry>& list, int column, int line) {
    for (const Entry& entry : list) {
        if (entry.column == column && entry.line == line) {
            return &entry;
        }
    }
    return nullptr;
}

// The player's car (on the start cell) or a car of "cars" stands on the cell at the start.
bool CarStartsOn(const LevelFile& level, int column, int line) {
    return (column == level.startColumn && line == level.startLine) ||
           EntryAt(level.cars, column, line) != nullptr;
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
        if (EntryAt(level.cars, car.column, car.line) != nullptr) {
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

// Stars as cells [column, line]; each lies on a road tile, one to a cell.
void ParseStars(const Json& stars, LevelFile& level, Faults& faults) {
    if (!stars.is_array()) {
        faults.Expected("stars", "a list of cells [column, line]");
        return;
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const std::string place = "stars[" + std::to_string(i) + "]";
        LevelFile::Star star;
        if (!ParseCell(stars[i], place, level, star.column, star.line, faults)) {
            continue;
        }
        if (!level.IsRoad(star.column, star.line)) {
            faults.Expected(place,
                            "a road tile (\"S\" or \"C\") under the star, whose spawn "
                            "point it lies on");
            continue;
        }
        if (EntryAt(level.stars, star.column, star.line) != nullptr) {
            faults.Expected(place, "a cell without another star");
            continue;
        }
        level.stars.push_back(star);
    }
}

// true (the middle column) or {"column": n}; the road must run through the gate, from
// the line before it into its own line.
void ParseGate(const Json& gate, LevelFile& level, Faults& faults) {
    if (gate.is_boolean()) {
        if (gate.get<bool>()) {
            level.gate = LevelFile::Gate{};
        }
    } else if (gate.is_object()) {
        CheckKeys(gate, "gate", {"column"}, faults);
        const auto column = gate.find("column");
        if (column == gate.end() || !column->is_number_integer() || column->get<int>() < 0 ||
            column->get<int>() >= LevelFile::kWidth) {
            faults.Expected("gate.column", "a column 0.." + std::to_string(LevelFile::kWidth - 1));
            return;
        }
        level.gate = LevelFile::Gate{column->get<int>()};
    } else {
        faults.Expected("gate", "true, false or {\"column\": n}");
        return;
    }
    if (!level.gate) {
        return;
    }
    const int column = level.gate->column;
    const int line = LevelFile::kGateLine;
    if (line >= static_cast<int>(level.lines.size()) || !level.IsRoad(column, line - 1) ||
        !level.IsRoad(column, line)) {
        faults.Expected("gate", "road tiles (\"S\" or \"C\") on column " + std::to_string(column) +
                                    " of lines " + std::to_string(line - 1) + " and " +
                                    std::to_string(line) + ", the road the gate stands across");
        level.gate.reset();
    }
}

// The sign's cell [column, line]; it stands beside the road, never on a road tile.
void ParseSign(const Json& sign, LevelFile& level, Faults& faults) {
    LevelFile::Sign placed;
    if (!ParseCell(sign, "sign", level, placed.column, placed.line, faults)) {
        return;
    }
    if (level.IsRoad(placed.column, placed.line)) {
        faults.Expected("sign", "a cell without a road tile (\".\" or \"P\"), beside the road");
        return;
    }
    level.sign = placed;
}

// Boards as cells [column, line]; each is a road tile that no car starts on, one to a cell.
void ParseBoards(const Json& boards, LevelFile& level, Faults& faults) {
    if (!boards.is_array()) {
        faults.Expected("boards", "a list of cells [column, line]");
        return;
    }
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const std::string place = "boards[" + std::to_string(i) + "]";
        LevelFile::Board board;
        if (!ParseCell(boards[i], place, level, board.column, board.line, faults)) {
            continue;
        }
        if (!level.IsRoad(board.column, board.line)) {
            faults.Expected(place, "a road tile (\"S\" or \"C\") to make a falling board of");
            continue;
        }
        // A car standing on a board from the start would be counted only once it drove off
        // and on again, so the board would never give way under it.
        if (CarStartsOn(level, board.column, board.line)) {
            faults.Expected(place, "a cell no car starts on (not the start, no entry of \"cars\")");
            continue;
        }
        if (level.IsBoard(board.column, board.line)) {
            faults.Expected(place, "a cell without another board");
            continue;
        }
        level.boards.push_back(board);
    }
}

// One list of lifts or switches: {"at": [column, line], "groupID": n} on road tiles that
// no car starts on and that carry nothing else.
void ParseLiftList(const Json& entries, std::string_view field, LevelFile& level,
                   std::vector<LevelFile::Lift>& into, Faults& faults) {
    const std::string name(field);
    if (!entries.is_array()) {
        faults.Expected(name, "a list of {\"at\": [column, line], \"groupID\": n}");
        return;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Json& entry = entries[i];
        const std::string place = name + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            faults.Expected(place, "{\"at\": [column, line], \"groupID\": n}");
            continue;
        }
        CheckKeys(entry, place, {"at", "groupID"}, faults);
        LevelFile::Lift lift;
        const auto at = entry.find("at");
        if (at == entry.end()) {
            faults.Expected(place + ".at", "the cell [column, line]");
            continue;
        }
        if (!ParseCell(*at, place + ".at", level, lift.column, lift.line, faults)) {
            continue;
        }
        if (const auto group = entry.find("groupID"); group != entry.end()) {
            if (!group->is_number_integer() || group->get<int>() < 0) {
                faults.Expected(place + ".groupID", "a whole number from 0 up");
                continue;
            }
            lift.groupID = group->get<int>();
        }
        if (!level.IsRoad(lift.column, lift.line)) {
            faults.Expected(place + ".at", "a road tile (\"S\" or \"C\") to build it on");
            continue;
        }
        // A car placed on a switch would hold it open only until the first restart (the
        // restart forgets the cars on the switch, and a car that never moves is never counted
        // again); a car placed on a lowered lift would stand in the air.
        if (CarStartsOn(level, lift.column, lift.line)) {
            faults.Expected(place + ".at",
                            "a cell no car starts on (not the start, no entry of "
                            "\"cars\")");
            continue;
        }
        if (level.IsBoard(lift.column, lift.line) || level.FindLift(lift.column, lift.line) ||
            level.FindSwitch(lift.column, lift.line)) {
            faults.Expected(place + ".at", "a cell without another board, lift or switch");
            continue;
        }
        into.push_back(lift);
    }
}

// Lifts and switches come in groups: a lift no switch raises never rises, a switch without
// a lift moves nothing.
void ParseLifts(const Json& description, LevelFile& level, Faults& faults) {
    if (const auto lifts = description.find("lifts"); lifts != description.end()) {
        ParseLiftList(*lifts, "lifts", level, level.lifts, faults);
    }
    if (const auto switches = description.find("switches"); switches != description.end()) {
        ParseLiftList(*switches, "switches", level, level.switches, faults);
    }
    const auto hasGroup = [](const std::vector<LevelFile::Lift>& list, int groupID) {
        for (const LevelFile::Lift& entry : list) {
            if (entry.groupID == groupID) {
                return true;
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < level.lifts.size(); ++i) {
        if (!hasGroup(level.switches, level.lifts[i].groupID)) {
            faults.Expected("lifts[" + std::to_string(i) + "].groupID",
                            "the group of an entry of \"switches\" (group " +
                                std::to_string(level.lifts[i].groupID) + " has no switch)");
        }
    }
    for (std::size_t i = 0; i < level.switches.size(); ++i) {
        if (!hasGroup(level.lifts, level.switches[i].groupID)) {
            faults.Expected("switches[" + std::to_string(i) + "].groupID",
                            "the group of an entry of \"lifts\" (group " +
                                std::to_string(level.switches[i].groupID) + " has no lift)");
        }
    }
}

// Tutorial hints as {"gridX", "gridY", "conditionGridX", "conditionGridY"}: both cells
// hold road tiles, the one to tap because only a road turns, the condition one because
// the player's car must stand on it.
void ParseTutorial(const Json& targets, LevelFile& level, Faults& faults) {
    if (!targets.is_array()) {
        faults.Expected("tutorial",
                        "a list of {\"gridX\", \"gridY\", \"conditionGridX\", "
                        "\"conditionGridY\"}");
        return;
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Json& entry = targets[i];
        const std::string place = "tutorial[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            faults.Expected(place,
                            "{\"gridX\", \"gridY\", \"conditionGridX\", "
                            "\"conditionGridY\"}");
            continue;
        }
        CheckKeys(entry, place, {"gridX", "gridY", "conditionGridX", "conditionGridY"}, faults);
        LevelFile::TutorialTarget target;
        bool complete = true;
        const auto read = [&](const char* key, int& into) {
            const auto found = entry.find(key);
            if (found == entry.end() || !found->is_number_integer()) {
                faults.Expected(place + "." + key, "a whole number");
                complete = false;
                return;
            }
            into = found->get<int>();
        };
        read("gridX", target.gridX);
        read("gridY", target.gridY);
        read("conditionGridX", target.conditionGridX);
        read("conditionGridY", target.conditionGridY);
        if (!complete) {
            continue;
        }
        int column = 0;
        int line = 0;
        const Json tap = Json::array({target.gridX, target.gridY});
        const Json condition = Json::array({target.conditionGridX, target.conditionGridY});
        if (!ParseCell(tap, place + " gridX, gridY", level, column, line, faults) ||
            !ParseCell(condition, place + " conditionGridX, conditionGridY", level, column, line,
                       faults)) {
            continue;
        }
        if (!level.IsRoad(target.gridX, target.gridY)) {
            faults.Expected(place + " gridX, gridY", "a road tile (\"S\" or \"C\") to tap");
            continue;
        }
        if (!level.IsRoad(target.conditionGridX, target.conditionGridY)) {
            faults.Expected(place + " conditionGridX, conditionGridY",
                            "a road tile (\"S\" or \"C\") for the player's car to reach");
            continue;
        }
        level.tutorial.push_back(target);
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

bool LevelFile::IsBoard(int column, int line) const {
    return EntryAt(boards, column, line) != nullptr;
}

const LevelFile::Lift* LevelFile::FindLift(int column, int line) const {
    return EntryAt(lifts, column, line);
}

const LevelFile::Lift* LevelFile::FindSwitch(int column, int line) const {
    return EntryAt(switches, column, line);
}

std::optional<LevelFile> ParseLevelFile(const Json& description, std::string_view source) {
    Faults faults(source);
    if (!description.is_object()) {
        faults.Expected("top level", "a JSON object with \"lines\"");
        return std::nullopt;
    }
    CheckKeys(description, "",
              {"lines", "start", "cars", "stations", "stars", "gate", "sign", "boards", "lifts",
               "switches", "tutorial"},
              faults);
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
    if (const auto stars = description.find("stars"); stars != description.end()) {
        ParseStars(*stars, level, faults);
    }
    if (const auto gate = description.find("gate"); gate != description.end()) {
        ParseGate(*gate, level, faults);
    }
    if (const auto sign = description.find("sign"); sign != description.end()) {
        ParseSign(*sign, level, faults);
    }
    if (const auto boards = description.find("boards"); boards != description.end()) {
        ParseBoards(*boards, level, faults);
    }
    ParseLifts(description, level, faults);
    if (const auto tutorial = description.find("tutorial"); tutorial != description.end()) {
        ParseTutorial(*tutorial, level, faults);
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
