#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/object.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace platform {

class GameObject;
class Transform;
class Scene;

// Something loaded from the assets folder by resource path. Loaded once and
// kept in the resource cache for the rest of the run.
class Resource : public Object {
  public:
    const std::string& path() const { return path_; }
    void set_path(std::string path) { path_ = std::move(path); }

  private:
    std::string path_;
};

// A scene object template ("Prefabs/Vehicles/..."): a JSON description of an
// object tree with its components' settings.
//
//   { "name": "Car", "layer": "Vehicle", "tag": "", "active": true,
//     "position": [x, y, z], "euler": [x, y, z], "scale": [x, y, z],
//     "components": [ { "type": "BoxCollider", "size": [1, 1, 2] } ],
//     "children": [ { ... }, { "template": "Prefabs/Other", "name": "Renamed" } ] }
//
// A child (or scene root) with "template" is a copy of that template; its own
// name, layer, active flag and placement fields override the copy's.
class GameObjectTemplate final : public Resource {
  public:
    explicit GameObjectTemplate(Json description) : description_(std::move(description)) {}
    const Json& description() const { return description_; }

  private:
    Json description_;
};

// Loads resources by path from the assets roots. A path is relative, uses '/',
// and never leaves the roots: absolute paths and ".." are refused.
class Resources {
  public:
    using Loader = std::function<std::unique_ptr<Resource>(const std::filesystem::path& file)>;

    // Searched in order; the first holds the hand-made assets, later ones what
    // the build generated.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& roots();

    // Teaches the cache to read resources of type T from files with these
    // extensions (".png", ".wav"). Templates (".json") are built in.
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
        RegisterLoader(std::type_index(typeid(T)), std::move(extensions), std::move(loader));
    }
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               Loader loader);

    // The resource of that type at that path, or null when there is none.
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(std::type_index(typeid(T)), path));
    }
    static Resource* Load(std::type_index type, std::string_view path);
    // A template by path (".json" appended), or null.
    static GameObjectTemplate* LoadTemplate(std::string_view path) {
        return Load<GameObjectTemplate>(path);
    }

    // Whether Load would answer from the cache, also for a path that gave nothing.
    template <class T>
    static bool IsCached(std::string_view path) {
        return IsCached(std::type_index(typeid(T)), path);
    }
    static bool IsCached(std::type_index type, std::string_view path);
    // Loads ahead of need: what Load does, when a file for the path exists and it
    // is not cached yet; true when it read one. A missing file is not reported.
    static bool Preload(std::type_index type, std::string_view path);

    // The file a resource path names with that extension, when it exists under a root.
    static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                        std::string_view extension);
    static bool IsSafePath(std::string_view path);
    // Drops every cached resource (handles to them go empty).
    static void UnloadAll();
};

// Makes a new object tree from a template, placed under `parent` (or at the
// root of the active scene), its components configured, awake and enabled.
GameObject* Instantiate(const GameObjectTemplate& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObjectTemplate& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Copies a live object: rebuilt from the description it was made from (its
// template, or its name, layer and placement when made in code), then given
// the original's placement and active flag.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// Builds an object tree from an inline description into `scene` (or under
// `parent`); `source` names the file for error lines.
GameObject* InstantiateDescription(const Json& description, std::string_view source, Scene* scene,
                                   Transform* parent = nullptr);

// Destroys an object or component at the end of the frame, or after `delay`
// seconds of game time. Handles to it go empty at that moment.
void Destroy(Object* object, float delay = 0.0f);
// Destroys at once; for scene unloads and tests.
void DestroyImmediate(Object* object);

}  // namespace platform
