/*
 * Consumes the waiting tap by clearing Touch and raises Rotate and Press on the owner instead.
 */
#include "game/actors/player_touch_block.h"

#include "game/behaviour/bb_value.h"

namespace qt {

void PlayerTouchBlock::OnUpdate() {
    GetBBValue<BBValue_Bool>(BBKey::Rotate).value = true;
    GetBBValue<BBValue_Bool>(BBKey::Press).value = true;
    GetBBValue<BBValue_Bool>(BBKey::Touch).value = false;
}

}  // namespace qt
