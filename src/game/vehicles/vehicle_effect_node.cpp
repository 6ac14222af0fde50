/*
 * Matches the car's brake lights and exhaust smoke to the MoveVelocity on its blackboard at each
 * update. It only reads the speed, and does nothing when the owner is no vehicle.
 */
#include "game/vehicles/vehicle_effect_node.h"

#include "game/behaviour/bb_value.h"
#include "game/vehicles/vehicle.h"
#include "platform/render/particle_system.h"

namespace qt {

void VehicleEffectNode::OnUpdate() {
    if (m_Vehicle == nullptr) {
        return;
    }
    const float v = GetBBValue<BBValue_Float>(BBKey::MoveVelocity).value;
    m_Vehicle->SetBreakLight(v <= 0.01f);
    const float smokeSize = v < 0.01f ? 0.1f : 0.2f;
    // The handles are weak, so an emitter that no longer exists is skipped.
    for (const auto& handle : m_Vehicle->exhausts) {
        if (platform::ParticleSystem* system = handle.get()) {
            system->sizeOverLifetime().sizeMultiplier = smokeSize;
        }
    }
}

}  // namespace qt
