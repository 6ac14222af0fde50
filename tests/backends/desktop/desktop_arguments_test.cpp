/*
 * Runs a table of command lines through desktop::ParseDesktopArguments and compares what comes
 * back with what each row expects. Accepted rows check the window size and the frame count;
 * rejected rows check that the error stream carries the usage text. Some rows depend on the file
 * system, since a levels folder has to exist while a data folder need not.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "backends/desktop/desktop_app.h"

namespace {

TEST(DesktopArgumentsTest, ReadsTheWindowsCommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        bool accepted;
        int width;
        int height;
        int frames;
    };
    // Zero in an accepted row means the option was not given: "--frames 120" alone leaves width
    // and height at 0. The numbers in a rejected row are never compared.
    const std::vector<Case> cases = {
        {{}, true, 0, 0, 0},
        {{"--window", "360x640"}, true, 360, 640, 0},
        {{"--window", "360x640", "--frames", "1"}, true, 360, 640, 1},
        {{"--frames", "120"}, true, 0, 0, 120},
        {{"--frames", "0"}, false, 0, 0, 0},
        {{"--frames", "-3"}, false, 0, 0, 0},
        {{"--frames", "2x"}, false, 0, 0, 0},
        {{"--frames", "99999999999999"}, false, 0, 0, 0},
        {{"--frames"}, false, 0, 0, 0},
        {{"--window", "89x160"}, false, 0, 0, 0},
        {{"--window", "360x"}, false, 0, 0, 0},
        {{"--headless"}, false, 0, 0, 0},
        // A folder that is no folder would quietly mean the player's own, or no levels.
        {{"--data-dir", ""}, false, 0, 0, 0},
        {{"--data-dir", "/nonexistent/quarterturn-data"}, true, 0, 0, 0},
        {{"--levels", ""}, false, 0, 0, 0},
        {{"--levels", "/nonexistent"}, false, 0, 0, 0},
        {{"--levels", "/dev/null"}, false, 0, 0, 0},
        {{"--levels", "/tmp"}, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        const auto options = desktop::ParseDesktopArguments(c.arguments, err);
        std::string line;
        for (const std::string& word : c.arguments) {
            line += word + " ";
        }
        // The joined words and the parser's own message name the failing row; a mismatch here ends
        // the test, so later rows do not run.
        ASSERT_EQ(options.has_value(), c.accepted) << line << err.str();
        if (!options) {
            EXPECT_NE(err.str().find("usage:"), std::string::npos) << line;
            continue;
        }
        EXPECT_EQ(options->width, c.width) << line;
        EXPECT_EQ(options->height, c.height) << line;
        EXPECT_EQ(options->frames, c.frames) << line;
    }
}

}  // namespace
