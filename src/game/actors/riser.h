#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace qt {

class Elevator;

// Moves an elevator between its lowered height and road level at a steady speed, and
// carries what lies on it: the pick-up of its grid slot and a car parked on it. While it
// moves the elevator is Busy; the passengers take over the elevator's RoadState.
class Riser {
  public:
    // Vertical speed in world units per second.
    static constexpr float ElevatorVelocity = 2.0f;
    // World height of a raised elevator (road level) and of a lowered one.
    static constexpr float ElevatorRiseHeight = 0.0f;
    static constexpr float ElevatorFallHeight = -0.5f;

    Riser();

    // Starts a rise, or a fall when it is safe (see EnableFalling); a refused fall leaves
    // the riser as it was. Gathers the passengers afresh either way.
    void Start(Elevator* elevator, bool rising);
    // One frame of the motion, by the smoothed frame time; ends on the exact height.
    void Update();
    // Ends a motion where it is, setting nothing: the elevator's pose reset uses it so a
    // restarted level does not finish a motion of the attempt before.
    void Stop();
    bool IsFinished() const { return m_Finished; }
    bool IsRising() const { return m_Rising; }

  protected:
    // The elevator, the pick-up of its slot, and the one car on it if that car has come
    // to the end of its path.
    void UpdatePassengers();
    // Every passenger with an actor takes the elevator's RoadState.
    void UpdatePassengerState();
    // Every passenger stands at m_Height, keeping x and z.
    void UpdatePassengerHeight();
    // A fall may start only on an elevator that is not busy, that no car is driving
    // across (the level's cars and the player's), and on which at most one car stands,
    // parked at the end of its road with nowhere to go next.
    bool EnableFalling();

    platform::Ref<Elevator> m_Elevator;
    std::vector<platform::Ref<platform::Transform>> m_Passengers;
    float m_Height = 0.0f;
    bool m_Rising = false;
    bool m_Finished = true;
};

}  // namespace qt
