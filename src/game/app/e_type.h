#pragma once

#include <cstdint>

namespace qt {

// The events the board raises through GameEvent. Count is the size of the handler table.
enum class EType : std::int32_t {
    None = 0,
    ActorCollision = 1,       // payload EActorCollisionInfo
    PropsJumpUpFinished = 2,  // payload EJumpUpFinished
    Count = 3,
};

}  // namespace qt
