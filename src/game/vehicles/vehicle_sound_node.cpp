/*
 * Keeps the engine loop running for as long as the node is updated, and sets its volume from the
 * car's MoveVelocity.
 */
#include "game/vehicles/vehicle_sound_node.h"

#include "game/app/game_define.h"
#include "game/audio/audio_mgr.h"
#include "game/behaviour/bb_value.h"

namespace qt {

void VehicleSoundNode::OnUpdate() {
    AudioMgr* audio = AudioMgr::Instance;
    if (audio == nullptr) {
        return;
    }
    // Checked at each update, so a loop that has stopped starts again.
    if (!audio->IsPlaying(GameDefine::VehicleEngineLoop)) {
        audio->Play(GameDefine::VehicleEngineLoop, true);
    }
    const float v = GetBBValue<BBValue_Float>(BBKey::MoveVelocity).value;
    audio->SetVolume(GameDefine::VehicleEngineLoop, v < 0.25f ? 0.5f : 1.0f);
}

}  // namespace qt
