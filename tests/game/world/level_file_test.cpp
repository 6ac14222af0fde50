/*
 * Runs qt::ParseLevelFile over small JSON levels and qt::ReadLevelFile over files on disk, and
 * checks the returned LevelFile together with what was logged. A refused level gives an empty
 * optional and error lines of the form "name: place: expected ...", and tables of cases list the
 * place and the wording to look for. Each table case has its own LogCapture, made before the
 * parse, because a line left from an earlier case could satisfy a later check. A board line is a
 * string of five cells parted by blanks, and cells are given as column, then line, both from 0.
 */
#include "game/world/level_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "platform/core/json.h"
#include "testing/log_capture.h"
#include "testing/temp_folder.h"

// The level-file parser on its own: what it reads, and every fault it reports with the
// file and the place. Building scenes from a read level is the importer's test.
namespace {

using platform::Json;
using platform::LogLevel;
using qt::LevelFile;
using testing_support::LogCapture;

// Parses `text` as "bad.json" and expects it refused with an error line at `place` whose
// expectation contains `expected`.
void ExpectFault(const std::string& text, const std::string& place, const std::string& expected) {
    // Many table cases end up in the same checks, so the trace tells which text failed.
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_FALSE(qt::ParseLevelFile(Json::parse(text), "bad.json").has_value());
    bool found = false;
    for (const auto& line : log.lines()) {
        // One line has to meet all three conditions. The prefix must stand at its start and runs
        // on to ": expected ", so the place "gate" is not met by a fault at "gate.row". Other
        // faults of the same text are passed over.
        found = found || (line.level == LogLevel::Error &&
                          line.text.rfind("bad.json: " + place + ": expected ", 0) == 0 &&
                          line.text.find(expected) != std::string::npos);
    }
    EXPECT_TRUE(found) << "no line \"bad.json: " << place << ": expected ..." << expected << "\"";
}

TEST(LevelFileTest, BadFilesAreReportedWithFileCellAndExpectation) {
    struct Case {
        const char* text;
        const char* place;
        const char* expected;
    };
    // A cell is a letter with an optional turn digit from 0 to 3, so S4 is refused. Columns count
    // from 0, which puts the X in the fifth cell of ". . S0 . X" at column 4. The first line needs
    // S0 or S2 in the middle because those run along z, while S1 lies across and C0 bends away.
    const Case cases[] = {
        {R"([1, 2])", "top level", "a JSON object"},
        {R"({})", "lines", "a list of at least one line"},
        {R"({"lines": []})", "lines", "a list of at least one line"},
        {R"({"lines": [". . S0 . ."], "weather": []})", "\"weather\"", "one of the fields"},
        {R"({"lines": [". . S0 ."]})", "lines[0]", "5 cells, got 4"},
        {R"({"lines": [". . S0 . . ."]})", "lines[0]", "5 cells, got 6"},
        {R"({"lines": [7]})", "lines[0]", "a string of 5 cells"},
        {R"({"lines": [". . S0 . X"]})", "lines[0] column 4", "got \"X\""},
        {R"({"lines": [". . S4 . ."]})", "lines[0] column 2", "optional turn 0..3"},
        // The road arrives from the previous level in the middle of the first line.
        {R"({"lines": [". S0 . . .", ". . S0 . ."]})", "lines[0] column 2",
         "under the start marker"},
        {R"({"lines": [". . S1 . .", ". . S0 . ."]})", "lines[0] column 2", "\"S0\" or \"S2\""},
        {R"({"lines": [". . C0 . .", ". . S0 . ."]})", "lines[0] column 2", "\"S0\" or \"S2\""},
        // ...and leaves for the next level from the middle of the last line.
        {R"({"lines": [". . S0 . .", ". . P . ."]})", "lines[1] column 2", "where the road leaves"},
        {R"({"lines": [". . S0 . .", ". S0 . . ."]})", "lines[1] column 2",
         "where the road leaves"},
        {R"({"lines": [". . S0 . ."], "start": [1, 0]})", "start", "[2, 0]"},
        {R"({"lines": [". . S0 . ."], "start": [2, 3]})", "start", "a cell of the board"},
        {R"({"lines": [". . S0 . ."], "start": "middle"})", "start", "[column, line]"},
        {R"({"lines": [". S0 S0 . ."], "cars": [{"at": [1, 0], "facing": "up"}]})",
         "cars[0].facing", "\"+z\", \"+x\", \"-z\" or \"-x\""},
        {R"({"lines": [". . S0 . ."], "cars": [{"at": [0, 0]}]})", "cars[0].at", "a road tile"},
        {R"({"lines": [". . S0 . ."], "cars": [{"at": [2, 0]}]})", "cars[0].at",
         "other than the start"},
        {R"({"lines": [". . S0 . ."], "cars": [{"at": [5, 0]}]})", "cars[0].at",
         "column 0..4, line 0..0"},
        {R"({"lines": [". . S0 . ."], "cars": [{"facing": "+z"}]})", "cars[0].at",
         "the car's cell"},
        {R"({"lines": [". S0 S0 . ."], "cars": [{"at": [1, 0], "speed": 2}]})", "cars[0].speed",
         "one of the fields \"at\", \"facing\""},
        {R"({"lines": [". S0 S0 . ."], "cars": [{"at": [1, 0]}, {"at": [1, 0]}]})", "cars[1].at",
         "no other car"},
        {R"({"lines": [". . S0 . ."], "cars": {"at": [1, 0]}})", "cars", "a list of cars"},
        {R"({"lines": [". . S0 . ."], "stations": [{"at": [2, 0]}]})", "stations[0].at",
         "other than the start"},
        {R"({"lines": [". . S0 . ."], "stations": [{"at": [1, 0], "offset": [0.6, 0]}]})",
         "stations[0].offset", "within the cell"},
        {R"({"lines": [". . S0 . ."], "stations": [{"at": [1.5, 0]}]})", "stations[0].at",
         "two whole numbers"},
        // One station to a cell, whatever its offset: thousands on a cell made frames slow.
        {R"({"lines": [". . S0 . ."], "stations": [{"at": [1, 0]}, {"at": [3, 0]},
            {"at": [1, 0], "offset": [0.25, 0]}]})",
         "stations[2].at", "a cell without another station"},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        const std::optional<LevelFile> level = qt::ParseLevelFile(Json::parse(c.text), "bad.json");
        EXPECT_FALSE(level.has_value()) << c.text;
        // The line ends in ": expected " so that the place has to match to its end: "lines" does
        // not stand for "lines[0]".
        const std::string line = std::string("bad.json: ") + c.place + ": expected ";
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, line)) << c.text;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.expected)) << c.text;
    }
}

