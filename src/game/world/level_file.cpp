#include "game/world/level_file.h"

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/core/json_file.h"
#include "platform/core/log.h"
#include "platform/core/read_file.h"

namespace qt {

namespace {

using platform::Json;
using Tile = LevelFile::Tile;
using TileType = LevelFile::TileType;

// Collects the faults of one file, each logged with the file and the place.
class Faults {
  public:
    // Keeps its own copy of the source name, so the caller's view need not outlive this object.
    explicit Faults(std::string_view source) : m_Source(source) {}

    // Logs at once and counts; it neither throws nor stops the parsing. The caller decides whether
    // to skip the entry, go on checking it or give up.
    void Expected(const std::string& place, const std::string& what) {
        platform::Log::Error(m_Source + ": " + place + ": expected " + what);
        ++m_Count;
    }
    bool Any() const { return m_Count > 0; }
    // Parsers note this count before an entry and compare it afterwards: an unchanged count means
    // that the entry had no fault, whichever helper might have reported one. The count never goes
    // down.
    int Count() const { return m_Count; }

  private:
    std::string m_Source;
    int m_Count = 0;
};

// Adds the quotes only and escapes nothing inside the text, so the result suits messages, not JSON
// output.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The arguments come column first, as in the file's cells, while the text names the line first:
// CellPlace(2, 4) gives "lines[4] column 2". Both count from 0.
std::string CellPlace(int column, int line) {
    return "lines[" + std::to_string(line) + "] column " + std::to_string(column);
}

// A whole number of the file as it is written, however large; nothing for any other value.
// Numbers beyond 64 bits come out as the largest, which no range of the format allows.
std::optional<std::int64_t> WholeNumber(const Json& value) {
    // This must be asked before is_number_integer, which is true for unsigned values as well.
    // Taken straight as a signed number, a value above the signed 64-bit maximum could come out
    // negative; here it is cut to that maximum and so stays too large.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        constexpr auto kLargest =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return static_cast<std::int64_t>(number > kLargest ? kLargest : number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    // Strings, null and numbers held as floating point end here, so a column written as 2.0 is
    // refused although its value is whole.
    return std::nullopt;
}

// Both ends are included. The comparison runs in 64 bits, so a caller can test a number before
// narrowing it to int; 4294967298 cut to 32 bits first would pass as 2.
bool InRange(std::int64_t number, int lowest, int highest) {
    return number >= lowest && number <= highest;
}

// The sides (1 +z, 2 +x, 3 -z, 4 -x) the road of a tile joins: the authored road's sides,
// each turned on by the tile's quarter turns.
std::array<int, 2> RoadEnds(const Tile& tile) {
    // Side 3 comes first in both pairs: an unturned straight joins -z and +z, an unturned curve -z
    // and +x. Any type other than Curve gets the straight's pair, also Plain and empty tiles, so a
    // caller has to ask IsRoad before it uses the result.
    const std::array<int, 2> authored =
        tile.type == TileType::Curve ? std::array<int, 2>{3, 2} : std::array<int, 2>{3, 1};
    std::array<int, 2> ends{};
    for (std::size_t i = 0; i < ends.size(); ++i) {
        // Sides count from 1, so they are shifted to 0..3 for the wrap and back again. "S1" turns
        // {3, 1} into {4, 2}, a road along x; "C3" turns {3, 2} into {2, 1}, a curve joining +x
        // and +z.
        ends[i] = (authored[i] - 1 + tile.turns) % 4 + 1;
    }
    return ends;
}

// Reverse of FacingEdge for the sides 1..4. The edge must not be 0, FacingEdge's answer for an
// unknown name: that would index before the table. ParseCars therefore uses this only for a facing
// it could read.
const char* FacingName(int edge) {
    static constexpr const char* kNames[] = {"+z", "+x", "-z", "-x"};
    return kNames[(edge - 1) % 4];
}

// "." empty, "S" straight, "C" curve, "P" plain, each letter but "." with an
// optional count of quarter turns 0..3.
bool ParseTile(std::string_view token, Tile& tile) {
    if (token == ".") {
        tile = Tile{};
        return true;
    }
    // The empty test also protects token[0] below. With at most two characters, a count such as
    // "S12" is refused here rather than read as one turn.
    if (token.empty() || token.size() > 2) {
        return false;
    }
    // The type is written before the turn is checked, so a refused token such as "S7" can leave a
    // changed tile behind. The caller has to go by the result, not by the tile.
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
    // A letter without a digit means no turn, so "S" and "S0" give the same tile.
    tile.turns = 0;
    if (token.size() == 2) {
        if (token[1] < '0' || token[1] > '3') {
            return false;
        }
        tile.turns = token[1] - '0';
    }
    return true;
}

// Appends exactly one line to the board whatever it finds, so indices in level.lines keep matching
// those of the file's list while the remaining lines are read. Faults in a line surface only
// through the count.
void ParseLine(const Json& value, int line, LevelFile& level, Faults& faults) {
    const std::string place = "lines[" + std::to_string(line) + "]";
    std::array<Tile, LevelFile::kWidth> tiles{};
    if (!value.is_string()) {
        faults.Expected(place, "a string of " + std::to_string(LevelFile::kWidth) + " cells");
        level.lines.push_back(tiles);
        return;
    }
    // Cells are split at whitespace, so several spaces between them count as one and a line may be
    // spaced out to align its columns.
    std::istringstream cells(value.get<std::string>());
    std::string token;
    int column = 0;
    while (cells >> token) {
        // The column test comes first because tiles has only kWidth entries. Cells past the width
        // are not parsed, just counted, so that the message below can give the real number.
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
    // The size is tested before the elements are touched, so a value that is no pair reaches the
    // message below and is never indexed.
    const std::optional<std::int64_t> x =
        value.is_array() && value.size() == 2 ? WholeNumber(value[0]) : std::nullopt;
    const std::optional<std::int64_t> z =
        value.is_array() && value.size() == 2 ? WholeNumber(value[1]) : std::nullopt;
    if (!x || !z) {
        faults.Expected(place, "[column, line] as two whole numbers");
        return false;
    }
    const int lineCount = static_cast<int>(level.lines.size());
    if (!InRange(*x, 0, LevelFile::kWidth - 1) || !InRange(*z, 0, lineCount - 1)) {
        // The numbers as written: one too large for the game's integers is no cell either.
        faults.Expected(place, "a cell of the board (column 0.." +
                                   std::to_string(LevelFile::kWidth - 1) + ", line 0.." +
                                   std::to_string(lineCount - 1) + "), got [" + value[0].dump() +
                                   ", " + value[1].dump() + "]");
        return false;
    }
    // Narrowing is harmless here because both numbers were found within the board. On each failing
    // path above, column and line keep the values the caller gave them, so they must not be used
    // after a false result.
    column = static_cast<int>(*x);
    line = static_cast<int>(*z);
    return true;
}

// Refuses any field of `object` that is not in `known`; `owner` is the place of
// the object itself, empty for the top level.
void CheckKeys(const Json& object, const std::string& owner,
               std::initializer_list<std::string_view> known, Faults& faults) {
    // Each unknown field gets its own fault, so a misspelt optional field is reported instead of
    // being silently ignored. The object must be a JSON object; callers check that first.
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        std::string names;
        for (std::string_view key : known) {
            found = found || it.key() == key;
            names += names.empty() ? "" : ", ";
            names += Quoted(key);
        }
        if (!found) {
            // A top-level field is named alone in quotes, a nested one by its path, such as
            // cars[0].speed for an unknown "speed" in the first car.
            const std::string place = owner.empty() ? Quoted(it.key()) : owner + "." + it.key();
            faults.Expected(place, "one of the fields " + names);
        }
    }
}

// The first entry of `list` on that cell, or null.
template <class Entry>
const Entry* EntryAt(const std::vector<Entry>& list, int column, int line) {
    // Works for any entry type with column and line members. The pointer leads into the list
    // itself, so it holds only until the list grows or is destroyed.
    for (const Entry& entry : list) {
        if (entry.column == column && entry.line == line) {
            return &entry;
        }
    }
    return nullptr;
}

// The player's car (on the start cell) or a car of "cars" stands on the cell at the start.
bool CarStartsOn(const LevelFile& level, int column, int line) {
    // Looks at the cars stored so far, so it gives the full answer only once ParseCars has run.
    // ParseLevelFile calls that before the boards, lifts and switches, which depend on this test.
    return (column == level.startColumn && line == level.startLine) ||
           EntryAt(level.cars, column, line) != nullptr;
}

// Gives the side numbers that RoadEnds uses, so a car's facing can be compared with its tile's
// ends directly. 0 is no side and stands for any other text.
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

// Every fault of a car is reported; the car is kept only without any.
void ParseCars(const Json& cars, LevelFile& level, Faults& faults) {
    if (!cars.is_array()) {
        faults.Expected("cars", "a list of cars");
        return;
    }
    // Cars are checked in file order and stored only after their own checks, so of two cars on one
    // cell the later one is reported, and no car can collide with itself.
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const Json& entry = cars[i];
        const std::string place = "cars[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            faults.Expected(place, "a car {\"at\": [column, line], \"facing\": \"+z\"}");
            continue;
        }
        // Taken before CheckKeys, so an unknown field alone is enough to refuse the car.
        const int before = faults.Count();
        CheckKeys(entry, place, {"at", "facing"}, faults);
        LevelFile::Car car;
        bool placed = false;
        if (const auto at = entry.find("at"); at == entry.end()) {
            faults.Expected(place + ".at", "the car's cell [column, line]");
        } else {
            placed = ParseCell(*at, place + ".at", level, car.column, car.line, faults);
        }
        // Stays true when the field is absent: the car then keeps the default facing of
        // LevelFile::Car, and that default has to fit the road like a written one.
        bool facingRead = true;
        if (const auto facing = entry.find("facing"); facing != entry.end()) {
            car.facing = facing->is_string() ? FacingEdge(facing->get<std::string>()) : 0;
            if (car.facing == 0) {
                faults.Expected(place + ".facing", "\"+z\", \"+x\", \"-z\" or \"-x\"");
                facingRead = false;
            }
        }
        // Without a valid cell there is no tile to compare with, so these checks are left out; the
        // fault of the cell itself is already counted.
        if (placed) {
            const bool road = level.IsRoad(car.column, car.line);
            if (!road) {
                faults.Expected(place + ".at", "a road tile (\"S\" or \"C\") under the car");
            }
            if (car.column == level.startColumn && car.line == level.startLine) {
                faults.Expected(place + ".at",
                                "a cell other than the start, where the player's car stands");
            }
            if (EntryAt(level.cars, car.column, car.line) != nullptr) {
                faults.Expected(place + ".at", "a cell no other car stands on");
            }
            // A car facing across its road would drive it backwards from a side it is not on.
            const std::array<int, 2> ends = RoadEnds(level.TileAt(car.column, car.line));
            // On "S0" the ends are 3 and 1, so a car facing "+x" (2) is refused while "+z" and
            // "-z" pass; on "S1" it is the other way round. The road test keeps the meaningless
            // ends of other tiles out, and facingRead keeps a facing of 0 away from FacingName.
            if (road && facingRead && car.facing != ends[0] && car.facing != ends[1]) {
                faults.Expected(place + ".facing",
                                std::string("a way along the road of its tile, \"") +
                                    FacingName(ends[0]) + "\" or \"" + FacingName(ends[1]) +
                                    "\", got \"" + FacingName(car.facing) + "\"");
            }
        }
        if (faults.Count() == before) {
            level.cars.push_back(car);
        }
    }
}

