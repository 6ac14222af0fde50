#pragma once

#include <array>
#include <functional>

#include "game/app/e_type.h"
#include "game/app/event_payloads.h"

namespace qt {

class Vehicle;

// Dispatches the board's events to one handler per event type. The handlers hold the
// rules for contacts: which stop a car, which count as the player's crash, when a star
// is picked up or crushed, and when a collected star is counted. Events are handled at
// once, inside the call that raises them.
class GameEvent {
  public:
    using Processor = std::function<void(const EventPayload&)>;

    GameEvent() = default;
    virtual ~GameEvent() = default;
    // The handlers are bound to this dispatcher.
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;

    // Installs the handlers: none for None, then collisions, then finished star jumps.
    void Init();
    // Calls the handler of `type` with the payload; an empty entry or a type outside the
    // table does nothing.
    void Process(EType type, const EventPayload& payload);

  protected:
    void OnActorCollision(const EventPayload& payload);
    void OnPropsJumpUpFinished(const EventPayload& payload);
    // Two cars only meet when they share a cell or stand on joined neighbouring tiles.
    bool IsValidCollision(const Vehicle* first, const Vehicle* second) const;
    // Whether the road tiles of two cells meet with their road ends across the shared side.
    bool IsLinked(int gridIndex1, int gridIndex2) const;

    std::array<Processor, static_cast<int>(EType::Count)> m_Processors{};
};

}  // namespace qt