TEST(LevelFileTest, EveryFaultOfAFileIsReportedAtOnce) {
    testing_support::LogCapture log;
    // Holds three separate faults: a field that is not known, a car on the empty cell (0, 0) and a
    // car off the board at (9, 9). Each needs its own line, so the parser may not stop at the
    // first.
    const Json text = Json::parse(
        R"({"lines": [". . S0 . ."], "cars": [{"at": [0, 0]}, {"at": [9, 9]}], "weather": 1})");
    EXPECT_FALSE(qt::ParseLevelFile(text, "many.json").has_value());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "many.json: \"weather\""));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "many.json: cars[0].at"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "many.json: cars[1].at"));
}

TEST(LevelFileTest, ReadsTilesTurnsCarsAndStations) {
    testing_support::LogCapture log;
    // Shows what a level may leave out: the bare S has no turn digit and the second car no facing.
    // The first car faces +x, which is one of the two ends of its C3 tile. The station stands on
    // the empty cell (4, 0), as a station needs no road under it.
    const Json text = Json::parse(R"({
        "lines": ["P . S2 . .", "C3 . S1 . P1", "S . C0 . ."],
        "start": [2, 0],
        "cars": [{"at": [0, 1], "facing": "+x"}, {"at": [0, 2]}],
        "stations": [{"at": [4, 0], "offset": [0.25, -0.5]}]
    })");
    const std::optional<LevelFile> level = qt::ParseLevelFile(text, "good.json");
    ASSERT_TRUE(level.has_value());
    // A good file leaves no line of any level in the log, not just no error.
    EXPECT_TRUE(log.lines().empty());
    ASSERT_EQ(level->lines.size(), 3u);
    EXPECT_EQ(level->TileAt(0, 0).type, LevelFile::TileType::Plain);
    EXPECT_EQ(level->TileAt(1, 0).type, LevelFile::TileType::Empty);
    EXPECT_EQ(level->TileAt(2, 0).turns, 2);
    EXPECT_EQ(level->TileAt(0, 1).type, LevelFile::TileType::Curve);
    EXPECT_EQ(level->TileAt(0, 1).turns, 3);
    EXPECT_EQ(level->TileAt(4, 1).turns, 1);
    EXPECT_EQ(level->TileAt(0, 2).type, LevelFile::TileType::Straight);
    EXPECT_EQ(level->TileAt(0, 2).turns, 0);
    ASSERT_EQ(level->cars.size(), 2u);
    // Facings are kept as numbers: +x is 2 and +z is 1.
    EXPECT_EQ(level->cars[0].facing, 2);
    EXPECT_EQ(level->cars[1].facing, 1);  // facing +z unless told
    ASSERT_EQ(level->stations.size(), 1u);
    EXPECT_EQ(level->stations[0].column, 4);
    EXPECT_FLOAT_EQ(level->stations[0].offsetX, 0.25f);
    // An offset of half a cell is still within the cell, while the 0.6 in the table of bad files
    // is not.
    EXPECT_FLOAT_EQ(level->stations[0].offsetZ, -0.5f);
}

