/*
 * Checks which folder the game's data goes to for different values of HOME and XDG_DATA_HOME. Each
 * test sets both variables through scoped overrides, so the result does not depend on the
 * machine's own environment.
 */
#include "platform/prefs/data_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/prefs/env_override.h"

namespace platform {
namespace {

using prefs_testing::EnvOverride;

TEST(DataFolderTest, FollowsXdgDataHomeOnlyWhenAbsolute) {
    struct Case {
        const char* name;
        std::optional<std::string> dataHome;
        std::string expected;
    };
    const Case cases[] = {
        {"absolute XDG_DATA_HOME", "/srv/data", "/srv/data/quarterturn"},
        {"XDG_DATA_HOME with a trailing slash", "/srv/data/", "/srv/data/quarterturn"},
        {"XDG_DATA_HOME unset", std::nullopt, "/home/player/.local/share/quarterturn"},
        {"XDG_DATA_HOME empty", "", "/home/player/.local/share/quarterturn"},
        {"XDG_DATA_HOME relative", "data", "/home/player/.local/share/quarterturn"},
    };
    // HOME stays fixed for the whole table, while the inner override is undone after each case.
    const EnvOverride home("HOME", "/home/player");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EnvOverride dataHome("XDG_DATA_HOME", c.dataHome);
        // Normalizing first keeps a difference in path spelling, as a trailing slash may cause,
        // from failing the comparison.
        EXPECT_EQ(DefaultDataFolder().lexically_normal(), std::filesystem::path(c.expected));
    }
}

TEST(DataFolderTest, WithoutHomeStillGivesAnAbsoluteFolder) {
    const EnvOverride dataHome("XDG_DATA_HOME", std::nullopt);
    const EnvOverride home("HOME", std::nullopt);

    // With neither variable to build on, only the last component and absoluteness are fixed; the
    // parent is left open.
    const std::filesystem::path folder = DefaultDataFolder();
    EXPECT_EQ(folder.filename(), "quarterturn");
    EXPECT_TRUE(folder.is_absolute()) << folder;
}

}  // namespace
}  // namespace platform
