// The level file's decoys: road tiles put there to mislead, which the level checker
// leaves unflagged.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/world/level_file.h"
#include "platform/core/json.h"
#include "testing/log_capture.h"

namespace {

using platform::Json;
using qt::LevelFile;

constexpr const char* kBoard = R"("lines": ["P . S0 . P", "S1 . S1 C0 P", "P . S0 . P"])";

// The argument is a whole "decoys" member without outer braces, because it is pasted behind the
// board's lines into one object.
std::optional<LevelFile> Parse(const std::string& decoys) {
    return qt::ParseLevelFile(Json::parse("{" + std::string(kBoard) + ", " + decoys + "}"),
                              "decoys.json");
}

TEST(DecoyEntriesTest, DecoysAreRoadTilesListedOnce) {
    const std::optional<LevelFile> level = Parse(R"("decoys": [[0, 1], [3, 1]])");
    ASSERT_TRUE(level.has_value());
    ASSERT_EQ(level->decoys.size(), 2u);
    EXPECT_EQ(level->decoys[1].column, 3);
    EXPECT_EQ(level->decoys[1].line, 1);

    struct Case {
        const char* decoys;
        const char* error;
    };
    const Case refused[] = {
        {R"("decoys": [[1, 1]])", "decoys[0]: expected a road tile"},
        {R"("decoys": [[0, 1], [0, 1]])", "decoys[1]: expected a cell not already marked"},
        {R"("decoys": [[5, 1]])", "decoys[0]"},
        {R"("decoys": {"at": [0, 1]})", "decoys: expected a list of cells"},
    };
    // One bad decoy refuses the whole level, so Parse gives nothing back. The capture is made anew
    // for each case, so an earlier message cannot satisfy a later check.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.decoys);
        testing_support::LogCapture log;
        EXPECT_FALSE(Parse(c.decoys).has_value());
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.error));
    }
}

}  // namespace
