#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vector3.h"

namespace platform {
class Animation;
}

namespace qt {

// Poses its object between two local rotations by how far a clip of the Animation on the
// same object has played: the switch's lever follows its clip "open" this way, forward
// and back.
class ClipPose final : public platform::Component {
  public:
    // Settings: "clip" (name), "fromEuler" and "toEuler" (local Euler angles in degrees at
    // the clip's start and end).
    void Configure(const platform::ComponentSettings& settings) override;
    void Awake() override;
    void LateUpdate() override;

    std::string clip;
    platform::Vector3 fromEuler;
    platform::Vector3 toEuler;

  private:
    void Apply();

    platform::Ref<platform::Animation> m_Animation;
};

}  // namespace qt
