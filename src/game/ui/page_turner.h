#pragma once

namespace qt {

// Turns the level select pages as the finger drags them. The pages themselves
// come with the level select screen; until then the turner only records the drag.
class PageTurner {
  public:
    // The finger moved `deltaX` pixels since the last frame.
    void OnMoving(float deltaX) {
        m_Moving = true;
        m_DragDistance += deltaX;
    }
    // The finger was lifted.
    void OnStop() { m_Moving = false; }
    void Update() {}

    bool m_Fading = false;
    bool m_Moving = false;
    float m_DragDistance = 0.0f;
};

}  // namespace qt
