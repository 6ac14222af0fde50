#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace platform {

class GameObject;
class Component;

// The settings a template gives one component: a JSON object plus the means to
// resolve references to other objects of the same template. A reference is a
// path of object names from the template's root ("" or "." is the root itself,
// "Canvas/Star" a grandchild). A missing or ill-typed value reads as the
// default and is reported through the log with the template's name and place.
class ComponentSettings {
  public:
    ComponentSettings(const Json& values, GameObject& owner, GameObject& templateRoot,
                      std::string_view source);

    bool Has(std::string_view key) const;
    const Json& json() const { return values_; }
    const std::string& source() const { return source_; }

    bool Bool(std::string_view key, bool fallback = false) const;
    int Int(std::string_view key, int fallback = 0) const;
    float Float(std::string_view key, float fallback = 0.0f) const;
    std::string String(std::string_view key, std::string fallback = "") const;
    Vector2 Vec2(std::string_view key, Vector2 fallback = {}) const;
    Vector3 Vec3(std::string_view key, Vector3 fallback = {}) const;
    Vector4 Vec4(std::string_view key, Vector4 fallback = {}) const;
    // An Euler triple in degrees.
    Quaternion Rotation(std::string_view key, Quaternion fallback = Quaternion::identity()) const;
    // "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1.
    Color ColorValue(std::string_view key, Color fallback = Color::white()) const;
    Rect RectValue(std::string_view key, Rect fallback = {}) const;
    std::vector<float> Floats(std::string_view key) const;
    std::vector<std::string> Strings(std::string_view key) const;

    // The object a path names, or null.
    GameObject* Object(std::string_view key) const;
    std::vector<GameObject*> Objects(std::string_view key) const;
    template <class T>
    T* ComponentOf(std::string_view key) const;

    GameObject& owner() const { return owner_; }

    // Replaces how reference paths find objects; a copy of part of a template uses
    // this so that names inside the copied part lead to the copy's own objects.
    using Resolver = std::function<GameObject*(std::string_view path)>;
    void set_resolver(Resolver resolver) { resolver_ = std::move(resolver); }

    // Resolves a path of names below `root`, as references do.
    static GameObject* FindByPath(GameObject& root, std::string_view path);

  private:
    void Complain(std::string_view key, std::string_view expected) const;

    const Json& values_;
    GameObject& owner_;
    GameObject& root_;
    std::string source_;
    Resolver resolver_;
};

}  // namespace platform

#include "platform/core/game_object.h"

namespace platform {
template <class T>
T* ComponentSettings::ComponentOf(std::string_view key) const {
    GameObject* object = Object(key);
    return object ? object->GetComponent<T>() : nullptr;
}
}  // namespace platform
