/*
 * Keeps one shader per name and gives access to the global shader state. The overloads that take a
 * name turn it into a number with PropertyToID and pass it on, so name and number reach the same
 * value. The setters and getters all end at Globals(), which picks the state of the running engine
 * or, without one, a state that lasts for the process. Values set before an engine starts are
 * therefore not the ones read while it runs.
 */
#include "platform/render/shader.h"

#include <map>
#include <memory>
#include <string>

#include "platform/render/name_table.h"
#include "platform/render/render_system.h"

namespace platform {
namespace {

// Global state when no engine runs (tools, plain unit tests).
ShaderGlobals& Globals() {
    // The choice is made anew on each call, so callers should not hold on to the reference across
    // an engine's start or end.
    if (Engine::HasCurrent()) {
        return RenderSystem::Get().shaderGlobals();
    }
    static ShaderGlobals detached;
    return detached;
}

}  // namespace

Shader::Shader(std::string_view name) {
    set_name(std::string(name));
    defaults_.SetColor(PropertyToID("_Color"), Color::white());
}

// The map owns the shaders, so callers must not delete the result. Repeated calls with one name
// give the same pointer, and it stays valid as the map grows because each shader has its own heap
// allocation.
Shader* Shader::Find(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    // The transparent comparator lets find take the string_view without building a string first.
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    if (auto found = shaders.find(name); found != shaders.end()) {
        return found->second.get();
    }
    auto made = std::make_unique<Shader>(name);
    // Taken before the move below, which leaves the unique_ptr null.
    Shader* shader = made.get();
    shaders.emplace(std::string(name), std::move(made));
    return shader;
}

int Shader::PropertyToID(std::string_view name) {
    return NameTable::Properties().Intern(name);
}

const std::string& Shader::PropertyName(int id) {
    return NameTable::Properties().Name(id);
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    SetGlobalFloat(PropertyToID(name), value);
}
void Shader::SetGlobalFloat(int id, float value) {
    Globals().values.SetFloat(id, value);
}
void Shader::SetGlobalInt(std::string_view name, int value) {
    // Integers share storage with floats, so a whole number is exact only up to 16777216 in size;
    // 16777217 would read back as 16777216.
    SetGlobalFloat(PropertyToID(name), static_cast<float>(value));
}
void Shader::SetGlobalInt(int id, int value) {
    SetGlobalFloat(id, static_cast<float>(value));
}
void Shader::SetGlobalVector(std::string_view name, Vector4 value) {
    SetGlobalVector(PropertyToID(name), value);
}
void Shader::SetGlobalVector(int id, Vector4 value) {
    Globals().values.SetVector(id, value);
}
void Shader::SetGlobalColor(std::string_view name, Color value) {
    SetGlobalColor(PropertyToID(name), value);
}
void Shader::SetGlobalColor(int id, Color value) {
    Globals().values.SetColor(id, value);
}
void Shader::SetGlobalTexture(std::string_view name, Texture* value) {
    SetGlobalTexture(PropertyToID(name), value);
}
void Shader::SetGlobalTexture(int id, Texture* value) {
    Globals().values.SetTexture(id, value);
}
void Shader::SetGlobalMatrix(std::string_view name, const Matrix4x4& value) {
    SetGlobalMatrix(PropertyToID(name), value);
}
void Shader::SetGlobalMatrix(int id, const Matrix4x4& value) {
    Globals().values.SetMatrix(id, value);
}

float Shader::GetGlobalFloat(std::string_view name) {
    return GetGlobalFloat(PropertyToID(name));
}
float Shader::GetGlobalFloat(int id) {
    float value = 0.0f;
    // The result is ignored on purpose: for a global never set, the starting value above is the
    // answer. The other getters work the same way.
    Globals().values.TryGetFloat(id, value);
    return value;
}
int Shader::GetGlobalInt(std::string_view name) {
    return GetGlobalInt(PropertyToID(name));
}
int Shader::GetGlobalInt(int id) {
    // The cast drops the fraction, so a global set to 2.9 as a float reads as 2, and -2.9 as -2.
    return static_cast<int>(GetGlobalFloat(id));
}
Vector4 Shader::GetGlobalVector(std::string_view name) {
    return GetGlobalVector(PropertyToID(name));
}
Vector4 Shader::GetGlobalVector(int id) {
    Vector4 value;
    Globals().values.TryGetVector(id, value);
    return value;
}
Color Shader::GetGlobalColor(std::string_view name) {
    return GetGlobalColor(PropertyToID(name));
}
Color Shader::GetGlobalColor(int id) {
    // An unset global colour reads as clear, unlike the white "_Color" default that each shader
    // carries.
    Color value = Color::clear();
    Globals().values.TryGetColor(id, value);
    return value;
}
Texture* Shader::GetGlobalTexture(std::string_view name) {
    return GetGlobalTexture(PropertyToID(name));
}
Texture* Shader::GetGlobalTexture(int id) {
    Texture* value = nullptr;
    Globals().values.TryGetTexture(id, value);
    return value;
}
Matrix4x4 Shader::GetGlobalMatrix(std::string_view name) {
    return GetGlobalMatrix(PropertyToID(name));
}
Matrix4x4 Shader::GetGlobalMatrix(int id) {
    Matrix4x4 value = Matrix4x4::identity();
    Globals().values.TryGetMatrix(id, value);
    return value;
}

void Shader::EnableKeyword(std::string_view keyword) {
    Globals().keywords.Enable(keyword);
}
void Shader::DisableKeyword(std::string_view keyword) {
    Globals().keywords.Disable(keyword);
}
bool Shader::IsKeywordEnabled(std::string_view keyword) {
    return Globals().keywords.IsEnabled(keyword);
}

int Shader::globalMaximumLOD() {
    return Globals().maximumLOD;
}
void Shader::set_globalMaximumLOD(int lod) {
    Globals().maximumLOD = lod;
}

}  // namespace platform
