/*
 * Drives the pick-up component directly, without a running level, to pin down how it takes its
 * type from settings, what a pose reset restores, and how a JSON description builds a tile with
 * children. Configure is fed hand-made settings, while the reset test writes blackboard keys,
 * calls UpdatePose and reads the same keys back. The last test goes through the component
 * registry, so the game's component names have to be registered before the description is
 * instantiated.
 */
#include "game/actors/props.h"

#include <gtest/gtest.h>

#include "game/actors/crash_info.h"
#include "game/actors/road.h"
#include "game/actors/vehicle_counter.h"
#include "game/behaviour/road_state.h"
#include "game/game_setup.h"
#include "platform/core/component_registry.h"
#include "platform/core/component_settings.h"
#include "platform/core/json.h"
#include "platform/core/resources.h"
#include "testing/log_capture.h"
#include "tile_fixture.h"

namespace tiles_testing {
namespace {

using qt::BBKey;
using qt::Props;
using qt::PropsType;
using qt::RoadState;

class PropsTest : public TileTest {};

// Star is the value that survives whenever the setting can't be used. A missing key is silent, but
// an unknown number such as 7 or an unknown name such as "Moon" also has to leave a warning that
// mentions the key.
TEST_F(PropsTest, PropsTypeIsReadByNumberOrNameAndStaysAStarOtherwise) {
    struct Case {
        platform::Json settings;
        PropsType type;
        bool warns;
    };
    const Case cases[] = {
        {platform::Json::object(), PropsType::Star, false},
        {{{"propsType", 0}}, PropsType::None, false},
        {{{"propsType", 1}}, PropsType::Star, false},
        {{{"propsType", "None"}}, PropsType::None, false},
        {{{"propsType", "Star"}}, PropsType::Star, false},
        {{{"propsType", 7}}, PropsType::Star, true},
        {{{"propsType", "Moon"}}, PropsType::Star, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.dump());
        // Created anew for each row, so that a warning logged for one row can't satisfy the check
        // of the next.
        testing_support::LogCapture log;
        GameObject* object = GameObject::Create("Star");
        Props& props = object->AddComponent<Props>();
        props.Configure(platform::ComponentSettings(c.settings, *object, *object, "test"));
        EXPECT_EQ(props.propsType, c.type);
        EXPECT_EQ(log.Contains(platform::LogLevel::Warning, "propsType"), c.warns);
    }
}

// The heights bracket the limit between the two road states: -0.005 still counts as road level and
// gives ElevatorRise, while -0.02 already counts as sunk and gives ElevatorFall.
TEST_F(PropsTest, APoseResetClearsThePickUpsRequestsAndKeepsOneCrashRecord) {
    struct Case {
        float height;
        RoadState state;
    };
    const Case cases[] = {{0.0f, RoadState::ElevatorRise},
                          {-0.005f, RoadState::ElevatorRise},
                          {-0.02f, RoadState::ElevatorFall},
                          {-1.0f, RoadState::ElevatorFall}};
    GameObject* object = GameObject::Create("Star");
    Props& props = object->AddComponent<Props>();
    props.Init();
    props.UpdatePose();
    // The record and its address are taken once, before the loop. Comparing against that pointer
    // after each reset shows that the reset empties the existing record instead of replacing it,
    // so code holding the pointer stays valid.
    auto& record = props.GetBBValue<qt::BBValue_Object>(BBKey::CrashInfo);
    qt::CrashInfo* crash = record.Get<qt::CrashInfo>();
    ASSERT_NE(crash, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // The height has to be in place before UpdatePose, which derives the road state from it.
        object->transform().set_position({1.5f, c.height, 1.5f});
        SetKey(props, BBKey::Busy, true);
        SetKey(props, BBKey::Press, true);
        SetKey(props, BBKey::JumpUp, true);
        SetKey(props, BBKey::Touch, true);
        // Any component would do here; the star itself merely gives the reset a non-null collider
        // to clear.
        crash->m_Collider = &props;
        props.UpdatePose();
        EXPECT_FALSE(Key(props, BBKey::Busy));
        EXPECT_FALSE(Key(props, BBKey::Press));
        EXPECT_FALSE(Key(props, BBKey::JumpUp));
        EXPECT_TRUE(Key(props, BBKey::Touch));  // a waiting tap survives the reset
        EXPECT_EQ(props.GetBBValue<qt::BBValue_Int>(BBKey::RoadState).value,
                  static_cast<int>(c.state));
        EXPECT_EQ(record.Get<qt::CrashInfo>(), crash);
        EXPECT_FALSE(crash->m_Collider);
    }
}

TEST_F(PropsTest, TemplatesNameTheTileComponents) {
    // The description refers to components by type name, so they must be registered before it is
    // instantiated.
    qt::RegisterGameComponents(platform::ComponentRegistry::Get());
    const platform::Json tile = platform::Json::parse(R"({
        "name": "RoadTile", "position": [1.5, 0, 2.5],
        "components": [ { "type": "BoxCollider" }, { "type": "Road" } ],
        "children": [
            { "name": "Counter",
              "components": [ { "type": "BoxCollider", "isTrigger": true },
                              { "type": "VehicleCounter" } ] },
            { "name": "Star", "components": [ { "type": "Props", "propsType": "None" } ] }
        ] })");
    GameObject* object = platform::InstantiateDescription(tile, "tile test", nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<qt::Road>(), nullptr);
    EXPECT_NE(object->transform().Find("Counter")->gameObject().GetComponent<qt::VehicleCounter>(),
              nullptr);
    Props* star = object->transform().Find("Star")->gameObject().GetComponent<Props>();
    ASSERT_NE(star, nullptr);
    // "None" differs from the default Star, so this also proves that the setting in the
    // description reached the component.
    EXPECT_EQ(star->propsType, PropsType::None);
}

}  // namespace
}  // namespace tiles_testing
