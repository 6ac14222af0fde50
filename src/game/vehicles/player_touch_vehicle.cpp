/*
 * Uses up the pending tap, requests a hop and flips Stop, so a second tap undoes the first.
 */
#include "game/vehicles/player_touch_vehicle.h"

#include "game/behaviour/bb_value.h"

namespace qt {

void PlayerTouchVehicle::OnUpdate() {
    GetBBValue<BBValue_Bool>(BBKey::Touch).value = false;
    GetBBValue<BBValue_Bool>(BBKey::JumpUpVehicle).value = true;
    auto& stop = GetBBValue<BBValue_Bool>(BBKey::Stop);
    stop.value = !stop.value;
}

}  // namespace qt
