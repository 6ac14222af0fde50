#pragma once

#include "game/behaviour/actor.h"
#include "platform/core/object.h"

namespace qt {

// A pick-up's record of the vehicle that ran into it. Each pick-up keeps one in its
// CrashInfo blackboard value (as a std::shared_ptr<CrashInfo>); the collision handler
// fills m_Collider and the pick-up's crush reaction reads it.
class CrashInfo {
  public:
    platform::Ref<Actor> m_Collider;
};

}  // namespace qt
