/*
 * Turns resource paths and ready templates into live objects and sees to their removal. The path
 * overloads load the template first and yield null when there is none; the two effect players
 * start the particle system on a fresh copy and schedule that copy's removal in the same call, so
 * the caller need not keep track of it.
 */
#include "game/app/object_helper.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/render/particle_system.h"

namespace qt {

using platform::GameObject;

GameObject* ObjectHelper::CreateSceneObject(std::string_view path) {
    const platform::GameObjectTemplate* original = platform::Resources::LoadTemplate(path);
    return original ? platform::Instantiate(*original) : nullptr;
}

GameObject* ObjectHelper::CreateSceneObject(std::string_view path, platform::Vector3 worldPos,
                                            platform::Quaternion rot) {
    const platform::GameObjectTemplate* original = platform::Resources::LoadTemplate(path);
    return original ? platform::Instantiate(*original, worldPos, rot) : nullptr;
}

void ObjectHelper::Destory(GameObject* object) {
    if (object != nullptr) {
        platform::Destroy(object);
    }
}

void ObjectHelper::Destory(GameObject* object, float delay) {
    if (object != nullptr) {
        platform::Destroy(object, delay);
    }
}

GameObject* ObjectHelper::PlayParticle(std::string_view path, platform::Vector3 position,
                                       platform::Quaternion rotation, float delay) {
    GameObject* copy = CreateSceneObject(path, position, rotation);
    if (copy == nullptr) {
        return nullptr;
    }
    if (auto* particle = copy->GetComponent<platform::ParticleSystem>()) {
        particle->Play();
        // Once removal is scheduled, the pointer returned below is good for `delay` seconds at
        // most.
        Destory(copy, delay);
    }
    return copy;
}

void ObjectHelper::PlayGfx(const GameObject* gfx, platform::Vector3 position,
                           platform::Vector3 forward) {
    if (gfx == nullptr) {
        return;
    }
    GameObject* copy = platform::Instantiate(*gfx);
    if (copy == nullptr) {
        return;
    }
    copy->transform().set_position(position);
    copy->transform().set_rotation(platform::Quaternion::LookRotation(forward));
    auto* particle = copy->GetComponent<platform::ParticleSystem>();
    if (particle != nullptr) {
        particle->Play();
    }
    // `particle` may be null here; GetParticleDurtion accepts that and gives a delay of 0.
    Destory(copy, GetParticleDurtion(particle));
}

float ObjectHelper::GetParticleDurtion(const platform::ParticleSystem* particle) {
    if (particle == nullptr || particle->main().loop) {
        return 0.0f;
    }
    if (!particle->emission().enabled) {
        return particle->main().duration;
    }
    // Duration and lifetime are not added up, the longer one counts: a delay of 0.5, a duration of
    // 2 and a lifetime of 3 give 0.5 + 3 = 3.5.
    return particle->main().startDelayMultiplier() +
           std::max(particle->main().duration, particle->main().startLifetimeMultiplier());
}

}  // namespace qt