TEST(LevelFileTest, ShippedLevelsReadWithoutFaults) {
    const std::filesystem::path levels = game_testing::TestAssetRoots().front() / "Levels";
    int count = 0;
    // Whatever lies in the folder is read as a level, so another kind of file there would fail the
    // test. The order of entries is not fixed, hence the name on each check.
    for (const auto& entry : std::filesystem::directory_iterator(levels)) {
        testing_support::LogCapture log;
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(qt::ReadLevelFile(entry.path(), name).has_value()) << name;
        EXPECT_TRUE(log.lines().empty()) << name;
        ++count;
    }
    // Without a lower bound an empty folder would pass with nothing checked.
    EXPECT_GE(count, 3);
}

TEST(BoardLevelFileTest, BoardsMustBeRoadTilesNoCarStartsOnOneToACell) {
    struct Case {
        const char* boards;
        const char* place;
        const char* expected;
    };
    // A straight road up the middle, a curve beside it with a car on it.
    const char* const lines = R"("lines": ["P . S0 . .", ". C0 S0 . .", ". P S0 . ."],
                                 "cars": [{"at": [1, 1], "facing": "+x"}])";
    // On this board (0, 0) and (1, 2) are plain tiles, so they carry no board. The player starts
    // on (2, 0) and the car on (1, 1); both are road tiles and are refused only for the car on
    // them. In the last case the second entry is the one at fault, since the first has already
    // taken the cell.
    const Case cases[] = {
        {R"({"at": [2, 1]})", "boards", "a list of cells"},
        {R"([[2, 1], "here"])", "boards[1]", "[column, line]"},
        {R"([[2, 7]])", "boards[0]", "a cell of the board"},
        {R"([[0, 0]])", "boards[0]", "a road tile"},
        {R"([[1, 2]])", "boards[0]", "a road tile"},
        {R"([[2, 0]])", "boards[0]", "a cell no car starts on"},
        {R"([[1, 1]])", "boards[0]", "a cell no car starts on"},
        {R"([[2, 1], [2, 1]])", "boards[1]", "a cell without another board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boards);
        testing_support::LogCapture log;
        // The case supplies only the value of "boards"; the lines and the car are the same good
        // ones each time, so the fault has to come from that value.
        const std::string text = std::string("{") + lines + R"(, "boards": )" + c.boards + "}";
        EXPECT_FALSE(qt::ParseLevelFile(Json::parse(text), "boards.json").has_value());
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, std::string("boards.json: ") + c.place +
                                                                ": expected " + c.expected));
    }

    // Made after the loop, whose own captures are gone by now, so it sees only the lines of the
    // good file.
    testing_support::LogCapture log;
    const std::string good = std::string("{") + lines + R"(, "boards": [[2, 2], [2, 1]]})";
    const std::optional<LevelFile> level = qt::ParseLevelFile(Json::parse(good), "good.json");
    ASSERT_TRUE(level.has_value());
    EXPECT_TRUE(log.lines().empty());
    ASSERT_EQ(level->boards.size(), 2u);
    EXPECT_TRUE(level->IsBoard(2, 2));
    EXPECT_TRUE(level->IsBoard(2, 1));
    // The cells of the player and the other car are road tiles too, but IsBoard answers only for
    // cells that were listed.
    EXPECT_FALSE(level->IsBoard(2, 0));
    EXPECT_FALSE(level->IsBoard(1, 1));
}

TEST(GateAndSignEntriesTest, BadEntriesAreReportedWithTheirPlace) {
    struct Case {
        const char* text;
        const char* place;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"lines": [". . S0 . ."], "gate": 1})", "gate", "true, false or {\"column\": n}"},
        {R"({"lines": [". . S0 . .", ". . S0 . ."], "gate": true})", "gate",
         "road tiles (\"S\" or \"C\") on column 2 of lines 1 and 2"},
        {R"({"lines": [". . S0 . .", ". . S0 . .", ". . S0 . ."], "gate": {"column": 1}})", "gate",
         "road tiles (\"S\" or \"C\") on column 1 of lines 1 and 2"},
        {R"({"lines": [". . S0 . .", ". . S0 . .", ". . S0 . ."], "gate": {"column": 5}})",
         "gate.column", "a column 0..4"},
        {R"({"lines": [". . S0 . .", ". . S0 . .", ". . S0 . ."], "gate": {"row": 2}})", "gate.row",
         "one of the fields \"column\""},
        {R"({"lines": [". . S0 . ."], "sign": [2, 0]})", "sign", "a cell without a road tile"},
        {R"({"lines": [". . S0 . ."], "sign": [5, 0]})", "sign", "a cell of the board"},
        {R"({"lines": [". . S0 . ."], "sign": "left"})", "sign", "[column, line]"},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        EXPECT_FALSE(qt::ParseLevelFile(Json::parse(c.text), "bad.json").has_value()) << c.text;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                                 std::string("bad.json: ") + c.place + ": expected " + c.expected))
            << c.text;
    }
}

