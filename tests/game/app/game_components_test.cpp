#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/actors/road.h"
#include "game/game_setup.h"
#include "platform/core/component_registry.h"

namespace qt {
namespace {

// Every name in the table makes a component, no name comes twice, and a tile kind shows
// tools the very name templates give it (a new kind without a name of its own would
// pass for a plain "Road").
TEST(GameComponentsTest, EveryNameMakesItsComponentAndTilesKeepTheirNames) {
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Get();
    RegisterGameComponents(registry);
    std::set<std::string> seen;
    int tiles = 0;
    for (std::string_view name : GameComponentNames()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(seen.insert(std::string(name)).second) << "named twice";
        std::unique_ptr<platform::Component> made = registry.Make(name);
        ASSERT_NE(made, nullptr);
        if (const auto* tile = dynamic_cast<const Road*>(made.get())) {
            EXPECT_EQ(tile->KindName(), name);
            ++tiles;
        }
    }
    EXPECT_EQ(tiles, 5);  // Road, LeadOut, Board, Elevator, ElevatorHandle
}

}  // namespace
}  // namespace qt
