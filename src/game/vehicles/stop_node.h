#pragma once

#include <memory>

#include "game/vehicles/vehicle_node.h"

namespace qt {

class Vehicle;

// Holds the car still while the player has stopped it with a tap, hazard lights blinking.
class StopNode : public VehicleNode {
  public:
    // Half a second lit, half a second dark, starting lit.
    class LightFlash {
      public:
        explicit LightFlash(Vehicle* vehicle) : m_Vehicle(vehicle) {}
        void Open(bool open);
        void Update();

      protected:
        Vehicle* m_Vehicle = nullptr;
        // -1 off, 0 lit phase, 1 dark phase.
        int m_State = -1;
        float m_Time = 0.0f;
    };

    bool OnPrecondition() override;
    void OnEnter() override;
    void OnExit() override;
    void OnAbort() override;
    void OnUpdate() override;

  protected:
    std::unique_ptr<LightFlash> m_LightFlash;
};

}  // namespace qt