// Leaving out both entries is no fault and gives two empty optionals, which the code using a level
// has to check before it reads them.
TEST(GateAndSignEntriesTest, GateAndSignAreReadAndOptional) {
    const std::optional<LevelFile> plain =
        qt::ParseLevelFile(Json::parse(R"({"lines": ["P . S0 . P"]})"), "plain.json");
    ASSERT_TRUE(plain.has_value());
    EXPECT_FALSE(plain->gate.has_value());
    EXPECT_FALSE(plain->sign.has_value());

    const std::optional<LevelFile> full = qt::ParseLevelFile(
        Json::parse(R"({"lines": ["P . S0 . P", "P . S0 . P", "P . S0 . P"], "gate": true,
                        "sign": [4, 1]})"),
        "full.json");
    ASSERT_TRUE(full.has_value());
    ASSERT_TRUE(full->gate.has_value());
    // The short form true stands for the middle column.
    EXPECT_EQ(full->gate->column, 2);
    ASSERT_TRUE(full->sign.has_value());
    // The sign's cell holds a plain tile, so only road tiles are closed to signs.
    EXPECT_EQ(full->sign->column, 4);
    EXPECT_EQ(full->sign->line, 1);
}

// A board whose left and right lanes hold road tiles to build lifts and switches on.
std::string WithLifts(const std::string& entries) {
    // The entries are pasted in after the lines as they are, so a caller joins several with commas
    // and leaves none at the end. Columns 0, 2 and 4 hold road on both lines, columns 1 and 3 are
    // empty, and the player starts on (2, 0).
    return R"({"lines": ["S0 . S0 . S0", "C1 . S0 . S0"], )" + entries + "}";
}

TEST(LiftEntriesTest, BadLiftsAndSwitchesAreReportedWithTheirPlace) {
    struct Case {
        std::string text;
        const char* place;
        const char* expected;
    };
    // This lift and the switch below form a good pair of group 1 on (0, 1) and (4, 1). Cases take
    // over the half they do not test.
    const std::string lift = R"("lifts": [{"at": [0, 1], "groupID": 1}])";
    const std::string lever = R"("switches": [{"at": [4, 1], "groupID": 1}])";
    // A cell holds one of board, lift or switch. When a board and a lift share (0, 1), the fault
    // is placed at the lift, and when a lift and a switch share it, at the switch. In the last
    // case the groups are 2 and 1, so each side is there but has no partner.
    const Case cases[] = {
        {WithLifts(R"("lifts": {"at": [0, 1]}, )" + lever), "lifts", "a list of"},
        {WithLifts(R"("lifts": [[0, 1]], )" + lever), "lifts[0]", "{\"at\": [column, line]"},
        {WithLifts(R"("lifts": [{"groupID": 1}], )" + lever), "lifts[0].at", "the cell"},
        {WithLifts(R"("lifts": [{"at": [0, 1], "group": 1}], )" + lever), "lifts[0].group",
         "one of the fields \"at\", \"groupID\""},
        {WithLifts(R"("lifts": [{"at": [0, 1], "groupID": -1}], )" + lever), "lifts[0].groupID",
         "a whole number from 0 up"},
        {WithLifts(R"("lifts": [{"at": [0, 1], "groupID": "one"}], )" + lever), "lifts[0].groupID",
         "a whole number"},
        {WithLifts(R"("lifts": [{"at": [1, 1], "groupID": 1}], )" + lever), "lifts[0].at",
         "a road tile"},
        {WithLifts(R"("lifts": [{"at": [2, 0], "groupID": 1}], )" + lever), "lifts[0].at",
         "a cell no car starts on"},
        {WithLifts(R"("cars": [{"at": [4, 1]}], )" + lift + ", " + lever), "switches[0].at",
         "a cell no car starts on"},
        {WithLifts(R"("lifts": [{"at": [0, 1], "groupID": 1}, {"at": [0, 1], "groupID": 1}], )" +
                   lever),
         "lifts[1].at", "without another board, lift or switch"},
        {WithLifts(lift + R"(, "switches": [{"at": [0, 1], "groupID": 1}])"), "switches[0].at",
         "without another board, lift or switch"},
        {WithLifts(R"("boards": [[0, 1]], )" + lift + ", " + lever), "lifts[0].at",
         "without another board"},
        // Every lift has a switch of its group and every switch a lift.
        {WithLifts(lift), "lifts[0].groupID", "group 1 has no switch"},
        {WithLifts(lever), "switches[0].groupID", "group 1 has no lift"},
        {WithLifts(R"("lifts": [{"at": [0, 1], "groupID": 2}], )" + lever), "lifts[0].groupID",
         "group 2 has no switch"},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        EXPECT_FALSE(qt::ParseLevelFile(Json::parse(c.text), "lifts.json").has_value()) << c.text;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                                 std::string("lifts.json: ") + c.place + ": expected "))
            << c.text;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.expected)) << c.text;
    }
}

