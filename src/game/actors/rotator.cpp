/*
 * Turns its object by velocity times the frame time, skipping frames in which the Actor found in
 * Start is Busy. Without an Actor it keeps turning.
 */
#include "game/actors/rotator.h"

#include "game/behaviour/actor.h"
#include "game/behaviour/bb_value.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace qt {

void Rotator::Configure(const platform::ComponentSettings& settings) {
    // The current value is the fallback, so a template without this setting keeps 100 degrees per
    // second.
    velocity = settings.Float("velocity", velocity);
}

void Rotator::Start() {
    m_Actor = gameObject().GetComponent<Actor>();
}

void Rotator::Update() {
    if (Actor* actor = m_Actor.get(); actor != nullptr) {
        if (actor->GetBBValue<BBValue_Bool>(BBKey::Busy).value) {
            return;
        }
    }
    // The raw frame time: a paused star picks up exactly where it stopped.
    transform().Rotate(platform::Vector3(0.0f, velocity * platform::Time::deltaTime(), 0.0f));
}

}  // namespace qt
