#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class ComponentSettings;
}

namespace qt {

class Actor;

// Spins a decoration about its own vertical axis; holds still while the actor on the
// same object is busy (a star stops turning while its tile is pressed).
// Template name "Rotator", setting "velocity" (degrees per second).
class Rotator : public platform::Component {
  public:
    void Configure(const platform::ComponentSettings& settings) override;
    void Start() override;
    void Update() override;

    // Degrees per second about the object's own up axis.
    float velocity = 100.0f;

  protected:
    platform::Ref<Actor> m_Actor;
};

}  // namespace qt
