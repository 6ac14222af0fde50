/*
 * Gives access to a block's properties by name or by id. Each name overload turns the name into an
 * id with Shader::PropertyToID and passes it to the id overload, so both reach the same entry in
 * the sheet. The getters start from a fallback value and let the sheet overwrite it when it holds
 * the property.
 */
#include "platform/render/material_property_block.h"

#include "platform/render/shader.h"

namespace platform {

// The name is looked up on every call; code that sets a property often can keep the id and use the
// id overload.
void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 value) {
    SetVector(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
    SetColor(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetTexture(std::string_view name, Texture* value) {
    SetTexture(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetMatrix(std::string_view name, const Matrix4x4& value) {
    SetMatrix(Shader::PropertyToID(name), value);
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}
float MaterialPropertyBlock::GetFloat(int id) const {
    float value = 0.0f;
    // The result of the lookup is ignored on purpose: `value` already holds the answer for an
    // absent property.
    values_.TryGetFloat(id, value);
    return value;
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    return GetVector(Shader::PropertyToID(name));
}
Vector4 MaterialPropertyBlock::GetVector(int id) const {
    Vector4 value;
    values_.TryGetVector(id, value);
    return value;
}
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}
Color MaterialPropertyBlock::GetColor(int id) const {
    // The fallback is clear, with alpha 0 as well, not an opaque black.
    Color value = Color::clear();
    values_.TryGetColor(id, value);
    return value;
}
Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
Texture* MaterialPropertyBlock::GetTexture(int id) const {
    Texture* value = nullptr;
    values_.TryGetTexture(id, value);
    return value;
}
Matrix4x4 MaterialPropertyBlock::GetMatrix(std::string_view name) const {
    return GetMatrix(Shader::PropertyToID(name));
}
Matrix4x4 MaterialPropertyBlock::GetMatrix(int id) const {
    // Identity rather than zero, so an absent matrix leaves points where they are instead of
    // collapsing them.
    Matrix4x4 value = Matrix4x4::identity();
    values_.TryGetMatrix(id, value);
    return value;
}
bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
    return HasProperty(Shader::PropertyToID(name));
}

}  // namespace platform
