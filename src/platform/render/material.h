#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/resources.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector4.h"
#include "platform/render/property_sheet.h"

namespace platform {

class Shader;
class Texture;

// How an object is kept out of scene saving and editor lists; materials made at
// run time for private use are marked so.
enum class HideFlags { None = 0, HideInHierarchy = 1, DontSave = 52, HideAndDontSave = 61 };

// A shader plus the property values and keywords it draws with. Whoever makes a
// material owns it; others keep a Ref<Material>. Reading a property that was not
// set gives the shader's default, else zero (null for textures).
class Material final : public Resource {
  public:
    explicit Material(Shader* shader);
    // A copy of `source` that changes independently of it.
    explicit Material(const Material& source);
    Material& operator=(const Material&) = delete;

    Shader* shader() const { return shader_; }
    void set_shader(Shader* shader) { shader_ = shader; }

    // The "_Color" property.
    Color color() const { return GetColor(ColorId()); }
    void set_color(Color value) { SetColor(ColorId(), value); }
    // The "_MainTex" property.
    Texture* mainTexture() const { return GetTexture(MainTexId()); }
    void set_mainTexture(Texture* texture) { SetTexture(MainTexId(), texture); }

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
    // Set on this material or declared by its shader.
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    void EnableKeyword(std::string_view keyword) { keywords_.Enable(keyword); }
    void DisableKeyword(std::string_view keyword) { keywords_.Disable(keyword); }
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.IsEnabled(keyword); }
    // The enabled keywords, in the order they were enabled.
    std::vector<std::string> shaderKeywords() const { return keywords_.names(); }
    void set_shaderKeywords(const std::vector<std::string>& keywords) {
        keywords_.Assign(keywords);
    }
    // Switches every keyword off without giving up storage (once a frame on the
    // post-processing material).
    void DisableAllKeywords() { keywords_.Clear(); }

    // The draw order bucket; the shader's unless set (-1 goes back to it).
    int renderQueue() const;
    void set_renderQueue(int queue) { render_queue_ = queue; }
    int passCount() const;

    HideFlags hideFlags() const { return hide_flags_; }
    void set_hideFlags(HideFlags flags) { hide_flags_ = flags; }

    // Takes every value and keyword of `source`, keeping this material's shader.
    void CopyPropertiesFromMaterial(const Material& source);

    // What the renderer uploads.
    const PropertySheet& properties() const { return values_; }
    const KeywordSet& keywords() const { return keywords_; }

  private:
    static int ColorId();
    static int MainTexId();
    const PropertySheet* ShaderDefaults() const;

    Shader* shader_;
    PropertySheet values_;
    KeywordSet keywords_;
    int render_queue_ = -1;
    HideFlags hide_flags_ = HideFlags::None;
};

}  // namespace platform
