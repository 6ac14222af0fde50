/*
 * Turns raw pointer events into input that holds still for a whole frame. InputFeed appends mouse
 * and touch events to the current engine's queue; FoldInput clears the one-frame flags, ages the
 * touches and applies events in order until one is refused because its button or finger has
 * already changed in this frame. The refused event and those behind it stay queued, so order
 * survives across frames. Input's getters read the folded result. Touch support, screen size and
 * safe area bypass the queue and take effect at once.
 */
#include "platform/core/input.h"

#include "platform/core/engine_state.h"
#include "platform/core/frame_steps.h"

namespace platform {
namespace {

// Without an engine the getters read a default state, with no touches and no buttons held, so they
// need no null check.
const InputState& CurrentInput() {
    static const InputState idle;
    const EngineState* state = CurrentEngineState();
    return state != nullptr ? state->input : idle;
}

// Without an engine the event is dropped, not kept for a later one.
void Queue(const InputEvent& event) {
    if (EngineState* state = CurrentEngineState()) {
        state->input.queue.push_back(event);
    }
}

// Only the first touch_count entries are live; those behind them may hold old touches and must not
// be searched.
int FindTouch(const InputState& input, int fingerId) {
    for (int i = 0; i < input.touch_count; ++i) {
        if (input.touches[static_cast<std::size_t>(i)].fingerId == fingerId) {
            return i;
        }
    }
    return -1;
}

// Last frame's ended touches go; the rest stand still until an event moves them.
void AgeTouches(InputState& input) {
    // Compacts in place: kept never passes i, so only entries already read are overwritten. If the
    // second of three touches ended, the third moves from slot 2 to slot 1. An index may thus mean
    // another finger next frame; fingerId stays the same.
    int kept = 0;
    for (int i = 0; i < input.touch_count; ++i) {
        Touch touch = input.touches[static_cast<std::size_t>(i)];
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            continue;
        }
        touch.phase = TouchPhase::Stationary;
        // The moves of the coming frame add up from zero.
        touch.deltaPosition = Vector2::zero();
        input.touches[static_cast<std::size_t>(kept++)] = touch;
    }
    input.touch_count = kept;
    // The flags go by slot, and slots may just have shifted, so all are cleared together.
    input.touch_changed.fill(false);
}

// False when the event would be a second press or release in this frame: it
// and everything after it wait for the next frame.
bool ApplyButton(InputState& input, const InputEvent& event, std::array<bool, 3>& changed) {
    // An unknown button counts as taken. Returning false would leave it at the head of the queue
    // and block every later event.
    if (event.id < 0 || event.id >= InputState::kButtons) {
        return true;
    }
    const auto button = static_cast<std::size_t>(event.id);
    if (input.held[button] == event.down) {
        input.mouse_position = event.position;  // a repeat of the state it is in
        return true;
    }
    // Press, release and press queued together spread over three frames. The position is left
    // alone here, so the pointer does not run ahead of the waiting event.
    if (changed[button]) {
        return false;
    }
    changed[button] = true;
    input.mouse_position = event.position;
    input.held[button] = event.down;
    (event.down ? input.pressed : input.released)[button] = true;
    return true;
}

// Returns false on the same terms as ApplyButton. With Began, Moved and Ended queued together, the
// first frame takes only Began, the second takes the move and the end, and the third drops the
// touch.
bool ApplyTouch(InputState& input, const InputEvent& event) {
    const int found = FindTouch(input, event.id);
    if (event.phase == TouchPhase::Began) {
        if (found >= 0) {
            const TouchPhase phase = input.touches[static_cast<std::size_t>(found)].phase;
            // A finger lifted in this frame touches again in the next; one already down
            // stays as it is.
            return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
        }
        // A finger beyond the limit is ignored; its later events find no entry and are dropped
        // below. Touches that ended in this frame still fill their slots until the next
        // AgeTouches.
        if (input.touch_count == Input::kMaxTouches) {
            return true;
        }
        const auto slot = static_cast<std::size_t>(input.touch_count++);
        input.touches[slot] = Touch{event.id, event.position, Vector2::zero(), TouchPhase::Began};
        input.touch_changed[slot] = true;
        return true;
    }
    if (found < 0) {
        return true;  // no such finger down
    }
    const auto slot = static_cast<std::size_t>(found);
    Touch& touch = input.touches[slot];
    if (input.touch_changed[slot]) {
        return false;  // it began or ended in this frame already
    }
    // Measured from the last applied position, so moves within a frame sum up: x going 10, 14, 20
    // gives 4 + 6 = 10.
    const Vector2 step{event.position.x - touch.position.x, event.position.y - touch.position.y};
    touch.deltaPosition = Vector2{touch.deltaPosition.x + step.x, touch.deltaPosition.y + step.y};
    touch.position = event.position;
    switch (event.phase) {
        case TouchPhase::Moved:
            touch.phase = TouchPhase::Moved;
            break;
        // Keeps a Moved set earlier in this frame. Began has returned above and is listed to
        // complete the switch.
        case TouchPhase::Stationary:
        case TouchPhase::Began:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            touch.phase = event.phase;
            input.touch_changed[slot] = true;
            break;
    }
    return true;
}

}  // namespace

