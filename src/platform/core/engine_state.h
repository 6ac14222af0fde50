#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/math/rect.h"

namespace platform {

class Component;

struct TimeState {
    double time = 0.0;
    double unscaled_time = 0.0;
    float delta = 0.0f;
    float unscaled_delta = 0.0f;
    float smooth_delta = 0.0f;
    float scale = 1.0f;
    int frame_count = 0;
};

// One raw event from the backend, waiting for the frame that applies it.
struct InputEvent {
    enum class Kind { MouseMove, MouseButton, Touch };
    Kind kind = Kind::MouseMove;
    int id = 0;  // button or finger
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

struct InputState {
    static constexpr int kButtons = 3;

    std::vector<InputEvent> queue;
    bool touch_supported = false;
    std::array<bool, kButtons> held{};
    std::array<bool, kButtons> pressed{};   // went down this frame
    std::array<bool, kButtons> released{};  // went up this frame
    Vector2 mouse_position;
    std::array<Touch, Input::kMaxTouches> touches{};
    // Began, ended or was cancelled this frame: its next such change waits a frame.
    std::array<bool, Input::kMaxTouches> touch_changed{};
    int touch_count = 0;
};

struct RoutineSlot {
    Component* owner = nullptr;  // null once stopped
    Routine routine;
    int suspended_frame = 0;  // the frame in which it last suspended
};

struct PendingDestroy {
    Ref<Object> target;
    double due = 0.0;  // game time
};

struct SceneRequest {
    bool load = true;
    int build_index = 0;
    std::shared_ptr<AsyncOperation::State> state;
};

// Everything one engine owns. Other engine modules may read it; the frame
// loop and the lifecycle functions are the ones that change it.
struct EngineState {
    TimeState time;
    InputState input;

    int screen_width = 1080;
    int screen_height = 1920;
    bool has_safe_area = false;
    Rect safe_area;

    int target_frame_rate = -1;
    bool is_playing = true;

    std::vector<BuildListEntry> build_list;
    // Loaded scenes in load order.
    std::vector<std::unique_ptr<Scene>> scenes;
    // Unloaded scenes that still own a root whose destruction had begun before the unload
    // (it removes itself from the scene when it ends); every other unloaded scene is freed.
    std::vector<std::unique_ptr<Scene>> unloaded_scenes;
    Scene* default_scene = nullptr;
    std::vector<SceneRequest> scene_requests;
    std::vector<SceneRequest> scene_requests_now;  // swap buffer for the frame's requests
    // Progress records of scene requests, reused once no handle holds them.
    std::vector<std::shared_ptr<AsyncOperation::State>> operation_states;

    // Awake components that update, sorted by (ExecutionOrder, instance id) unless
    // `updatables_unsorted`. Each knows its place (Component::update_slot_); removed entries
    // read null until the next compaction, which keeps the order.
    std::vector<Component*> updatables;
    bool updatables_unsorted = false;  // entries were added at the end
    bool updatables_have_holes = false;
    // Components that are active and enabled and wait for their Start; emptied by every
    // start pass.
    std::vector<Component*> pending_start;
    std::vector<RoutineSlot> routines;
    std::vector<PendingDestroy> pending_destroys;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems;
    // Objects whose destruction is under way (guards against destroying twice).
    std::vector<const Object*> dying;
    // Entries looked at or shifted while taking objects out of their parent's or scene's
    // list: it grows with the objects placed and destroyed, not with the lists' lengths.
    std::uint64_t owner_list_steps = 0;
    std::vector<Ref<Component>> notice_targets;  // reused by SendPause and SendQuit
    bool shutting_down = false;
};

// The current engine's state, or null when no engine lives.
EngineState* CurrentEngineState();

}  // namespace platform
