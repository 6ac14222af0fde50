#pragma once

#include <span>

#include "platform/core/object.h"

namespace qt {

class Actor;
class Elevator;
class Player;
class Vehicle;
struct ActorInfo;

// The running level as the things on the board see it: the player's car and what the
// active level holds. The running scene answers; an actor reaches it through
// GameContext::PlayField().
class PlayField {
  public:
    virtual ~PlayField() = default;

    // The player's car, or null.
    virtual Player* PlayerCar() const = 0;
    virtual bool HasActiveLevel() const = 0;
    // The active level's first line; 0 without an active level.
    virtual int ActiveBeginLine() const = 0;
    // The active level's elevators and its own cars; empty without an active level.
    virtual std::span<const platform::Ref<Elevator>> ActiveElevators() const = 0;
    virtual std::span<const platform::Ref<Vehicle>> ActiveVehicles() const = 0;
    // The pose the actor was assembled in, if it belongs to the active level; else null.
    virtual const ActorInfo* AssembledPose(const Actor* actor) const = 0;
};

}  // namespace qt
