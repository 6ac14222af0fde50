#pragma once

#include "game/behaviour/bt_node.h"

namespace qt {

// Always ready, never running, does nothing: the fallback that closes a selector.
class IdleNode final : public BTNode {};

}  // namespace qt
