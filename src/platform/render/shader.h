#pragma once

#include <limits>
#include <string_view>

#include "platform/core/resources.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector4.h"
#include "platform/render/property_sheet.h"

namespace platform {

class Texture;

// A shader by name ("Hidden/Uber", "Custom/Star"). Headless every name finds a
// shader, made on first ask and kept for the run; the GL backend attaches the
// program of that name. A shader carries the defaults materials fall back to
// ("_Color" is white unless declared otherwise) and its pass count.
//
// The statics also hold the global shader state: values every material sees
// unless it sets its own, global keywords and the level-of-detail limit. They
// belong to the current engine (a fresh engine starts with none).
class Shader final : public Resource {
  public:
    static constexpr int kNoLodLimit = std::numeric_limits<int>::max();

    explicit Shader(std::string_view name);

    // Null only for an empty name.
    static Shader* Find(std::string_view name);

    // The stable number of a property name for the whole run.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    bool isSupported() const { return true; }
    int passCount() const { return pass_count_; }
    void set_passCount(int count) { pass_count_ = count < 1 ? 1 : count; }
    int renderQueue() const { return render_queue_; }
    void set_renderQueue(int queue) { render_queue_ = queue; }
    int maximumLOD() const { return maximum_lod_; }
    void set_maximumLOD(int lod) { maximum_lod_ = lod; }
    // Values a material of this shader reads while it has not set its own.
    PropertySheet& defaults() { return defaults_; }
    const PropertySheet& defaults() const { return defaults_; }

    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalInt(std::string_view name, int value);
    static void SetGlobalInt(int id, int value);
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static void SetGlobalVector(int id, Vector4 value);
    static void SetGlobalColor(std::string_view name, Color value);
    static void SetGlobalColor(int id, Color value);
    static void SetGlobalTexture(std::string_view name, Texture* value);
    static void SetGlobalTexture(int id, Texture* value);
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value);
    static void SetGlobalMatrix(int id, const Matrix4x4& value);
    // Zero (null, identity for a matrix) for a global never set.
    static float GetGlobalFloat(std::string_view name);
    static float GetGlobalFloat(int id);
    static int GetGlobalInt(std::string_view name);
    static int GetGlobalInt(int id);
    static Vector4 GetGlobalVector(std::string_view name);
    static Vector4 GetGlobalVector(int id);
    static Color GetGlobalColor(std::string_view name);
    static Color GetGlobalColor(int id);
    static Texture* GetGlobalTexture(std::string_view name);
    static Texture* GetGlobalTexture(int id);
    static Matrix4x4 GetGlobalMatrix(std::string_view name);
    static Matrix4x4 GetGlobalMatrix(int id);

    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);

    // Shader variants above this level of detail are not used; no limit by default.
    static int globalMaximumLOD();
    static void set_globalMaximumLOD(int lod);

  private:
    int pass_count_ = 1;
    int render_queue_ = 2000;
    int maximum_lod_ = kNoLodLimit;
    PropertySheet defaults_;
};

// The global shader state of one engine.
struct ShaderGlobals {
    PropertySheet values;
    KeywordSet keywords;
    int maximumLOD = Shader::kNoLodLimit;
};

}  // namespace platform
