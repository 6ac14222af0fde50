/*
 * Keeps the engine state's list of scenes: builds them from the build list, unloads them and
 * answers lookups. The asynchronous calls only queue a request with a shared progress record;
 * RunSceneRequests later carries the queue out in order through BuildScene and UnloadScene and
 * marks each record done. The `loaded_` flag decides what lookups see, so a scene that is half
 * built or being torn down is in the list but not found. Objects that have no build-list scene to
 * go to get a default scene, made on demand.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <string>

#include "platform/core/engine_state.h"
#include "platform/core/frame_steps.h"
#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"
#include "platform/core/log.h"

namespace platform {
namespace {

// The name and build index of the scene that holds objects made while no scene
// of the build list is loaded (tests, tools).
constexpr const char* kDefaultSceneName = "Default";
// Negative, so it can't match a build-list entry and GetActiveScene can tell the default scene
// from the others.
constexpr int kDefaultSceneBuildIndex = -1;

// With three entries, 0 to 2 pass while -1 and 3 fail.
bool InBuildList(const EngineState& state, int buildIndex) {
    return buildIndex >= 0 && static_cast<std::size_t>(buildIndex) < state.build_list.size();
}

// The progress record of a new request: one no handle holds any more when there is one, so
// that loading and unloading in play allocate nothing once a few records exist.
std::shared_ptr<AsyncOperation::State> NewOperationState(EngineState& state) {
    for (std::shared_ptr<AsyncOperation::State>& kept : state.operation_states) {
        // A count of one means only this list still holds the record. A queued request holds a
        // copy too, so a pending record isn't reused even if its caller dropped the handle.
        if (kept.use_count() == 1) {
            *kept = AsyncOperation::State{};
            return kept;
        }
    }
    state.operation_states.push_back(std::make_shared<AsyncOperation::State>());
    return state.operation_states.back();
}

// The same index can be loaded more than once; the scene added earliest is returned.
Scene* FindLoaded(const EngineState& state, int buildIndex) {
    for (const auto& scene : state.scenes) {
        if (scene->buildIndex() == buildIndex && scene->isLoaded()) {
            return scene.get();
        }
    }
    return nullptr;
}

}  // namespace

Scene::Scene(std::string name, int buildIndex) : build_index_(buildIndex) {
    set_name(std::move(name));
}

// Defined here because destroying `roots_` needs the complete GameObject type, which the header
// only declares.
Scene::~Scene() = default;

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    out.clear();
    for (const auto& root : roots_) {
        // An unload in progress leaves empty slots, which rootCount still counts.
        if (root != nullptr) {
            out.push_back(root.get());
        }
    }
}

// The index must already be known to lie in the build list; it isn't checked here.
Scene* Lifecycle::BuildScene(EngineState& state, int buildIndex) {
    const BuildListEntry& entry = state.build_list[static_cast<std::size_t>(buildIndex)];
    // Listed before its builder runs, with `loaded_` still false. The raw pointer stays good if
    // the list grows, since only the owning pointers move.
    state.scenes.push_back(std::make_unique<Scene>(entry.name, buildIndex));
    Scene* scene = state.scenes.back().get();
    // A failed build still yields a loaded scene holding whatever was made, and an entry without a
    // builder yields an empty one.
    if (entry.build && !entry.build(*scene)) {
        Log::Warning("Scene \"" + entry.name + "\" (build index " + std::to_string(buildIndex) +
                     ") loaded with what could be read");
    }
    scene->loaded_ = true;
    return scene;
}

void Lifecycle::UnloadScene(EngineState& state, Scene& scene) {
    // Cleared first, so code run by the destructions below no longer finds this scene as loaded or
    // active.
    scene.loaded_ = false;
    // In order and by index, re-reading the size: a destruction may add roots to this
    // scene, and they go too. A root whose destruction is already running stays until it
    // ends.
    scene.unloading_ = true;
    for (std::size_t index = 0; index < scene.roots_.size(); ++index) {
        scene.unload_cursor_ = index;
        GameObject* root = scene.roots_[index].get();
        if (root != nullptr && !IsObjectDying(state, *root)) {
            DestroyObjectNow(*root);
        }
    }
    auto& roots = scene.roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), nullptr), roots.end());
    scene.unloading_ = false;
    scene.valid_ = false;
    // Forgetting it here lets DefaultScene make a fresh one at the next need.
    if (state.default_scene == &scene) {
        state.default_scene = nullptr;
    }
    for (auto it = state.scenes.begin(); it != state.scenes.end(); ++it) {
        if (it->get() == &scene) {
            // Taken out of the list before the erase, so the scene outlives its list entry and its
            // remaining roots can still be examined.
            std::unique_ptr<Scene> unloaded = std::move(*it);
            state.scenes.erase(it);
            // Its memory goes now, unless a root still waits for its destruction to end.
            if (!unloaded->roots_.empty()) {
                state.unloaded_scenes.push_back(std::move(unloaded));
            }
            break;
        }
    }
}

Scene& Lifecycle::DefaultScene(EngineState& state) {
    if (state.default_scene == nullptr) {
        state.scenes.push_back(std::make_unique<Scene>(kDefaultSceneName, kDefaultSceneBuildIndex));
        state.default_scene = state.scenes.back().get();
        state.default_scene->loaded_ = true;
    }
    return *state.default_scene;
}

// Position among the parent's children, or among the scene's roots when there is no parent; -1 if
// not listed. Empty slots count: in {A, empty, B}, B has index 2.
int Lifecycle::SiblingIndex(const GameObject& object) {
    const GameObject* owner = object.parent();
    const auto& siblings = owner != nullptr ? owner->children_ : object.scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &object) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void RunSceneRequests(EngineState& state) {
    if (state.scene_requests.empty()) {
        return;
    }
    // Requests made while these run wait for the next frame.
    std::swap(state.scene_requests, state.scene_requests_now);
    for (SceneRequest& request : state.scene_requests_now) {
        if (request.load) {
            Lifecycle::BuildScene(state, request.build_index);
        } else if (Scene* scene = FindLoaded(state, request.build_index)) {
            Lifecycle::UnloadScene(state, *scene);
        }
        // Done means the request was handled, not that it succeeded: it is also set after a failed
        // build or when the scene to unload was already gone.
        request.state->progress = 1.0f;
        request.state->done = true;
    }
    // Releases the requests' hold on their progress records, which makes them reusable once the
    // callers let go.
    state.scene_requests_now.clear();
}

void SceneManager::SetBuildList(std::vector<BuildListEntry> entries) {
    if (EngineState* state = CurrentEngineState()) {
        state->build_list = std::move(entries);
    }
}

int SceneManager::sceneCountInBuildSettings() {
    const EngineState* state = CurrentEngineState();
    return state != nullptr ? static_cast<int>(state->build_list.size()) : 0;
}

// A refused request returns an operation without a record: its isDone stays false however long it
// is polled, so check valid() first.
AsyncOperation SceneManager::LoadSceneAsync(int buildIndex) {
    EngineState* state = CurrentEngineState();
    if (state == nullptr || !InBuildList(*state, buildIndex)) {
        Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
        return AsyncOperation();
    }
    auto progress = NewOperationState(*state);
    state->scene_requests.push_back({true, buildIndex, progress});
    return AsyncOperation(progress);
}

AsyncOperation SceneManager::UnloadSceneAsync(int buildIndex) {
    EngineState* state = CurrentEngineState();
    bool known = state != nullptr && FindLoaded(*state, buildIndex) != nullptr;
    if (state != nullptr && !known) {
        // A load still in the queue counts as known. Requests run in order, so that load is built
        // before this unload looks for it.
        for (const SceneRequest& request : state->scene_requests) {
            known = known || (request.load && request.build_index == buildIndex);
        }
    }
    if (!known) {
        Log::Warning("UnloadSceneAsync: no loaded scene with build index " +
                     std::to_string(buildIndex));
        return AsyncOperation();
    }
    auto progress = NewOperationState(*state);
    state->scene_requests.push_back({false, buildIndex, progress});
    return AsyncOperation(progress);
}

// Builds before returning and doesn't look for a copy already loaded, so a second call adds a
// second scene.
Scene* SceneManager::LoadScene(int buildIndex) {
    EngineState* state = CurrentEngineState();
    if (state == nullptr || !InBuildList(*state, buildIndex)) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return Lifecycle::BuildScene(*state, buildIndex);
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    const EngineState* state = CurrentEngineState();
    return state != nullptr ? FindLoaded(*state, buildIndex) : nullptr;
}

Scene* SceneManager::GetActiveScene() {
    EngineState* state = CurrentEngineState();
    if (state == nullptr) {
        return nullptr;
    }
    // The first loaded build-list scene in list order wins, so unloading it makes the next one
    // active.
    for (const auto& scene : state->scenes) {
        if (scene->buildIndex() >= 0 && scene->isLoaded()) {
            return scene.get();
        }
    }
    return &Lifecycle::DefaultScene(*state);
}

int SceneManager::sceneCount() {
    const EngineState* state = CurrentEngineState();
    if (state == nullptr) {
        return 0;
    }
    int count = 0;
    // The default scene is included once it exists.
    for (const auto& scene : state->scenes) {
        count += scene->isLoaded() ? 1 : 0;
    }
    return count;
}

}  // namespace platform
