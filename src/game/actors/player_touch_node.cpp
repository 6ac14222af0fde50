/*
 * Lets a tap acceptor run only while its owner's Touch is set.
 */
#include "game/actors/player_touch_node.h"

#include "game/behaviour/bb_value.h"

namespace qt {

bool PlayerTouchNode::OnPrecondition() {
    return GetBBValue<BBValue_Bool>(BBKey::Touch).value;
}

}  // namespace qt