TEST(LiftEntriesTest, LiftsAndSwitchesAreReadWithTheirCellsAndGroups) {
    testing_support::LogCapture log;
    const std::optional<LevelFile> level = qt::ParseLevelFile(
        Json::parse(WithLifts(R"("lifts": [{"at": [0, 1], "groupID": 3}, {"at": [0, 0]}],
                                 "switches": [{"at": [4, 1], "groupID": 3}, {"at": [4, 0]}],
                                 "stars": [[0, 1]])")),
        "lifts.json");
    ASSERT_TRUE(level.has_value());
    EXPECT_TRUE(log.lines().empty());
    // Asserted before the lookups below read through the pointer, since a cell without a lift
    // gives null.
    ASSERT_NE(level->FindLift(0, 1), nullptr);
    EXPECT_EQ(level->FindLift(0, 1)->groupID, 3);
    // The second lift and the second switch both leave the group out, so they meet in group 0 and
    // the rule that groups have both sides still holds.
    EXPECT_EQ(level->FindLift(0, 0)->groupID, 0);  // group 0 unless told
    EXPECT_EQ(level->FindSwitch(4, 1)->groupID, 3);
    // Each lookup searches its own kind only: the switch's cell has no lift and the lift's cell no
    // switch.
    EXPECT_EQ(level->FindLift(4, 1), nullptr);
    EXPECT_EQ(level->FindSwitch(0, 1), nullptr);
}

TEST(LevelStarsTest, StarsLieOnRoadTilesOneToACell) {
    struct Case {
        const char* stars;
        const char* place;     // of the fault, or null for a good entry
        const char* expected;  // what the fault line asks for
    };
    const Case cases[] = {
        {R"([[2, 1], [1, 1]])", nullptr, nullptr},
        {R"([])", nullptr, nullptr},
        {R"({"at": [2, 1]})", "stars", "a list of cells"},
        {R"([[2, 1.5]])", "stars[0]", "two whole numbers"},
        {R"([[2, 9]])", "stars[0]", "a cell of the board"},
        {R"([[0, 1]])", "stars[0]", "a road tile"},  // a plain tile
        {R"([[3, 1]])", "stars[0]", "a road tile"},  // no tile at all
        {R"([[2, 1], [2, 1]])", "stars[1]", "without another star"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        const Json text = Json::parse(std::string(R"({"lines": ["P . S0 . .", "P C1 S1 . ."],)") +
                                      R"("stars": )" + c.stars + "}");
        testing_support::LogCapture log;
        const std::optional<qt::LevelFile> level = qt::ParseLevelFile(text, "stars.json");
        // A case without a place is a good entry: it has to be read in full, and the fault checks
        // below do not apply to it.
        if (c.place == nullptr) {
            ASSERT_TRUE(level.has_value());
            // Counts against the JSON itself, so an entry dropped without a word would show.
            EXPECT_EQ(level->stars.size(), text["stars"].size());
            continue;
        }
        EXPECT_FALSE(level.has_value());
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                                 std::string("stars.json: ") + c.place + ": expected "));
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.expected));
    }
}

