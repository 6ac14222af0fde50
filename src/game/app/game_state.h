#pragma once

#include <string_view>

namespace qt {

// One state of a flow machine. Every state class has a single instance for the
// whole run (see SingletonProvider), so a state keeps its fields between visits.
class GameState {
  public:
    virtual ~GameState() = default;
    // The state's own stable name, as tools show it ("SceneState"): each state class
    // keeps it in its kName.
    virtual std::string_view Name() const = 0;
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

// A state that runs a machine of its own. Every nested state is known here, so that
// the root can forget all their inner states at the end of a run, and tools can walk
// from a state to the one inside it, without naming the nested states.
class NestedState : public GameState {
  public:
    NestedState() : m_NextNested(m_FirstNested) { m_FirstNested = this; }
    ~NestedState() override {
        for (NestedState** link = &m_FirstNested; *link != nullptr; link = &(*link)->m_NextNested) {
            if (*link == this) {
                *link = m_NextNested;
                break;
            }
        }
    }
    NestedState(const NestedState&) = delete;
    NestedState& operator=(const NestedState&) = delete;

    void ChangeState(GameState& gameState) { m_StateMachine.ChangeState(gameState); }
    // The inner machine's current state; null before its first change.
    GameState* GetGameState() const { return m_StateMachine.current(); }
    // Drops the inner state without running its exit.
    void ForgetInnerState() { m_StateMachine.Forget(); }

    // Forgets the inner state of every nested state there is: a new run starts their
    // machines from nothing.
    static void ForgetAllInnerStates() {
        for (NestedState* state = m_FirstNested; state != nullptr; state = state->m_NextNested) {
            state->ForgetInnerState();
        }
    }

    GameStateMachine m_StateMachine;

  private:
    inline static NestedState* m_FirstNested = nullptr;
    NestedState* m_NextNested;
};

// The state that does nothing: an inner machine is parked in it when its owner
// is left, so that the inner state's exit work runs.
class IdleState final : public GameState {
  public:
    static constexpr std::string_view kName = "IdleState";
    std::string_view Name() const override { return kName; }
};

}  // namespace qt
