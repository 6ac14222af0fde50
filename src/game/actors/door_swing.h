#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vector3.h"

namespace platform {
class Animator;
class ComponentSettings;
class Transform;
}  // namespace platform

namespace qt {

// Shows the gate's animator state on its door: the door child turns from its closed pose
// to its open pose as the "Open" state runs from 0 to 1 (forward or backward). Template
// name "DoorSwing"; settings "door" (the path of the door object), "openEuler" (degrees of
// the open pose; the authored pose is the closed one).
class DoorSwing : public platform::Component {
  public:
    void Configure(const platform::ComponentSettings& settings) override;
    void Start() override;
    // After the animator has advanced for the frame.
    void LateUpdate() override;

    platform::Vector3 openEuler;

  protected:
    platform::Ref<platform::Transform> m_Door;
    platform::Ref<platform::Animator> m_Animator;
    platform::Vector3 m_ClosedEuler;
};

}  // namespace qt
