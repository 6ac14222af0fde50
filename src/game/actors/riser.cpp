/*
 * Drives an elevator's vertical motion frame by frame. Start gathers the passengers, lets
 * EnableFalling refuse a fall, then hands out the RoadState and marks the elevator Busy. Each
 * Update moves m_Height one step, writes the end state on arrival and passes height and state on
 * to the passengers. The elevator is its own first passenger, so one loop moves it together with
 * its load.
 */
#include "game/actors/riser.h"

#include "game/actors/elevator.h"
#include "game/actors/play_field.h"
#include "game/actors/props.h"
#include "game/actors/vehicle_counter.h"
#include "game/app/context.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/road_state.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/player.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace qt {

namespace {

// The elevator itself, the pick-up on its slot and one parked car.
constexpr std::size_t kPassengerCapacity = 3;

BBValue_Int& RoadStateOf(Actor& actor) {
    return actor.GetBBValue<BBValue_Int>(BBKey::RoadState);
}

// The one vehicle in the list, or null when it holds none or more than one.
Vehicle* OnlyVehicle(const VehicleList* vehicles) {
    Vehicle* only = nullptr;
    if (vehicles == nullptr) {
        return nullptr;
    }
    for (const platform::Ref<Vehicle>& entry : *vehicles) {
        // Entries whose vehicle is gone are skipped: one live car beside a dead entry still counts
        // as the only one.
        if (Vehicle* vehicle = entry.get()) {
            if (only != nullptr) {
                return nullptr;
            }
            only = vehicle;
        }
    }
    return only;
}

std::size_t VehicleCount(const VehicleList* vehicles) {
    std::size_t count = 0;
    if (vehicles != nullptr) {
        for (const platform::Ref<Vehicle>& entry : *vehicles) {
            count += entry ? 1 : 0;
        }
    }
    return count;
}

// A car still on its way along a path on that cell.
bool DrivesAcross(Vehicle* vehicle, int gridIndex) {
    // A car that has finished its path is not crossing; EnableFalling judges it by the tile's
    // vehicle list instead.
    if (vehicle == nullptr || vehicle->IsPlayFinished()) {
        return false;
    }
    const PathInfo* current = vehicle->GetPathInfo(BBKey::CurrentPathInfo);
    return current != nullptr && current->m_GridIndex == gridIndex;
}

}  // namespace

Riser::Riser() {
    m_Passengers.reserve(kPassengerCapacity);
}

void Riser::Start(Elevator* elevator, bool rising) {
    // Stored before anything else, because UpdatePassengers and EnableFalling both read
    // m_Elevator.
    m_Elevator = elevator;
    if (elevator == nullptr) {
        return;
    }
    UpdatePassengers();
    if (!rising && !EnableFalling()) {
        // A car that is about to drive off must not keep the state of a fall that never came.
        return;
    }
    UpdatePassengerState();
    m_Rising = rising;
    m_Finished = false;
    // Motion starts from the present height, not from an end: after a Stop at -0.2 a rise goes on
    // from -0.2 without a jump.
    m_Height = elevator->transform().position().y;
    // Set only after EnableFalling has run, since that refuses a busy elevator.
    elevator->GetBBValue<BBValue_Bool>(BBKey::Busy).value = true;
}

