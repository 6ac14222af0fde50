#pragma once

namespace platform {

struct EngineState;

// The steps of Engine::Step that live beside the state they change.
void AdvanceTime(EngineState& state, float unscaledDelta);
void FoldInput(EngineState& state);
void RunSceneRequests(EngineState& state);
// The routines due after the updates, or (endOfFrame) those waiting for the frame's end.
void ResumeRoutines(EngineState& state, bool endOfFrame);
void RunDueDestroys(EngineState& state);

}  // namespace platform
