/*
 * Resolves shader properties for a material: its own values come first, then the shader's
 * defaults, then a fixed fallback. The overloads taking a name turn it into an id through
 * Shader::PropertyToID and forward to the ones taking an id, so both reach the same entry. The
 * shader may be null, in which case the defaults are skipped and the queue and pass count fall
 * back to constants.
 */
#include "platform/render/material.h"

#include "platform/render/shader.h"

namespace platform {

Material::Material(Shader* shader) : shader_(shader) {
    if (shader_ != nullptr) {
        set_name(shader_->name());
    }
}

// The base starts as a new Resource instead of a copy, so the name is carried over by hand. The
// shader pointer is shared with the source.
Material::Material(const Material& source)
    : Resource(),
      shader_(source.shader_),
      render_queue_(source.render_queue_),
      hide_flags_(source.hide_flags_) {
    set_name(source.name());
    values_.CopyFrom(source.values_);
    keywords_ = source.keywords_;
}

int Material::ColorId() {
    // The static keeps the id after the first call, which saves looking the name up again.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

const PropertySheet* Material::ShaderDefaults() const {
    return shader_ != nullptr ? &shader_->defaults() : nullptr;
}

void Material::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void Material::SetVector(std::string_view name, Vector4 value) {
    SetVector(Shader::PropertyToID(name), value);
}
void Material::SetColor(std::string_view name, Color value) {
    SetColor(Shader::PropertyToID(name), value);
}
void Material::SetTexture(std::string_view name, Texture* value) {
    SetTexture(Shader::PropertyToID(name), value);
}
void Material::SetMatrix(std::string_view name, const Matrix4x4& value) {
    SetMatrix(Shader::PropertyToID(name), value);
}

float Material::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}
float Material::GetFloat(int id) const {
    // This start value is the answer when neither sheet has the id, so a failed TryGetFloat must
    // leave it untouched. The other getters rely on the same rule.
    float value = 0.0f;
    if (!values_.TryGetFloat(id, value) && ShaderDefaults()) {
        ShaderDefaults()->TryGetFloat(id, value);
    }
    return value;
}
Vector4 Material::GetVector(std::string_view name) const {
    return GetVector(Shader::PropertyToID(name));
}
Vector4 Material::GetVector(int id) const {
    Vector4 value;
    if (!values_.TryGetVector(id, value) && ShaderDefaults()) {
        ShaderDefaults()->TryGetVector(id, value);
    }
    return value;
}
Color Material::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}
// A colour is read from the vector entry of the same id, with x, y, z, w as its four channels.
Color Material::GetColor(int id) const {
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}
Texture* Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
Texture* Material::GetTexture(int id) const {
    Texture* value = nullptr;
    if (!values_.TryGetTexture(id, value) && ShaderDefaults()) {
        ShaderDefaults()->TryGetTexture(id, value);
    }
    return value;
}
Matrix4x4 Material::GetMatrix(std::string_view name) const {
    return GetMatrix(Shader::PropertyToID(name));
}
Matrix4x4 Material::GetMatrix(int id) const {
    // Identity, not zero, is the fallback, so an unset matrix leaves what it multiplies unchanged.
    Matrix4x4 value = Matrix4x4::identity();
    if (!values_.TryGetMatrix(id, value) && ShaderDefaults()) {
        ShaderDefaults()->TryGetMatrix(id, value);
    }
    return value;
}

bool Material::HasProperty(std::string_view name) const {
    return HasProperty(Shader::PropertyToID(name));
}
bool Material::HasProperty(int id) const {
    return values_.Has(id) || (ShaderDefaults() && ShaderDefaults()->Has(id));
}

int Material::renderQueue() const {
    // Negative means no queue of its own; 0 is a real value and overrides the shader's.
    if (render_queue_ >= 0) {
        return render_queue_;
    }
    return shader_ != nullptr ? shader_->renderQueue() : 2000;
}

int Material::passCount() const {
    return shader_ != nullptr ? shader_->passCount() : 1;
}

// Replaces values and keywords only. Shader, render queue, name and hide flags stay as they are,
// unlike in the copy constructor.
void Material::CopyPropertiesFromMaterial(const Material& source) {
    values_.CopyFrom(source.values_);
    keywords_ = source.keywords_;
}

}  // namespace platform
