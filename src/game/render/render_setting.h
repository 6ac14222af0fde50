#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/render/camera.h"

namespace qt {

class PostEffector;

// Beside the post effector on the main camera: the render quality (the
// shader level of detail and which effects run), the global shader values
// for fog, wind and the global colour, and the start-up fade of the fog and
// background from black, with the vignette, over 0.3 s.
//
// Template settings: "renderLevel" ("Low", "Middle", "High"), "fogColor",
// "fogColorIntensity", "fogHeight", "wind".
class RenderSetting final : public platform::Component {
  public:
    enum class RenderLevel : std::int32_t { Low = 0, Middle = 1, High = 2 };

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void Configure(const platform::ComponentSettings& settings) override;

    RenderLevel renderLevel = RenderLevel::High;
    platform::Color fogColor = platform::Color::white();
    float fogColorIntensity = 1.0f;
    float fogHeight = 0.0061f;
    float wind = 1.0f;

    bool fadingIn() const { return m_FadeIn; }

  protected:
    void UpdateRenderLevel();
    void UpdateGlobalParam();
    void UpdateFogColor();

  private:
    platform::Ref<PostEffector> m_PostEffector;
    platform::Ref<platform::Camera> m_Camera;
    bool m_FadeIn = false;
    float m_StartTime = 0.0f;
    float m_VignettingIntensity = 0.0f;
};

// Reads "low", "middle" or "high"; false for anything else.
bool ParseRenderLevel(const char* text, RenderSetting::RenderLevel& out);

// Sets the render level of the main camera's render settings and applies it
// at once, as if the game had started at it: the post effector forgets its
// effects first, then the settings apply again (they do whenever enabled).
void ApplyRenderLevel(RenderSetting::RenderLevel level);

// Keeps its object turned the way the main camera looks.
class Billboard final : public platform::Component {
  public:
    void Update() override;
};

// Asks the main camera to render a depth texture.
class DepthMapTest final : public platform::Component {
  public:
    void OnEnable() override;
};

}  // namespace qt
