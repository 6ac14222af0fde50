#pragma once

namespace qt {

// One state of a flow machine. Every state class has a single instance for the
// whole run (see SingletonProvider), so a state keeps its fields between visits.
class GameState {
  public:
    virtual ~GameState() = default;
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}
};

// Runs one state at a time. Changing to the current state runs its exit and
// entry again; the new state is current before its entry runs, so an entry can
// already find itself through GameApp::GameState().
class GameStateMachine {
  public:
    void ChangeState(GameState& newState) {
        if (m_CurrentState != nullptr) {
            m_CurrentState->OnExit();
        }
        m_CurrentState = &newState;
        newState.OnEnter();
    }
    void Update() {
        if (m_CurrentState != nullptr) {
            m_CurrentState->OnUpdate();
        }
    }
    GameState* current() const { return m_CurrentState; }
    // Drops the current state without running its exit: the run it belonged to is over.
    void Forget() { m_CurrentState = nullptr; }

  private:
    GameState* m_CurrentState = nullptr;
};

// The state that does nothing: an inner machine is parked in it when its owner
// is left, so that the inner state's exit work runs.
class IdleState final : public GameState {};

}  // namespace qt