// A station's offset from its cell's centre, [dx, dz], each within -0.5..0.5.
bool ParseOffset(const Json& offset, LevelFile::Station& station) {
    // The size test must come before the element tests, as both elements are read by index.
    if (!offset.is_array() || offset.size() != 2 || !offset[0].is_number() ||
        !offset[1].is_number()) {
        return false;
    }
    // Compared as written: a number beyond a float's range must not be narrowed first.
    const double dx = offset[0].get<double>();
    const double dz = offset[1].get<double>();
    // Written as the negation of the accepted range, so a value that fails every comparison is
    // refused too. Both limits belong to the range: 0.5 passes, 0.51 does not.
    if (!(dx >= -0.5 && dx <= 0.5 && dz >= -0.5 && dz <= 0.5)) {
        return false;
    }
    station.offsetX = static_cast<float>(dx);
    station.offsetZ = static_cast<float>(dz);
    return true;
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
        const int before = faults.Count();
        CheckKeys(entry, place, {"at", "offset"}, faults);
        LevelFile::Station station;
        if (const auto at = entry.find("at"); at == entry.end()) {
            faults.Expected(place + ".at", "the station's cell [column, line]");
        } else if (ParseCell(*at, place + ".at", level, station.column, station.line, faults)) {
            if (station.column == level.startColumn && station.line == level.startLine) {
                faults.Expected(place + ".at", "a cell other than the start");
            }
            // One collider stops a car as well as many; a file of thousands on one cell
            // would only make every frame test them all.
            if (EntryAt(level.stations, station.column, station.line) != nullptr) {
                faults.Expected(place + ".at", "a cell without another station");
            }
        }
        if (const auto offset = entry.find("offset");
            offset != entry.end() && !ParseOffset(*offset, station)) {
            faults.Expected(place + ".offset", "[dx, dz] within the cell, each -0.5..0.5");
        }
        if (faults.Count() == before) {
            level.stations.push_back(station);
        }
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
        // Both tests run even if the first fails, so a star that is off the road and also doubled
        // gets two faults.
        bool good = true;
        if (!level.IsRoad(star.column, star.line)) {
            faults.Expected(place,
                            "a road tile (\"S\" or \"C\") under the star, whose spawn "
                            "point it lies on");
            good = false;
        }
        if (EntryAt(level.stars, star.column, star.line) != nullptr) {
            faults.Expected(place, "a cell without another star");
            good = false;
        }
        if (good) {
            level.stars.push_back(star);
        }
    }
}

