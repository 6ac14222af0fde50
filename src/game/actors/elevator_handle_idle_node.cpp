/*
 * Turns the presence of cars on the switch into single open and close events. OnUpdate compares
 * the counter with m_State and, only when they differ, plays the lever and writes a request into
 * the RoadState of each elevator in the group; the elevators' own controller nodes carry the
 * motion out.
 */
#include "game/actors/elevator_handle_idle_node.h"

#include "game/actors/elevator.h"
#include "game/actors/elevator_handle.h"
#include "game/actors/play_field.h"
#include "game/actors/vehicle_counter.h"
#include "game/app/context.h"
#include "game/behaviour/bb_value.h"
#include "platform/core/game_object.h"
#include "platform/render/animation.h"

namespace qt {

void ElevatorHandleIdleNode::OnAttach(BTNode& parent) {
    (void)parent;
    m_ElevatorHandle = dynamic_cast<ElevatorHandle*>(m_Owner);
}

void ElevatorHandleIdleNode::OnUpdate() {
    const bool open = IsOpen();
    // Acting on changes alone keeps the lever from restarting every frame: with two cars, the
    // first to arrive opens it, the second changes nothing, and only the departure of the last
    // closes it.
    if (open && m_State == 0) {
        PlayLever(true);
        Trigger(RoadState::ElevatorRising);
        m_State = 1;
    } else if (!open && m_State == 1) {
        PlayLever(false);
        Trigger(RoadState::ElevatorFalling);
        m_State = 0;
    }
}

bool ElevatorHandleIdleNode::IsOpen() const {
    // With an owner of another class this stays false, so m_State stays 0 and the node does
    // nothing.
    return m_ElevatorHandle != nullptr && VehicleCounter::HasVehicles(*m_ElevatorHandle);
}

void ElevatorHandleIdleNode::Trigger(RoadState state) {
    const PlayField* field = GameContext::PlayField();
    if (m_ElevatorHandle == nullptr || field == nullptr || !field->HasActiveLevel()) {
        return;
    }
    for (const platform::Ref<Elevator>& entry : field->ActiveElevators()) {
        Elevator* elevator = entry.get();
        if (elevator == nullptr || elevator->groupID != m_ElevatorHandle->groupID) {
            continue;
        }
        BBValue_Int& current = elevator->GetBBValue<BBValue_Int>(BBKey::RoadState);
        const bool alreadyUp = current.value == static_cast<int>(RoadState::ElevatorRise) &&
                               state == RoadState::ElevatorRising;
        const bool alreadyDown = current.value == static_cast<int>(RoadState::ElevatorFall) &&
                                 state == RoadState::ElevatorFalling;
        if (!alreadyUp && !alreadyDown) {
            // Also turns back an elevator on its way the other way.
            current.value = static_cast<int>(state);
        }
    }
}

void ElevatorHandleIdleNode::PlayLever(bool opening) {
    if (m_ElevatorHandle == nullptr) {
        return;
    }
    auto* animation =
        m_ElevatorHandle->gameObject().GetComponentInChildren<platform::Animation>(true);
    if (animation == nullptr) {
        return;
    }
    platform::AnimationState* lever = animation->GetState(ElevatorHandleAnimation);
    if (lever == nullptr) {
        return;
    }
    // Closing starts at the clip's end and runs at speed -1, so a clip of 0.5 seconds goes from
    // 0.5 down to 0; starting at 0 would leave nothing to play backward.
    lever->time = opening ? 0.0f : lever->length;
    lever->speed = opening ? 1.0f : -1.0f;
    animation->Play(ElevatorHandleAnimation);
}

}  // namespace qt