TEST(LevelTutorialFileTest, TargetsAreRoadCellsWithWholeNumbers) {
    struct Case {
        const char* tutorial;
        const char* place;  // of the fault, or null for a good entry
        const char* expected;
    };
    // A target names two cells, gridX with gridY and conditionGridX with conditionGridY, and both
    // must be road. A coordinate that is missing or not whole is reported under its own name,
    // whereas a cell off the board or off the road is reported for the pair.
    const Case cases[] = {
        {R"([{"gridX": 2, "gridY": 1, "conditionGridX": 2, "conditionGridY": 0}])", nullptr,
         nullptr},
        {R"([])", nullptr, nullptr},
        {R"({"gridX": 2})", "tutorial", "a list of"},
        {R"([[2, 1, 2, 0]])", "tutorial[0]", "{\"gridX\""},
        {R"([{"gridX": 2, "gridY": 1, "conditionGridX": 2}])", "tutorial[0].conditionGridY",
         "a whole number"},
        {R"([{"gridX": 2, "gridY": 1.5, "conditionGridX": 2, "conditionGridY": 0}])",
         "tutorial[0].gridY", "a whole number"},
        {R"([{"gridX": 2, "gridY": 1, "conditionGridX": 2, "conditionGridY": 0, "delay": 3}])",
         "tutorial[0].delay", "one of the fields"},
        {R"([{"gridX": 2, "gridY": 7, "conditionGridX": 2, "conditionGridY": 0}])",
         "tutorial[0] gridX, gridY", "a cell of the board"},
        {R"([{"gridX": 0, "gridY": 1, "conditionGridX": 2, "conditionGridY": 0}])",
         "tutorial[0] gridX, gridY", "a road tile"},
        {R"([{"gridX": 2, "gridY": 1, "conditionGridX": 1, "conditionGridY": 0}])",
         "tutorial[0] conditionGridX, conditionGridY", "a road tile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorial);
        const Json text = Json::parse(R"({"lines": ["P . S0 . P", "P . S1 . P"], "tutorial": )" +
                                      std::string(c.tutorial) + "}");
        testing_support::LogCapture log;
        const std::optional<qt::LevelFile> level = qt::ParseLevelFile(text, "tutorial.json");
        if (c.place == nullptr) {
            ASSERT_TRUE(level.has_value());
            // The number of targets comes from the JSON, so a target lost in reading would show.
            EXPECT_EQ(level->tutorial.size(), text["tutorial"].size());
            continue;
        }
        EXPECT_FALSE(level.has_value());
        EXPECT_TRUE(
            log.Contains(platform::LogLevel::Error,
                         std::string("tutorial.json: ") + c.place + ": expected " + c.expected));
    }
}

// Cars are placed on their cell facing the side they drive to, so that side must be one of
// the two its tile's road joins.
TEST(LevelFileTest, ACarFacesOneOfTheRoadEndsOfItsTile) {
    struct Case {
        const char* tile;
        const char* facing;
        const char* ends;  // what the fault asks for, or null when the car is accepted
    };
    // Each turn moves both ends of a tile a quarter round, in the order -z, -x, +z, +x. C0 joins
    // -z and +x; one turn makes that -x and -z for C1, the next +z and -x for C2, the next +x and
    // +z for C3. A straight tile comes back to the same two ends after two turns, so S1 and S3
    // accept the same facings.
    const Case cases[] = {
        {"S0", "+z", nullptr},
        {"S0", "-z", nullptr},
        {"S0", "+x", "\"-z\" or \"+z\", got \"+x\""},
        {"S0", "-x", "\"-z\" or \"+z\", got \"-x\""},
        {"S1", "+x", nullptr},
        {"S3", "-x", nullptr},
        {"S1", "+z", "\"-x\" or \"+x\", got \"+z\""},
        {"C0", "+x", nullptr},
        {"C0", "-z", nullptr},
        {"C0", "+z", "\"-z\" or \"+x\", got \"+z\""},
        {"C1", "-x", nullptr},
        {"C1", "+x", "\"-x\" or \"-z\", got \"+x\""},
        {"C2", "+z", nullptr},
        {"C2", "-z", "\"+z\" or \"-x\", got \"-z\""},
        {"C3", "+x", nullptr},
        {"C3", "-x", "\"+x\" or \"+z\", got \"-x\""},
    };
    for (const Case& c : cases) {
        // The tile under test stands in column 1 beside the start tile in column 2, so the car
        // does not clash with the player's cell and any turn of the tile is allowed.
        const std::string text = std::string(R"({"lines": [". )") + c.tile +
                                 R"( S0 . ."], "cars": [{"at": [1, 0], "facing": ")" + c.facing +
                                 R"("}]})";
        if (c.ends == nullptr) {
            LogCapture log;
            const std::optional<LevelFile> level = qt::ParseLevelFile(Json::parse(text), "ok.json");
            ASSERT_TRUE(level.has_value()) << text;
            EXPECT_TRUE(log.lines().empty()) << text;
            continue;
        }
        // The fault names both ends the car could face and the facing it was given.
        ExpectFault(text, "cars[0].facing",
                    std::string("a way along the road of its tile, ") + c.ends);
    }
    // Facing +z unless told: across a road along x that is a fault too.
    ExpectFault(R"({"lines": [". S1 S0 . ."], "cars": [{"at": [1, 0]}]})", "cars[0].facing",
                "got \"+z\"");
}