// Decoys as cells [column, line]: road tiles put there to mislead, which no plan needs
// to turn; the level checker does not flag them.
void ParseDecoys(const Json& decoys, LevelFile& level, Faults& faults) {
    if (!decoys.is_array()) {
        faults.Expected("decoys", "a list of cells [column, line]");
        return;
    }
    for (std::size_t i = 0; i < decoys.size(); ++i) {
        const std::string place = "decoys[" + std::to_string(i) + "]";
        LevelFile::Cell decoy;
        if (!ParseCell(decoys[i], place, level, decoy.column, decoy.line, faults)) {
            continue;
        }
        if (!level.IsRoad(decoy.column, decoy.line)) {
            faults.Expected(place, "a road tile (\"S\" or \"C\") to mislead the player");
            continue;
        }
        // Only decoys are compared with each other; a decoy may share its cell with a star or a
        // car.
        if (EntryAt(level.decoys, decoy.column, decoy.line) != nullptr) {
            faults.Expected(place, "a cell not already marked a decoy");
            continue;
        }
        level.decoys.push_back(decoy);
    }
}

// true (the middle column) or {"column": n}; the road must run through the gate, from
// the line before it into its own line.
void ParseGate(const Json& gate, LevelFile& level, Faults& faults) {
    // False is a valid way to say that the level has no gate: nothing is stored, and the check
    // further down returns without a fault.
    if (gate.is_boolean()) {
        if (gate.get<bool>()) {
            level.gate = LevelFile::Gate{};
        }
    } else if (gate.is_object()) {
        CheckKeys(gate, "gate", {"column"}, faults);
        const auto column = gate.find("column");
        // A missing column and one that is no whole number both become an empty number and share
        // the fault below. The object form has no default column; that comes only with true.
        const std::optional<std::int64_t> number =
            column == gate.end() ? std::nullopt : WholeNumber(*column);
        if (!number || !InRange(*number, 0, LevelFile::kWidth - 1)) {
            faults.Expected("gate.column", "a column 0.." + std::to_string(LevelFile::kWidth - 1));
            return;
        }
        level.gate = LevelFile::Gate{static_cast<int>(*number)};
    } else {
        faults.Expected("gate", "true, false or {\"column\": n}");
        return;
    }
    if (!level.gate) {
        return;
    }
    const int column = level.gate->column;
    const int line = LevelFile::kGateLine;
    // The line test has to come first: it stops the evaluation before IsRoad is asked about a line
    // that a short level does not have.
    if (line >= static_cast<int>(level.lines.size()) || !level.IsRoad(column, line - 1) ||
        !level.IsRoad(column, line)) {
        faults.Expected("gate", "road tiles (\"S\" or \"C\") on column " + std::to_string(column) +
                                    " of lines " + std::to_string(line - 1) + " and " +
                                    std::to_string(line) + ", the road the gate stands across");
        // Takes back the gate stored above, so a refused gate does not stay in the level for later
        // checks.
        level.gate.reset();
    }
}

