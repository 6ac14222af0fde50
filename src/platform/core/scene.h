#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class GameObject;

// A loaded scene: it owns its root objects. The main scene (build index 0)
// stays loaded; level scenes are loaded beside it and unloaded again. An unloaded
// scene is freed at once: hold a Ref<Scene> to see it go.
class Scene final : public Object {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return build_index_; }
    // False while the scene is still being built and after its unload began.
    bool isLoaded() const { return loaded_; }
    bool IsValid() const { return valid_; }

    // The root objects, in the order they were added (replaces what `out` held).
    void GetRootGameObjects(std::vector<GameObject*>& out) const;
    std::size_t rootCount() const { return roots_.size(); }

  private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;
    friend struct Lifecycle;

    int build_index_;
    bool loaded_ = false;
    bool valid_ = true;
    // While the unload destroys the roots in order, a destroyed root leaves an empty slot
    // instead of shifting the rest, and `unload_cursor_` is the root being destroyed.
    bool unloading_ = false;
    std::size_t unload_cursor_ = 0;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Builds a scene's root objects into `scene`; false (after logging what was
// wrong) when the source could not be read. Level importers and scene files
// both provide one.
using SceneBuilder = std::function<bool(Scene& scene)>;

struct BuildListEntry {
    std::string name;
    SceneBuilder build;
};

// What a scene load or unload reports while it runs. Poll `isDone`.
class AsyncOperation {
  public:
    bool isDone() const { return state_ && state_->done; }
    float progress() const { return state_ ? state_->progress : 0.0f; }
    bool valid() const { return state_ != nullptr; }

    struct State {
        bool done = false;
        float progress = 0.0f;
    };
    explicit AsyncOperation(std::shared_ptr<State> state = nullptr) : state_(std::move(state)) {}

  private:
    std::shared_ptr<State> state_;
};

// Loads and unloads scenes of the build list by index, additively and
// asynchronously: a requested load builds the scene at the start of the next
// frame and reports done from then on; an unload destroys its objects the same way.
class SceneManager {
  public:
    static void SetBuildList(std::vector<BuildListEntry> entries);
    static int sceneCountInBuildSettings();

    static AsyncOperation LoadSceneAsync(int buildIndex);
    static AsyncOperation UnloadSceneAsync(int buildIndex);
    // Loads at once (the main scene at start-up).
    static Scene* LoadScene(int buildIndex);

    // The loaded scene of that build index, or null.
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static Scene* GetActiveScene();
    static int sceneCount();
};

}  // namespace platform
