#include "game/vehicles/play_path_node.h"

#include <algorithm>

#include "game/app/game_define.h"
#include "game/behaviour/bb_value.h"
#include "game/input/common.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/player.h"
#include "game/vehicles/tween_path.h"
#include "game/vehicles/vehicle.h"
#include "platform/core/time.h"

namespace qt {

namespace {

// Units per second gained each second from standstill up to the speed limit.
constexpr float kAcceleration = 2.0f;

// The longest drive of one frame: what the sped-up player's car (1.35 units/s) drives in a
// 50 ms frame. A sensor moving further in one step could cross a car's body box into the
// collision mesh inside it, a crash where the car should have braked; below 20 frames a
// second the cars drive slower instead.
constexpr float kMaxDriveStep = 0.0675f;

}  // namespace

bool PlayPathNode::OnPrecondition() {
    if (m_Vehicle == nullptr) {
        return false;
    }
    const PathInfo* next = m_Vehicle->GetPathInfo(BBKey::NextPathInfo);
    if (!m_Vehicle->IsPlayFinished() || (next != nullptr && next->IsValid())) {
        return true;
    }
    // At the end of its road the car stands, and its next start waits.
    m_IsDelayLauncher = true;
    GetBBValue<BBValue_Float>(BBKey::MoveVelocity).value = 0.0f;
    return false;
}

void PlayPathNode::OnEnter() {
    m_Finished = false;
    if (m_IsDelayLauncher) {
        m_LauncherTime = platform::Time::time();
    }
}

void PlayPathNode::OnAbort() {
    m_IsDelayLauncher = true;
    m_Finished = true;
    GetBBValue<BBValue_Float>(BBKey::MoveVelocity).value = 0.0f;
}

void PlayPathNode::OnUpdate() {
    Vehicle* vehicle = m_Vehicle;
    if (vehicle == nullptr) {
        m_Finished = true;
        return;
    }
    // A brake judged since the last frame (contacts arrive after the frame's update) holds the
    // car where it is: the selector hands over to the brake right after this update, and one
    // more step would carry the car further into what it met.
    if (GetBBValue<BBValue_Bool>(BBKey::Break).value) {
        return;
    }
    if (m_IsDelayLauncher && dynamic_cast<Player*>(vehicle) != nullptr) {
        if (platform::Time::time() - m_LauncherTime <= GameDefine::DelayLauncher) {
            return;
        }
        m_IsDelayLauncher = false;
    }

    PathInfo* current = vehicle->GetPathInfo(BBKey::CurrentPathInfo);
    const PathInfo* next = vehicle->GetPathInfo(BBKey::NextPathInfo);
    if (current == nullptr || !current->IsValid()) {
        // Nothing to drive on: the path went with its level.
        m_Finished = true;
        return;
    }
    auto& velocity = GetBBValue<BBValue_Float>(BBKey::MoveVelocity);
    auto& movedLength = GetBBValue<BBValue_Float>(BBKey::MovedLength);
    const float maxVelocity = GetBBValue<BBValue_Float>(BBKey::MaxVelocity).value;
    const float dt = platform::Time::smoothDeltaTime();
    const bool inverse = current->IsInverse();

    const float v = std::min(maxVelocity, velocity.value + kAcceleration * dt);
    velocity.value = v;
    const float step = std::min(v * dt, kMaxDriveStep);
    float d = movedLength.value + (inverse ? -step : step);

    TweenPath* path = current->m_TweenPath.get();
    float t = path->m_Length > 0.0f ? d / path->m_Length : (inverse ? 0.0f : 1.0f);
    float overshoot = 0.0f;
    bool atEnd = false;
    if (inverse && t <= 0.0f) {
        overshoot = -t;
        t = 0.0f;
        d = 0.0f;
        atEnd = true;
    } else if (!inverse && t >= 1.0f) {
        overshoot = t - 1.0f;
        t = 1.0f;
        d = path->m_Length;
        atEnd = true;
    }
    if (atEnd) {
        if (next != nullptr && next->IsValid()) {
            // The overshoot carries over as a fraction of a path, not as a distance.
            current->Copy(*next);
            path = current->m_TweenPath.get();
            t = current->IsInverse() ? 1.0f - overshoot : overshoot;
            d = t * path->m_Length;
        } else {
            m_Finished = true;
        }
    }

    if (!path->m_SamplePoints.empty()) {
        vehicle->SetPosition(Common::Lerp(path->m_SamplePoints, t));
    }
    movedLength.value = d;
}

}  // namespace qt
