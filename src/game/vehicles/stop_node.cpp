/*
 * Blinks the hazard lights for as long as the Stop flag is set. The node itself changes neither
 * speed nor position.
 */
#include "game/vehicles/stop_node.h"

#include "game/behaviour/bb_value.h"
#include "game/vehicles/vehicle.h"
#include "platform/core/time.h"

namespace qt {

namespace {

// Seconds of each lit and each dark phase of the hazard lights.
constexpr float kFlashPhase = 0.5f;

}  // namespace

void StopNode::LightFlash::Open(bool open) {
    m_State = open ? 0 : -1;
    if (open) {
        m_Time = platform::Time::time();
    }
    if (m_Vehicle != nullptr) {
        m_Vehicle->SetFlashLight(open);
    }
}

void StopNode::LightFlash::Update() {
    if (m_State < 0 || m_Vehicle == nullptr) {
        return;
    }
    const float now = platform::Time::time();
    if (m_State == 0) {
        if (now - m_Time >= kFlashPhase) {
            m_Vehicle->SetFlashLight(false);
            m_State = 1;
            // The next phase counts from this frame, not from the ideal moment: lit at 10.0 and
            // switched at 10.52, the lights stay dark until at least 11.02.
            m_Time = now;
        } else {
            m_Vehicle->SetFlashLight(true);
        }
    }
    // This also runs right after the switch above, with no time elapsed, and merely writes dark
    // again.
    if (m_State == 1) {
        if (now - m_Time >= kFlashPhase) {
            m_Vehicle->SetFlashLight(true);
            m_State = 0;
            m_Time = now;
        } else {
            m_Vehicle->SetFlashLight(false);
        }
    }
}

bool StopNode::OnPrecondition() {
    return GetBBValue<BBValue_Bool>(BBKey::Stop).value;
}

void StopNode::OnEnter() {
    m_Finished = false;
    if (!m_LightFlash) {
        m_LightFlash = std::make_unique<LightFlash>(m_Vehicle);
    }
    m_LightFlash->Open(true);
}

void StopNode::OnUpdate() {
    if (!GetBBValue<BBValue_Bool>(BBKey::Stop).value) {
        m_Finished = true;
    }
    if (m_LightFlash) {
        m_LightFlash->Update();
    }
}

void StopNode::OnExit() {
    if (m_LightFlash) {
        m_LightFlash->Open(false);
    }
}

// An interrupted stop must put the lights out too, or they would stay in their last phase.
void StopNode::OnAbort() {
    OnExit();
}

}  // namespace qt
