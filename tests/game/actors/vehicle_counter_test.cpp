/*
 * Checks how a tile's list of cars follows colliders that come and go in its trigger volume. The
 * tests move, switch off or destroy cars, run a frame, then read the list back through the static
 * VehicleCounter calls, which take the tile and not the counter. The frame between a change and
 * its check is needed because the list follows contacts, not positions. The list itself is held by
 * the tile under BBKey::RoadOnVehicles, so a test can also plant a foreign object or a stale
 * handle there.
 */
#include "game/actors/vehicle_counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/vehicles/vehicle.h"
#include "platform/core/resources.h"
#include "tile_fixture.h"

namespace tiles_testing {
namespace {

using qt::BBKey;
using qt::Vehicle;
using qt::VehicleCounter;
using qt::VehicleList;

// The tiles here stand at 6.5 or less on both axes, so a car at 40.5 overlaps no counting volume.
constexpr Vector3 kFarAway(40.5f, 0.0f, 40.5f);

class VehicleCounterTest : public TileTest {
  protected:
    // A car with its body collider on its own object, parked away from every tile.
    Vehicle& MakeCar(const char* name = "Car") {
        // The car is not passed to Assemble, so the driver does not run its tree and it stays
        // where MoveTo puts it.
        GameObject* car = GameObject::Create(name);
        car->transform().set_position(kFarAway);
        car->AddComponent<platform::BoxCollider>().set_size({0.4f, 0.3f, 0.8f});
        return car->AddComponent<Vehicle>();
    }
    // Sets the position at once, without passing through the space between; the list is expected
    // to change only after the next Frame.
    static void MoveTo(qt::Actor& actor, Vector3 position) {
        actor.transform().set_position(position);
    }
    // The tile's list as the vehicles in it, in order; empty when there is none.
    static std::vector<Vehicle*> Counted(qt::Actor& tile) {
        std::vector<Vehicle*> vehicles;
        // A missing list and an empty one give the same result, so tests that must tell them apart
        // call GetVehicles themselves. Handles are copied without a filter, so a stale one would
        // show up as an extra element.
        if (const VehicleList* list = VehicleCounter::GetVehicles(tile)) {
            for (const platform::Ref<Vehicle>& vehicle : *list) {
                vehicles.push_back(vehicle.get());
            }
        }
        return vehicles;
    }
    using Cars = std::vector<Vehicle*>;
};

TEST_F(VehicleCounterTest, CarsAreListedWhileInsideTheTilesVolume) {
    qt::Road& tile = MakeRoad({1.5f, 0.0f, 1.5f});
    Vehicle& first = MakeCar("First");
    Vehicle& second = MakeCar("Second");
    Frame();
    EXPECT_EQ(Counted(tile), Cars{});
    EXPECT_FALSE(VehicleCounter::HasVehicles(tile));

    // The tile's volume is 0.9 deep around z 1.5, so it spans 1.05 to 1.95. The car is 0.8 long
    // and at z 1.3 covers 0.9 to 1.7: sticking out over the edge is enough overlap to be listed.
    MoveTo(first, {1.5f, 0.0f, 1.3f});
    Frame();
    EXPECT_EQ(Counted(tile), Cars{&first});
    EXPECT_TRUE(VehicleCounter::HasVehicles(tile));
    const VehicleList* list = VehicleCounter::GetVehicles(tile);

    // At z 1.9 this car covers 1.5 to 2.3 and overlaps as well. It comes in second and must stand
    // second in the list.
    MoveTo(second, {1.5f, 0.0f, 1.9f});
    Frame();
    EXPECT_EQ(Counted(tile), (Cars{&first, &second}));

    MoveTo(first, kFarAway);
    Frame();
    EXPECT_EQ(Counted(tile), Cars{&second});
    MoveTo(second, {9.5f, 0.0f, 1.5f});
    Frame();
    EXPECT_EQ(Counted(tile), Cars{});
    EXPECT_FALSE(VehicleCounter::HasVehicles(tile));
    // One list for the tile's whole life.
    EXPECT_EQ(VehicleCounter::GetVehicles(tile), list);
}

TEST_F(VehicleCounterTest, ACarIsListedOnceWhateverNumberOfItsCollidersEnter) {
    qt::Road& tile = MakeRoad({1.5f, 0.0f, 1.5f});
    Vehicle& car = MakeCar();
    // A second collider on the car's own object; a trigger child without a car of its own.
    car.gameObject().AddComponent<platform::BoxCollider>().set_size({0.2f, 0.2f, 0.2f});
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->transform().SetParent(&car.transform(), false);
    auto& trigger = sensor->AddComponent<platform::BoxCollider>();
    trigger.set_isTrigger(true);
    // The car moves in only now, with three colliders attached, so all of them start to overlap in
    // the same frame and must still give one entry.
    MoveTo(car, {1.5f, 0.0f, 1.5f});
    Frame();
    EXPECT_EQ(Counted(tile), Cars{&car});
}

TEST_F(VehicleCounterTest, CollidersWithoutACarAndCountersWithoutATileAreIgnored) {
    qt::Road& tile = MakeRoad({1.5f, 0.0f, 1.5f});
    GameObject* crate = GameObject::Create("Crate");
    crate->AddComponent<platform::BoxCollider>();
    crate->AddComponent<qt::Road>();  // an actor, but not a car
    crate->transform().set_position({1.5f, 0.0f, 1.5f});

    // A loose counting volume with no actor above it, with a car driving through.
    GameObject* loose = GameObject::Create("LooseCounter");
    // No tile stands on this cell, so the counter has nowhere to keep a list.
    loose->transform().set_position({5.5f, 0.0f, 5.5f});
    loose->AddComponent<platform::BoxCollider>().set_isTrigger(true);
    loose->AddComponent<VehicleCounter>();
    Vehicle& car = MakeCar();
    MoveTo(car, {5.5f, 0.0f, 5.5f});
    Frame();
    // Leaving is tried as well as entering, since both have to cope with a counter that has no
    // tile.
    MoveTo(car, kFarAway);
    Frame();
    EXPECT_EQ(Counted(tile), Cars{});
    EXPECT_FALSE(VehicleCounter::HasVehicles(tile));
}

TEST_F(VehicleCounterTest, ACarThatIsDisabledOrDestroyedInsideLeavesTheList) {
    enum class Gone { ColliderDisabled, ObjectDeactivated, ObjectDestroyed };
    for (Gone gone : {Gone::ColliderDisabled, Gone::ObjectDeactivated, Gone::ObjectDestroyed}) {
        SCOPED_TRACE(static_cast<int>(gone));
        // This destroys the scene's root objects and clears the grid, so references from the round
        // before are dead. That is why the tile and cars are made inside the loop.
        SetUp();  // a fresh game for each case
        qt::Road& tile = MakeRoad({2.5f, 0.0f, 2.5f});
        Vehicle& car = MakeCar();
        Vehicle& other = MakeCar("Other");
        MoveTo(car, {2.5f, 0.0f, 2.5f});
        // The second car covers z 2.4 to 3.2 and stays inside throughout. It shows that only the
        // affected entry is removed, not the whole list.
        MoveTo(other, {2.5f, 0.0f, 2.8f});
        Frame();
        ASSERT_EQ(Counted(tile), (Cars{&car, &other}));
        switch (gone) {
            case Gone::ColliderDisabled:
                car.gameObject().GetComponent<platform::BoxCollider>()->set_enabled(false);
                break;
            case Gone::ObjectDeactivated:
                car.gameObject().SetActive(false);
                break;
            case Gone::ObjectDestroyed:
                platform::Destroy(&car.gameObject());
                break;
        }
        // Neither car has moved, so the entry has to go because the contact is lost, not because
        // of a new position.
        Frame();
        EXPECT_EQ(Counted(tile), Cars{&other});
        EXPECT_TRUE(VehicleCounter::HasVehicles(tile));
    }
}

TEST_F(VehicleCounterTest, ADeactivatedCarComesBackIntoTheListWhenActiveAgain) {
    qt::Road& tile = MakeRoad({2.5f, 0.0f, 2.5f});
    Vehicle& car = MakeCar();
    MoveTo(car, {2.5f, 0.0f, 2.5f});
    Frame();
    car.gameObject().SetActive(false);
    Frame();
    ASSERT_EQ(Counted(tile), Cars{});
    // The car never left its place: becoming active inside the volume must count as entering it.
    car.gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Counted(tile), Cars{&car});
}

TEST_F(VehicleCounterTest, ATileDeactivatedUnderACarForgetsItUntilActiveAgain) {
    qt::Road& tile = MakeRoad({2.5f, 0.0f, 2.5f});
    Vehicle& car = MakeCar();
    MoveTo(car, {2.5f, 0.0f, 2.5f});
    Frame();
    ASSERT_EQ(Counted(tile), Cars{&car});
    // The counter is a child of the tile, so its volume goes inactive along with it while the car
    // stays put.
    tile.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Counted(tile), Cars{});
    tile.gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Counted(tile), Cars{&car});
}

