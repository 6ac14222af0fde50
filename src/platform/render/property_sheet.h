#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector4.h"
#include "platform/render/texture.h"

namespace platform {

// Shader property values by property id: what a material, a per-renderer
// property block or the global shader state holds. Colours and vectors share
// one store, as they do on the GPU; a colour is kept as the gamma value the
// game wrote. Setting a property that is already there overwrites it in place,
// and Clear keeps the storage, so steady per-frame use does not allocate.
class PropertySheet {
  public:
    template <class T>
    struct Slot {
        int id;
        T value;
    };

    void SetFloat(int id, float value) { Put(floats_, id, value); }
    void SetVector(int id, Vector4 value) { Put(vectors_, id, value); }
    void SetColor(int id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
    void SetTexture(int id, Texture* value) { Put(textures_, id, Ref<Texture>(value)); }
    void SetMatrix(int id, const Matrix4x4& value) { Put(matrices_, id, value); }

    // False, leaving `out` alone, when the property was never set.
    bool TryGetFloat(int id, float& out) const { return Get(floats_, id, out); }
    bool TryGetVector(int id, Vector4& out) const { return Get(vectors_, id, out); }
    bool TryGetColor(int id, Color& out) const;
    bool TryGetTexture(int id, Texture*& out) const;
    bool TryGetMatrix(int id, Matrix4x4& out) const { return Get(matrices_, id, out); }

    // Whether the id holds a value of any type.
    bool Has(int id) const;
    bool empty() const {
        return floats_.empty() && vectors_.empty() && textures_.empty() && matrices_.empty();
    }
    void Clear();
    // Becomes a copy of `other`, reusing this sheet's storage.
    void CopyFrom(const PropertySheet& other);

    // For the renderer, which uploads every value.
    const std::vector<Slot<float>>& floats() const { return floats_; }
    const std::vector<Slot<Vector4>>& vectors() const { return vectors_; }
    const std::vector<Slot<Ref<Texture>>>& textures() const { return textures_; }
    const std::vector<Slot<Matrix4x4>>& matrices() const { return matrices_; }

  private:
    template <class T>
    static void Put(std::vector<Slot<T>>& slots, int id, const T& value) {
        for (Slot<T>& slot : slots) {
            if (slot.id == id) {
                slot.value = value;
                return;
            }
        }
        slots.push_back({id, value});
    }
    template <class T>
    static bool Get(const std::vector<Slot<T>>& slots, int id, T& out) {
        for (const Slot<T>& slot : slots) {
            if (slot.id == id) {
                out = slot.value;
                return true;
            }
        }
        return false;
    }

    std::vector<Slot<float>> floats_;
    std::vector<Slot<Vector4>> vectors_;
    std::vector<Slot<Ref<Texture>>> textures_;
    std::vector<Slot<Matrix4x4>> matrices_;
};

// A set of enabled shader keywords, kept as interned keyword ids.
class KeywordSet {
  public:
    void Enable(std::string_view keyword);
    void Disable(std::string_view keyword);
    bool IsEnabled(std::string_view keyword) const;
    bool IsEnabled(int keywordId) const;
    void Clear() { ids_.clear(); }
    bool empty() const { return ids_.empty(); }
    const std::vector<int>& ids() const { return ids_; }

    // The names, in the order they were enabled.
    std::vector<std::string> names() const;
    void Assign(const std::vector<std::string>& names);

  private:
    std::vector<int> ids_;
};

}  // namespace platform
