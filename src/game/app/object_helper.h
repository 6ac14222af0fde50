#pragma once

#include <string_view>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace platform {
class GameObject;
class ParticleSystem;
}  // namespace platform

namespace qt {

// Creates scene objects from resource templates and destroys them.
class ObjectHelper {
  public:
    // A new copy of the template at `path`, or null when the path holds no template.
    static platform::GameObject* CreateSceneObject(std::string_view path);
    static platform::GameObject* CreateSceneObject(std::string_view path,
                                                   platform::Vector3 worldPos,
                                                   platform::Quaternion rot);
    static void Destory(platform::GameObject* object);
    static void Destory(platform::GameObject* object, float delay);

    // A copy of the effect template at `position`; with a particle system it
    // plays and goes `delay` seconds later, without one it is left in place.
    static platform::GameObject* PlayParticle(std::string_view path, platform::Vector3 position,
                                              platform::Quaternion rotation, float delay);
    // A copy of `gfx` at `position` facing `forward`, destroyed when its
    // particle system has played out.
    static void PlayGfx(const platform::GameObject* gfx, platform::Vector3 position,
                        platform::Vector3 forward);

    // How long an effect plays: 0 for none or a looping one.
    static float GetParticleDurtion(const platform::ParticleSystem* particle);
};

}  // namespace qt
