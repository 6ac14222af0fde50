#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace qt {

// Where an actor stood once its level was assembled; a restart puts it back here.
struct ActorInfo {
    platform::Vector3 m_Position;
    platform::Quaternion m_Rotation = platform::Quaternion::identity();
};

}  // namespace qt
