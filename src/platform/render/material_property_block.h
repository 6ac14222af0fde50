#pragma once

#include <string_view>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector4.h"
#include "platform/render/property_sheet.h"

namespace platform {

class Texture;

// Per-renderer overrides of material properties, drawn without copying the
// material. A renderer keeps its own copy; read it with GetPropertyBlock, change
// it, write it back with SetPropertyBlock. Setting a property again overwrites it
// in place and Clear keeps the storage, so reusing one block does not allocate.
class MaterialPropertyBlock {
  public:
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value) { values_.SetFloat(id, value); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetVector(std::string_view name, Vector4 value);
    void SetVector(int id, Vector4 value) { values_.SetVector(id, value); }
    void SetColor(std::string_view name, Color value);
    void SetColor(int id, Color value) { values_.SetColor(id, value); }
    void SetTexture(std::string_view name, Texture* value);
    void SetTexture(int id, Texture* value) { values_.SetTexture(id, value); }
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    void SetMatrix(int id, const Matrix4x4& value) { values_.SetMatrix(id, value); }

    // Zero (null, identity for a matrix) for a property the block does not hold.
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    Vector4 GetVector(std::string_view name) const;
    Vector4 GetVector(int id) const;
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    Texture* GetTexture(std::string_view name) const;
    Texture* GetTexture(int id) const;
    Matrix4x4 GetMatrix(std::string_view name) const;
    Matrix4x4 GetMatrix(int id) const;
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const { return values_.Has(id); }

    void Clear() { values_.Clear(); }
    bool isEmpty() const { return values_.empty(); }
    // Becomes a copy of `other`, keeping this block's storage.
    void CopyFrom(const MaterialPropertyBlock& other) { values_.CopyFrom(other.values_); }

    const PropertySheet& properties() const { return values_; }

  private:
    PropertySheet values_;
};

}  // namespace platform