void FoldInput(EngineState& state) {
    InputState& input = state.input;
    input.pressed.fill(false);
    input.released.fill(false);
    AgeTouches(input);
    std::array<bool, InputState::kButtons> changed{};
    std::size_t applied = 0;
    // Stops at the first refused event without counting it, so applied is the length of the
    // consumed prefix.
    for (; applied < input.queue.size(); ++applied) {
        const InputEvent& event = input.queue[applied];
        bool taken = true;
        switch (event.kind) {
            case InputEvent::Kind::MouseMove:
                input.mouse_position = event.position;
                break;
            case InputEvent::Kind::MouseButton:
                taken = ApplyButton(input, event, changed);
                break;
            case InputEvent::Kind::Touch:
                taken = ApplyTouch(input, event);
                break;
        }
        if (!taken) {
            break;
        }
    }
    // With a press and release of one button queued, applied is 1 and the release becomes the head
    // for the next frame.
    input.queue.erase(input.queue.begin(),
                      input.queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

bool Input::touchSupported() {
    return CurrentInput().touch_supported;
}
int Input::touchCount() {
    return CurrentInput().touch_count;
}

// An index out of range gives a default Touch, which reads as finger 0 in phase Began; bound the
// index by touchCount to tell them apart.
Touch Input::GetTouch(int index) {
    const InputState& input = CurrentInput();
    if (index < 0 || index >= input.touch_count) {
        return {};
    }
    return input.touches[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) {
    // The range test must come first: a negative button cast to size_t would index far outside the
    // array.
    return button >= 0 && button < InputState::kButtons &&
           CurrentInput().pressed[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < InputState::kButtons &&
           CurrentInput().released[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < InputState::kButtons &&
           CurrentInput().held[static_cast<std::size_t>(button)];
}

Vector3 Input::mousePosition() {
    const Vector2 position = CurrentInput().mouse_position;
    return {position.x, position.y, 0.0f};
}

void InputFeed::SetTouchSupported(bool supported) {
    if (EngineState* state = CurrentEngineState()) {
        state->input.touch_supported = supported;
    }
}

void InputFeed::SetScreenSize(int width, int height) {
    if (EngineState* state = CurrentEngineState()) {
        state->screen_width = width;
        state->screen_height = height;
    }
}

void InputFeed::SetSafeArea(float x, float y, float width, float height) {
    if (EngineState* state = CurrentEngineState()) {
        state->has_safe_area = true;
        state->safe_area = Rect(x, y, width, height);
    }
}

// The fields left at their defaults are not read for this kind of event.
void InputFeed::MouseMove(Vector2 position) {
    InputEvent event;
    event.kind = InputEvent::Kind::MouseMove;
    event.position = position;
    Queue(event);
}

void InputFeed::MouseButton(int button, bool down, Vector2 position) {
    InputEvent event;
    event.kind = InputEvent::Kind::MouseButton;
    event.id = button;
    event.down = down;
    event.position = position;
    Queue(event);
}

void InputFeed::TouchEvent(int fingerId, TouchPhase phase, Vector2 position) {
    InputEvent event;
    event.kind = InputEvent::Kind::Touch;
    event.id = fingerId;
    event.phase = phase;
    event.position = position;
    Queue(event);
}

}  // namespace platform