TEST_F(VehicleCounterTest, AListOfAnotherKindIsReplacedAndGoneCarsNeverBlockATile) {
    qt::Road& tile = MakeRoad({2.5f, 0.0f, 2.5f});
    // Something that is not a list of cars under the key.
    tile.GetBBValue<qt::BBValue_Object>(BBKey::RoadOnVehicles).Set(std::make_shared<int>(7));
    EXPECT_EQ(VehicleCounter::GetVehicles(tile), nullptr);
    EXPECT_FALSE(VehicleCounter::HasVehicles(tile));
    Vehicle& car = MakeCar();
    MoveTo(car, {2.5f, 0.0f, 2.5f});
    // The car's entry is what puts a real list in place of the planted int.
    Frame();
    EXPECT_EQ(Counted(tile), Cars{&car});

    // A handle whose car went without a leave notice reads empty and counts for nothing.
    Vehicle& stray = MakeCar("Stray");
    // The stray is still parked far away and is listed by hand. The volume never saw it enter, so
    // destroying it brings no leave, and its handle stays as the second of the two entries counted
    // below.
    VehicleCounter::GetVehicles(tile)->emplace_back(&stray);
    platform::Destroy(&stray.gameObject());
    Frame();
    EXPECT_EQ(VehicleCounter::GetVehicles(tile)->size(), 2u);
    MoveTo(car, kFarAway);
    Frame();
    EXPECT_FALSE(VehicleCounter::HasVehicles(tile));
    // The next leave also sweeps the gone car's handle out of the list.
    EXPECT_TRUE(VehicleCounter::GetVehicles(tile)->empty());
}

TEST_F(VehicleCounterTest, ACounterOnTheTilesOwnObjectCountsForThatTile) {
    GameObject* object = GameObject::Create("Tile");
    object->transform().set_position({6.5f, 0.0f, 6.5f});
    object->AddComponent<platform::BoxCollider>().set_isTrigger(true);
    // The counter is attached before the road, so the tile does not exist yet at this point; it
    // has to be found on the same object later. MakeRoad is not used because it puts the counter
    // on a child.
    object->AddComponent<VehicleCounter>();
    qt::Road& tile = object->AddComponent<qt::Road>();
    Assemble(tile);
    Vehicle& car = MakeCar();
    MoveTo(car, {6.5f, 0.0f, 6.5f});
    Frame();
    EXPECT_EQ(Counted(tile), Cars{&car});
}

}  // namespace
}  // namespace tiles_testing
