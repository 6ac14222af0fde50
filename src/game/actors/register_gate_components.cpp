/*
 * Ties four template strings to their component types in the caller's registry; a template finds a
 * type by this string, not by its class name.
 */
#include "game/actors/register_gate_components.h"

#include "game/actors/door_swing.h"
#include "game/actors/level_gate.h"
#include "game/actors/level_sign.h"
#include "game/actors/rotator.h"
#include "platform/core/component_registry.h"

namespace qt {

void RegisterGateComponents(platform::ComponentRegistry& registry) {
    registry.Add<LevelGate>("LevelGate");
    registry.Add<LevelSign>("LevelSign");
    registry.Add<Rotator>("Rotator");
    registry.Add<DoorSwing>("DoorSwing");
}

}  // namespace qt