// The sign's cell [column, line]; it stands beside the road, never on a road tile.
void ParseSign(const Json& sign, LevelFile& level, Faults& faults) {
    // Read into a local first, so level.sign is set only when both the cell and the tile under it
    // have passed.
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
        // Each of the three rules is tested on its own, so one board can give up to three faults.
        // The car test relies on ParseCars having filled level.cars.
        bool good = true;
        if (!level.IsRoad(board.column, board.line)) {
            faults.Expected(place, "a road tile (\"S\" or \"C\") to make a falling board of");
            good = false;
        }
        // A car standing on a board from the start would be counted only once it drove off
        // and on again, so the board would never give way under it.
        if (CarStartsOn(level, board.column, board.line)) {
            faults.Expected(place, "a cell no car starts on (not the start, no entry of \"cars\")");
            good = false;
        }
        if (level.IsBoard(board.column, board.line)) {
            faults.Expected(place, "a cell without another board");
            good = false;
        }
        if (good) {
            level.boards.push_back(board);
        }
    }
}

// One list of lifts or switches: {"at": [column, line], "groupID": n} on road tiles that
// no car starts on and that carry nothing else.
void ParseLiftList(const Json& entries, std::string_view field, LevelFile& level,
                   std::vector<LevelFile::Lift>& into, Faults& faults) {
    // The field name serves only for messages; lifts and switches follow the same rules, and the
    // caller chooses the target list with `into`, one of the lists of `level` itself.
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
        const int before = faults.Count();
        CheckKeys(entry, place, {"at", "groupID"}, faults);
        LevelFile::Lift lift;
        bool placed = false;
        if (const auto at = entry.find("at"); at == entry.end()) {
            faults.Expected(place + ".at", "the cell [column, line]");
        } else {
            placed = ParseCell(*at, place + ".at", level, lift.column, lift.line, faults);
        }
        // An entry without a groupID keeps the default of LevelFile::Lift. Lifts and switches
        // share that type, so a lift and a switch that both leave it out fall into the same group.
        if (const auto group = entry.find("groupID"); group != entry.end()) {
            const std::optional<std::int64_t> number = WholeNumber(*group);
            // The upper limit is what an int can hold, so the cast below cannot change the number.
            if (!number || !InRange(*number, 0, std::numeric_limits<int>::max())) {
                faults.Expected(place + ".groupID",
                                "a whole number from 0 up to " +
                                    std::to_string(std::numeric_limits<int>::max()));
            } else {
                lift.groupID = static_cast<int>(*number);
            }
        }
        if (placed) {
            if (!level.IsRoad(lift.column, lift.line)) {
                faults.Expected(place + ".at", "a road tile (\"S\" or \"C\") to build it on");
            }
            // A car placed on a switch would hold it open only until the first restart (the
            // restart forgets the cars on the switch, and a car that never moves is never
            // counted again); a car placed on a lowered lift would stand in the air.
            if (CarStartsOn(level, lift.column, lift.line)) {
                faults.Expected(place + ".at",
                                "a cell no car starts on (not the start, no entry of "
                                "\"cars\")");
            }
            // Since `into` belongs to `level`, these lookups also see the entries already stored
            // from this very list, which catches two lifts on one cell. Boards must have been read
            // before, or a lift on a board would pass unnoticed.
            if (level.IsBoard(lift.column, lift.line) || level.FindLift(lift.column, lift.line) ||
                level.FindSwitch(lift.column, lift.line)) {
                faults.Expected(place + ".at", "a cell without another board, lift or switch");
            }
        }
        if (faults.Count() == before) {
            into.push_back(lift);
        }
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
    // Groups are compared only after both lists are complete, because a lift may name a group
    // whose switch is read later. One partner is enough, so a switch may serve several lifts and a
    // lift may have several switches.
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
    // The same test the other way round. Both directions are needed: lifts in groups 1 and 2 with
    // a switch in group 1 fail above, while a lift in group 1 with switches in groups 1 and 2
    // fails only here.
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
        // Counted from before the field names are checked, so an unknown field also leads to the
        // skip further down, and the cells of such an entry are not looked at.
        const int before = faults.Count();
        CheckKeys(entry, place, {"gridX", "gridY", "conditionGridX", "conditionGridY"}, faults);
        // The numbers as written; the cells below check their ranges.
        const auto read = [&](const char* key) -> Json {
            // Gives null after reporting, so the remaining keys are still read and each missing
            // one gets its own fault. The value is returned unconverted so that ParseCell can
            // quote an oversized number as it was written.
            const auto found = entry.find(key);
            if (found == entry.end() || !WholeNumber(*found)) {
                faults.Expected(place + "." + key, "a whole number");
                return Json();
            }
            return *found;
        };
        // The two coordinates are packed into a [column, line] pair so that ParseCell can apply
        // the same range rules here as to the other fields: gridX is the column, gridY the line.
        const Json tap = Json::array({read("gridX"), read("gridY")});
        const Json condition = Json::array({read("conditionGridX"), read("conditionGridY")});
        if (faults.Count() > before) {
            continue;
        }
        LevelFile::TutorialTarget target;
        const std::string tapPlace = place + " gridX, gridY";
        const std::string conditionPlace = place + " conditionGridX, conditionGridY";
        // The road test runs only for a cell that lies on the board, since ParseCell leaves the
        // target's numbers unset otherwise. The condition cell is checked separately, so both can
        // be reported.
        if (ParseCell(tap, tapPlace, level, target.gridX, target.gridY, faults) &&
            !level.IsRoad(target.gridX, target.gridY)) {
            faults.Expected(tapPlace, "a road tile (\"S\" or \"C\") to tap");
        }
        if (ParseCell(condition, conditionPlace, level, target.conditionGridX,
                      target.conditionGridY, faults) &&
            !level.IsRoad(target.conditionGridX, target.conditionGridY)) {
            faults.Expected(conditionPlace,
                            "a road tile (\"S\" or \"C\") for the player's car to reach");
        }
        if (faults.Count() == before) {
            level.tutorial.push_back(target);
        }
    }
}

