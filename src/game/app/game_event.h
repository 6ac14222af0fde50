#pragma once

namespace qt {

// Dispatches the board's events (car collisions, collected stars) to their
// handlers. The events and handlers come with the cars and stars.
class GameEvent {
  public:
    // Installs the event processors.
    void Init() {}
};

}  // namespace qt
