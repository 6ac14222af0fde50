/*
 * Sets up the vehicle with the player-only tree nodes included.
 */
#include "game/vehicles/player.h"

namespace qt {

void Player::OnInit() {
    BuildTree(true);
    ReadParts();
}

}  // namespace qt