// Whole numbers are checked as written, before they become the game's integers, so that a
// number past 32 bits cannot wrap round into a cell, a column or a group.
TEST(LevelFileTest, NumbersOutOfRangeAreFaultsNotOtherValues) {
    // Cut to 32 bits, 4294967298 would become 2, and column 2 is road on all three lines; (1, 2)
    // is road as well. A number that wrapped round would therefore give a good level, and the test
    // would notice.
    const std::string board = R"("lines": [". . S0 . .", ". . S0 . .", ". S0 S0 S0 ."])";
    // The switch is in group 0 because 4294967296 cut to 32 bits is 0: a wrapped group would find
    // this partner and be accepted.
    const std::string lever = R"("switches": [{"at": [3, 2], "groupID": 0}])";
    struct Case {
        std::string text;
        const char* place;
        const char* expected;
    };
    // In [1, -4294967294] the line would wrap to 2, and [1, 2] is a road tile.
    // 18446744073709551615 is the largest unsigned 64-bit number and still counts as whole, so it
    // is refused for its cell; one more makes it a fraction and changes the message. The group
    // 2147483648 is just one above the largest accepted, and the offset 1e300 fits a double but
    // not a cell.
    const Case cases[] = {
        {"{" + board + R"(, "cars": [{"at": [4294967298, 1]}]})", "cars[0].at",
         "got [4294967298, 1]"},
        {"{" + board + R"(, "cars": [{"at": [1, -4294967294]}]})", "cars[0].at",
         "got [1, -4294967294]"},
        {"{" + board + R"(, "stars": [[18446744073709551615, 1]]})", "stars[0]",
         "a cell of the board"},
        // Past 64 bits a number is read as a fraction.
        {"{" + board + R"(, "stars": [[18446744073709551616, 1]]})", "stars[0]",
         "two whole numbers"},
        {"{" + board + R"(, "sign": [0, 4294967296]})", "sign", "a cell of the board"},
        {"{" + board + R"(, "lifts": [{"at": [1, 2], "groupID": 4294967296}], )" + lever + "}",
         "lifts[0].groupID", "a whole number from 0 up to 2147483647"},
        {"{" + board + R"(, "lifts": [{"at": [1, 2], "groupID": 2147483648}], )" + lever + "}",
         "lifts[0].groupID", "a whole number from 0 up to 2147483647"},
        {"{" + board + R"(, "gate": {"column": 4294967298}})", "gate.column", "a column 0..4"},
        {"{" + board +
             R"(, "tutorial": [{"gridX": 4294967298, "gridY": 1, "conditionGridX": 2,
                                "conditionGridY": 0}]})",
         "tutorial[0] gridX, gridY", "got [4294967298, 1]"},
        {"{" + board + R"(, "stations": [{"at": [0, 0], "offset": [1e300, 0]}]})",
         "stations[0].offset", "within the cell"},
    };
    for (const Case& c : cases) {
        ExpectFault(c.text, c.place, c.expected);
    }
    // The largest group a lift may have still reads.
    const std::optional<LevelFile> level =
        qt::ParseLevelFile(Json::parse("{" + board +
                                       R"(, "lifts": [{"at": [1, 2], "groupID": 2147483647}],
                         "switches": [{"at": [3, 2], "groupID": 2147483647}]})"),
                           "ok.json");
    ASSERT_TRUE(level.has_value());
    // The limit itself is allowed, which together with 2147483648 being refused fixes the border
    // exactly.
    EXPECT_EQ(level->FindLift(1, 2)->groupID, 2147483647);
}

// Each entry of a list is checked whole: fixing one fault must not reveal the next.
TEST(LevelFileTest, EveryFaultOfAnEntryIsReported) {
    // Has plain tiles at (0, 0) and (0, 2), a curve at (1, 1) and the start at (2, 0), so an entry
    // can be wrong in its cell and in its other fields at once.
    const std::string board = R"("lines": ["P . S0 . .", ". C0 S0 . .", "P . S0 . ."])";
    struct Case {
        std::string entries;
        // Every pair must turn up as a line of its own, in any order.
        std::vector<std::pair<const char*, const char*>> faults;  // place, expectation
    };
    const Case cases[] = {
        {R"("cars": [{"at": [9, 1], "facing": "up", "speed": 2}])",
         {{"cars[0].at", "a cell of the board"},
          {"cars[0].facing", "\"+z\", \"+x\", \"-z\" or \"-x\""},
          {"cars[0].speed", "one of the fields"}}},
        {R"("cars": [{"at": [2, 0], "facing": "+x"}])",
         {{"cars[0].at", "other than the start"}, {"cars[0].facing", "a way along the road"}}},
        {R"("cars": [{"facing": 7}])",
         {{"cars[0].at", "the car's cell"}, {"cars[0].facing", "\"+z\""}}},
        {R"("stations": [{"at": [2, 0], "offset": [0.6, 0], "size": 1}])",
         {{"stations[0].at", "other than the start"},
          {"stations[0].offset", "within the cell"},
          {"stations[0].size", "one of the fields"}}},
        {R"("stars": [[0, 0], [0, 0]])",
         {{"stars[0]", "a road tile"}, {"stars[1]", "a road tile"}}},
        {R"("boards": [[2, 0]], "cars": [{"at": [1, 1], "facing": "+x"}], "stars": [])",
         {{"boards[0]", "a cell no car starts on"}}},
        {R"("boards": [[0, 0]])", {{"boards[0]", "a road tile"}}},
        {R"("lifts": [{"at": [0, 0], "groupID": -1, "kind": 2}],
            "switches": [{"at": [1, 1], "groupID": 0}])",
         {{"lifts[0].at", "a road tile"},
          {"lifts[0].groupID", "a whole number from 0 up"},
          {"lifts[0].kind", "one of the fields"}}},
        {R"("lifts": [{"at": [2, 0]}], "switches": [{"at": [1, 1]}])",
         {{"lifts[0].at", "a cell no car starts on"}}},
        {R"("tutorial": [{"gridX": 1.5, "gridY": "one", "conditionGridX": 2}])",
         {{"tutorial[0].gridX", "a whole number"},
          {"tutorial[0].gridY", "a whole number"},
          {"tutorial[0].conditionGridY", "a whole number"}}},
        {R"("tutorial": [{"gridX": 0, "gridY": 0, "conditionGridX": 4, "conditionGridY": 9}])",
         {{"tutorial[0] gridX, gridY", "a road tile"},
          {"tutorial[0] conditionGridX, conditionGridY", "a cell of the board"}}},
        {R"("gate": {"column": 0, "row": 1})",
         {{"gate.row", "one of the fields"}, {"gate", "road tiles"}}},
    };
    for (const Case& c : cases) {
        const std::string text = "{" + board + ", " + c.entries + "}";
        // The text is parsed anew for each expected fault, as ExpectFault looks for one line at a
        // time.
        for (const auto& [place, expected] : c.faults) {
            ExpectFault(text, place, expected);
        }
    }
}

