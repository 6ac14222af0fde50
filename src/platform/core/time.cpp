/*
 * Advances the clocks of an engine state by one frame and answers the game's questions about them.
 * AdvanceTime is the writer of the times, and the static getters read whichever engine is current,
 * so values stay fixed between two advances.
 */
#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/engine_state.h"
#include "platform/core/frame_steps.h"
#include "platform/math/mathf.h"

namespace platform {
namespace {

// Weight of the newest frame in the smoothed frame time.
constexpr float kSmoothing = 0.2f;

// Without a current engine the getters read a default TimeState instead of failing.
const TimeState& CurrentTime() {
    static const TimeState stopped;
    const EngineState* state = CurrentEngineState();
    return state != nullptr ? state->time : stopped;
}

}  // namespace

void AdvanceTime(EngineState& state, float unscaledDelta) {
    TimeState& time = state.time;
    // A negative frame time counts as zero, so the clocks cannot run backwards.
    const float delta = std::max(unscaledDelta, 0.0f);
    time.unscaled_delta = delta;
    time.delta = delta * time.scale;
    time.time += time.delta;
    time.unscaled_time += delta;
    // The first frame has no average to blend with and is taken whole, which is why the count goes
    // up only afterwards. Later, an average of 0.02 and a frame of 0.03 give 0.02 + 0.2 * 0.01 =
    // 0.022.
    time.smooth_delta = time.frame_count == 0
                            ? time.delta
                            : time.smooth_delta + kSmoothing * (time.delta - time.smooth_delta);
    ++time.frame_count;
}

float Time::time() {
    return static_cast<float>(CurrentTime().time);
}
double Time::timeAsDouble() {
    return CurrentTime().time;
}
float Time::deltaTime() {
    return CurrentTime().delta;
}
float Time::smoothDeltaTime() {
    return CurrentTime().smooth_delta;
}
float Time::unscaledTime() {
    return static_cast<float>(CurrentTime().unscaled_time);
}
float Time::unscaledDeltaTime() {
    return CurrentTime().unscaled_delta;
}
float Time::timeScale() {
    return CurrentTime().scale;
}
bool Time::HasElapsed(double since, float seconds) {
    const double age = CurrentTime().time - since;
    return age >= static_cast<double>(seconds) ||
           Mathf::Approximately(static_cast<float>(age), seconds);
}

int Time::frameCount() {
    return CurrentTime().frame_count;
}

// Negative scales become 0, which halts scaled time. The current delta keeps its value; the new
// scale first counts in the next AdvanceTime.
void Time::set_timeScale(float scale) {
    if (EngineState* state = CurrentEngineState()) {
        state->time.scale = std::max(scale, 0.0f);
    }
}

}  // namespace platform
