/*
 * Ties three template strings to their component types; the strings stand apart from the C++
 * names, so renaming a class leaves templates valid.
 */
#include "game/actors/register_elevator_components.h"

#include "game/actors/clip_pose.h"
#include "game/actors/elevator.h"
#include "game/actors/elevator_handle.h"
#include "platform/core/component_registry.h"

namespace qt {

void RegisterElevatorComponents(platform::ComponentRegistry& registry) {
    registry.Add<Elevator>("Elevator");
    registry.Add<ElevatorHandle>("ElevatorHandle");
    registry.Add<ClipPose>("ClipPose");
}

}  // namespace qt