TEST(LevelFileTest, ALevelHasAtMost200Lines) {
    // Builds a level whose lines are all the same good straight road, so that the number of lines
    // is the only thing that can be wrong with it.
    const auto levelOf = [](int lineCount) {
        Json lines = Json::array();
        for (int i = 0; i < lineCount; ++i) {
            lines.push_back("P . S0 . P");
        }
        return Json{{"lines", lines}};
    };
    LogCapture log;
    const std::optional<LevelFile> longest = qt::ParseLevelFile(levelOf(200), "long.json");
    ASSERT_TRUE(longest.has_value());
    // Exactly 200 lines are still accepted and all are kept, so the limit includes its own value.
    EXPECT_EQ(longest->lines.size(), 200u);
    EXPECT_TRUE(log.lines().empty());

    // ExpectFault takes text, hence the dump. The message gives the real count, for one line too
    // many as for a hundred times the limit.
    ExpectFault(levelOf(201).dump(), "lines", "at most 200 lines, got 201");
    ExpectFault(levelOf(20000).dump(), "lines", "at most 200 lines, got 20000");
}

// Level files come from outside: only a regular file up to the documented size is read, and
// anything else is a fault naming the file, never a crash or a hang.
TEST(LevelFileTest, OnlyRegularFilesOfAtMost256KiBAreRead) {
    testing_support::TempFolder folder;
    const std::filesystem::path dir = folder.path();
    const std::string good = R"({"lines": ["P . S0 . P"]})";
    testing_support::WriteFile(dir / "good.json", good);
    std::filesystem::create_directory(dir / "folder.json");
    // Opening a FIFO for reading waits for a writer, and none ever comes here. The kind of file
    // has to be found out before such an open, or the test would hang.
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    // Reading /dev/zero never reaches an end, so this file too must be refused by its kind and not
    // by its size. It is reached through a link, as good.json is by link.json: what counts is the
    // file a link leads to, not the link.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
    std::filesystem::create_symlink(dir / "good.json", dir / "link.json");
    // Blanks after the object keep it valid JSON: only the size is wrong.
    testing_support::WriteFile(dir / "large.json",
                               good + std::string(LevelFile::kMaxFileBytes - good.size() + 1, ' '));
    // Padded to exactly kMaxFileBytes, while large.json is one byte longer, so the two stand on
    // either side of the limit of 262144 bytes, which is 256 * 1024.
    testing_support::WriteFile(dir / "largest.json",
                               good + std::string(LevelFile::kMaxFileBytes - good.size(), ' '));
    // 1e400 is too big for a double, so the file fails as JSON before its fields are looked at.
    // The 1e300 of the range test does fit and gets as far as the offset check.
    testing_support::WriteFile(dir / "huge_number.json",
                               R"({"lines": ["P . S0 . P"], "stations": [{"at": [0, 0],
                                   "offset": [1e400, 0]}]})");

    struct Case {
        const char* name;
        const char* reason;  // in the error line, or null when the file reads
    };
    // The three files that read differ in how they are reached and in size but hold the same
    // level. Each of the others has a single reason to be refused, which the line must name.
    const Case cases[] = {
        {"good.json", nullptr},
        {"link.json", nullptr},
        {"largest.json", nullptr},
        {"folder.json", "could not read the level file: it is a folder"},
        {"fifo.json", "could not read the level file: it is a FIFO"},
        {"zero.json", "could not read the level file: it is a device"},
        {"large.json", "could not read the level file: it is larger than 262144 bytes"},
        {"missing.json", "could not read the level file: it does not exist"},
        {"huge_number.json", "JSON that cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The name is passed beside the path and is what the error line starts with, so the
        // temporary folder does not appear in the expected text.
        const std::optional<LevelFile> level = qt::ReadLevelFile(dir / c.name, c.name);
        if (c.reason == nullptr) {
            EXPECT_TRUE(level.has_value());
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        EXPECT_FALSE(level.has_value());
        // A missing or unreadable file is an error line and an empty result like any other fault,
        // so the caller has one way to find out.
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(c.name) + ": " + c.reason));
    }
}

}  // namespace