void Riser::Update() {
    Elevator* elevator = m_Elevator.get();
    if (m_Finished || elevator == nullptr) {
        return;
    }
    // With a frame time of 0.02 s the step is 0.04, so the half unit between the heights takes 13
    // frames; the last would overshoot to 0.52 and is clamped.
    const float step = ElevatorVelocity * platform::Time::smoothDeltaTime();
    BBValue_Int& state = RoadStateOf(*elevator);
    if (m_Rising) {
        m_Height += step;
        if (m_Height >= ElevatorRiseHeight) {
            m_Height = ElevatorRiseHeight;
            m_Finished = true;
            // A fall asked for on the way up is left standing; the controller starts it now.
            if (state.value != static_cast<int>(RoadState::ElevatorFalling)) {
                state.value = static_cast<int>(RoadState::ElevatorRise);
            }
            // Raised means free again, which lets the next fall pass EnableFalling.
            elevator->GetBBValue<BBValue_Bool>(BBKey::Busy).value = false;
        }
    } else {
        m_Height -= step;
        if (m_Height <= ElevatorFallHeight) {
            m_Height = ElevatorFallHeight;
            m_Finished = true;
            // Lowered stays busy: no route onto it and no second fall.
            if (state.value != static_cast<int>(RoadState::ElevatorRising)) {
                state.value = static_cast<int>(RoadState::ElevatorFall);
            }
        }
    }
    // Runs on the arrival frame too, so passengers get the clamped height and the final state.
    UpdatePassengerHeight();
    UpdatePassengerState();
}

void Riser::Stop() {
    m_Finished = true;
}

void Riser::UpdatePassengers() {
    m_Passengers.clear();
    Elevator* elevator = m_Elevator.get();
    if (elevator == nullptr) {
        return;
    }
    platform::Transform& own = elevator->transform();
    m_Passengers.emplace_back(&own);
    if (GameContext::HasInstance()) {
        // The cell is looked up from the elevator's own position, so the pick-up found is the one
        // registered there at the start of the motion.
        if (Grid* slot = GameContext::GridSystem().GetGrid(own.position())) {
            if (Props* props = slot->m_Props.get()) {
                m_Passengers.emplace_back(&props->transform());
            }
        }
    }
    Vehicle* parked = OnlyVehicle(VehicleCounter::GetVehicles(*elevator));
    // A car still driving is left out, so its height stays with its own path; with two or more
    // cars on the tile none is carried.
    if (parked != nullptr && parked->IsPlayFinished()) {
        m_Passengers.emplace_back(&parked->transform());
    }
}

void Riser::UpdatePassengerState() {
    Elevator* elevator = m_Elevator.get();
    if (elevator == nullptr) {
        return;
    }
    // Read once before the loop; the elevator is in the list as well and merely gets its own value
    // back.
    const int state = RoadStateOf(*elevator).value;
    for (const platform::Ref<platform::Transform>& passenger : m_Passengers) {
        if (platform::Transform* carried = passenger.get()) {
            if (Actor* actor = carried->gameObject().GetComponent<Actor>()) {
                RoadStateOf(*actor).value = state;
            }
        }
    }
}

void Riser::UpdatePassengerHeight() {
    for (const platform::Ref<platform::Transform>& passenger : m_Passengers) {
        if (platform::Transform* carried = passenger.get()) {
            platform::Vector3 position = carried->position();
            position.y = m_Height;
            carried->set_position(position);
        }
    }
}

bool Riser::EnableFalling() {
    Elevator* elevator = m_Elevator.get();
    if (elevator == nullptr || elevator->GetBBValue<BBValue_Bool>(BBKey::Busy).value) {
        return false;
    }
    const int gridIndex = GridCells::GetIndex(elevator->transform().position());
    // Without a running level there are no cars to ask, and only the tile's list decides.
    if (const PlayField* field = GameContext::PlayField()) {
        for (const platform::Ref<Vehicle>& vehicle : field->ActiveVehicles()) {
            if (DrivesAcross(vehicle.get(), gridIndex)) {
                return false;
            }
        }
        if (DrivesAcross(field->PlayerCar(), gridIndex)) {
            return false;
        }
    }
    const VehicleList* vehicles = VehicleCounter::GetVehicles(*elevator);
    const std::size_t count = VehicleCount(vehicles);
    if (count == 0) {
        return true;
    }
    if (count > 1) {
        return false;
    }
    // Both helpers skip dead entries, so a count of exactly one means this cannot be null.
    Vehicle* parked = OnlyVehicle(vehicles);
    const PathInfo* next = parked->GetPathInfo(BBKey::NextPathInfo);
    return parked->IsPlayFinished() && (next == nullptr || !next->IsValid());
}

}  // namespace qt