// Levels join end to start in the middle column: the road enters a level on its
// first line under the start marker and leaves it from its last line.
void CheckJoins(const Json& description, LevelFile& level, Faults& faults) {
    const auto start = description.find("start");
    // The field is optional and only checked: the cell goes into locals and the level keeps its
    // own start values. Writing a different cell therefore cannot move the start, it can only be
    // refused.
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
    // Needs at least one line, which ParseLevelFile has made sure of. An even number of turns
    // leaves a straight on the ends 1 and 3, along z; "S1" and "S3" would run across the join.
    const Tile& entry = level.TileAt(LevelFile::kJoinColumn, 0);
    if (entry.type != TileType::Straight || entry.turns % 2 != 0) {
        faults.Expected(
            CellPlace(LevelFile::kJoinColumn, 0),
            "\"S0\" or \"S2\" under the start marker, a straight road from the previous "
            "level running on along +z");
    }
    // Only a road tile is asked for here, with any turn, because the player can turn tiles during
    // play. In a level of one line this is the start cell again.
    const int last = static_cast<int>(level.lines.size()) - 1;
    if (!level.IsRoad(LevelFile::kJoinColumn, last)) {
        faults.Expected(CellPlace(LevelFile::kJoinColumn, last),
                        "a road tile (\"S\" or \"C\") in the last line's middle column, where the "
                        "road leaves for the next level");
    }
}

}  // namespace

// A plain tile is no road, so a sign may stand on one while cars, stars and boards may not.
// Callers here bring the cell into the board's range first.
bool LevelFile::IsRoad(int column, int line) const {
    const TileType type = TileAt(column, line).type;
    return type == TileType::Straight || type == TileType::Curve;
}

bool LevelFile::IsBoard(int column, int line) const {
    return EntryAt(boards, column, line) != nullptr;
}

// Null if no lift stands there. The pointer leads into `lifts` and is no longer valid once that
// list changes.
const LevelFile::Lift* LevelFile::FindLift(int column, int line) const {
    return EntryAt(lifts, column, line);
}

const LevelFile::Lift* LevelFile::FindSwitch(int column, int line) const {
    return EntryAt(switches, column, line);
}

// Gives a level only if nothing at all was reported. Faults that leave no usable board end the
// work at once; all others are gathered to the end.
std::optional<LevelFile> ParseLevelFile(const Json& description, std::string_view source) {
    Faults faults(source);
    if (!description.is_object()) {
        faults.Expected("top level", "a JSON object with \"lines\"");
        return std::nullopt;
    }
    CheckKeys(description, "",
              {"lines", "start", "cars", "stations", "stars", "gate", "sign", "boards", "lifts",
               "switches", "tutorial", "decoys"},
              faults);
    const auto lines = description.find("lines");
    if (lines == description.end() || !lines->is_array() || lines->empty()) {
        faults.Expected("lines", "a list of at least one line, each a string of " +
                                     std::to_string(LevelFile::kWidth) + " cells");
        return std::nullopt;
    }
    // Checked before any line is parsed, which bounds the work and keeps the later casts of line
    // numbers to int in range.
    if (lines->size() > static_cast<std::size_t>(LevelFile::kMaxLines)) {
        faults.Expected("lines", "at most " + std::to_string(LevelFile::kMaxLines) +
                                     " lines, got " + std::to_string(lines->size()));
        return std::nullopt;
    }
    LevelFile level;
    // Counted after the check of the field names, so an unknown field alone does not stop the rest
    // from being checked; only faults in the lines do.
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
    if (const auto decoys = description.find("decoys"); decoys != description.end()) {
        ParseDecoys(*decoys, level, faults);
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
    // Takes the whole description because it reads two fields and then compares them. It comes
    // after the cars and boards, whose cells its entries must avoid.
    ParseLifts(description, level, faults);
    if (const auto tutorial = description.find("tutorial"); tutorial != description.end()) {
        ParseTutorial(*tutorial, level, faults);
    }
    // Includes faults whose entries were merely left out of their lists, so a level that lacks
    // part of what its file asked for is never returned.
    if (faults.Any()) {
        return std::nullopt;
    }
    return level;
}

std::optional<LevelFile> ReadLevelFile(const std::filesystem::path& file, std::string_view source) {
    const platform::FileRead read = platform::ReadRegularFile(file, LevelFile::kMaxFileBytes);
    if (read.status != platform::FileReadStatus::Read) {
        std::string reason = read.reason;
        std::error_code error;
        if (read.status == platform::FileReadStatus::Missing &&
            std::filesystem::is_symlink(file, error)) {
            reason = "it is a link to \"" + std::filesystem::read_symlink(file, error).string() +
                     "\", which does not exist";
        }
        platform::Log::Error(std::string(source) + ": could not read the level file: " + reason);
        return std::nullopt;
    }
    const std::optional<Json> description = platform::ParseJsonText(read.bytes, source);
    if (!description) {
        return std::nullopt;
    }
    return ParseLevelFile(*description, source);
}

}  // namespace qt
